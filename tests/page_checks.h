#pragma once

// What a teacher looks at on any page of ten before handing it out: no
// question twice, and no answer so frequent that a pupil could guess it.

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <vector>

// The first question that the page shows more than once; empty when none.
inline QString repeatedQuestion(const QStringList& questions)
{
    for (qsizetype i = 0; i < questions.size(); ++i)
        if (questions.indexOf(questions[i], i + 1) > 0)
            return questions[i];
    return {};
}

// How often the most frequent answer stands on the page.
inline int mostOfOneAnswer(const QStringList& answers)
{
    QHash<QString, int> counts;
    for (const QString& answer : answers)
        ++counts[answer];
    int most = 0;
    for (const int count : counts)
        most = std::max(most, count);
    return most;
}

// Columns that carry when b is added to a, or borrow when b is taken from a
// (op '-'), done in writing; whole numbers, a decimal counted in its last place.
inline int columnsCarried(long long a, long long b, QChar op)
{
    int count = 0;
    int carry = 0;
    for (; a > 0 || b > 0; a /= 10, b /= 10) {
        carry = op == u'-' ? (a % 10 - carry < b % 10) : (a % 10 + b % 10 + carry >= 10);
        count += carry;
    }
    return count;
}

// The most a page may show of one answer, and of filler questions.
inline constexpr int sameAnswerAtMost = 3;
inline constexpr int fillersAtMost = 1;

// The whole numbers a question or a row shows, in their order.
inline std::vector<long long> numbersIn(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("\\d+"));
    std::vector<long long> numbers;
    for (auto it = number.globalMatch(text); it.hasNext();)
        numbers.push_back(it.next().captured().toLongLong());
    return numbers;
}
