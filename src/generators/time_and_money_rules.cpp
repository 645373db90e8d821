#include "time_and_money_rules.h"

#include "number_text.h"
#include "question_page.h"
#include "random_source.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {

struct Time {
    int hour;
    int minute;
};

Time drawTime(const ClockFaces& type, RandomSource& random)
{
    const int hour = draw(random, type.hour.n, type.hour.m);
    int minute = draw(random, type.minute.n, type.minute.m);
    // The remainder keeps the sign of the minute, so −1 is drawn again.
    while (minute % 5 != 0)
        minute = draw(random, type.minuteRedraw.n, type.minuteRedraw.m);
    return {hour, minute};
}

// "7:05": the hour without a leading zero, the minute with two digits.
QString timeText(Time time)
{
    return QStringLiteral("%1:%2").arg(time.hour).arg(time.minute, 2, 10, QLatin1Char('0'));
}

Question clockQuestion(Time time)
{
    Question question;
    question.family = Family::ClockReading;
    question.kind = AnswerKind::ClockTime;
    question.result = time.hour * 60 + time.minute;
    question.keys = QStringList{timeText(time)};
    question.text = QStringLiteral("钟面 ") + timeText(time);
    return question;
}

Numbers drawAll(RandomSource& random, const Draws& draws)
{
    Numbers numbers{};
    for (std::size_t k = 0; k < numbers.size(); ++k)
        numbers[k] = draws[k].n > 0 ? draw(random, draws[k].n, draws[k].m) : draws[k].m;
    return numbers;
}

// Draws a type's numbers and makes the ones the question shows; draws all of
// them again while those do not keep the type's condition.
Numbers drawNumbers(RandomSource& random, const Draws& draws, const Draws& redraws, Numbers (*shown)(N), bool (*keep)(N))
{
    Numbers numbers = shown(drawAll(random, draws));
    while (keep && !keep(numbers))
        numbers = shown(drawAll(random, redraws));
    return numbers;
}

// The question as a teacher writes it: "12小时59分 + 2小时25分 =（", each
// number glued to its unit, the blanks written in the pattern.
QString questionText(const char* pattern, const Numbers& numbers)
{
    QString text = QString::fromUtf8(pattern);
    for (std::size_t k = 0; k < numbers.size(); ++k)
        text.replace(QStringLiteral("%%1").arg(k + 1), decimalText(double(numbers[k])));
    return text;
}

QString keyText(long long number)
{
    return decimalText(double(number));
}

// How many numbers a question pattern shows: %1 to %4.
int numbersShown(const char* pattern)
{
    return int(QString::fromUtf8(pattern).count(u'%'));
}

// The sign between the quantities of a pattern, where it has one.
char16_t operationIn(const char* pattern)
{
    const QString text = QString::fromUtf8(pattern);
    for (const char16_t sign : {u'+', u'-', u'×', u'÷'})
        if (text.contains(QStringLiteral(" %1 ").arg(QChar(sign))))
            return sign;
    return text.contains(QStringLiteral("的（")) ? u'÷' : 0; // "…是…的（ ）倍" asks for a ratio
}

// A unit label's unit: "）小时（" is 小时.
QString unitOf(const char* label)
{
    return QString::fromUtf8(label).remove(u'）').remove(u'（').trimmed();
}

Question timeOrMoneyQuestion(Family family, const char* pattern, const Numbers& numbers, long long result)
{
    Question question;
    question.family = family;
    question.kind = AnswerKind::Whole;
    question.operation = operationIn(pattern);
    question.operands.assign(numbers.begin(), numbers.begin() + numbersShown(pattern));
    question.result = result;
    question.pieces = QStringList{questionText(pattern, numbers)};
    return question;
}

} // namespace

std::vector<Question> drawPage(const ClockFaces& rule, RandomSource& random)
{
    return drawQuestionPage([&](int) { return clockQuestion(drawTime(rule, random)); });
}

std::vector<Question> drawPage(const OneBox& rule, RandomSource& random)
{
    return drawQuestionPage([&](int) {
        const Numbers numbers = drawNumbers(random, rule.draws, rule.draws, asDrawn, rule.keep);
        const long long result = rule.key(numbers);
        Question question = timeOrMoneyQuestion(rule.family, rule.question, numbers, result);
        question.pieces.append(QString::fromUtf8(rule.unit));
        question.units = QStringList{unitOf(rule.unit)};
        question.keys = QStringList{keyText(result)};
        return question;
    });
}

std::vector<Question> drawPage(const TwoBoxes& rule, RandomSource& random)
{
    const bool redrawnAlike = std::all_of(std::begin(rule.redraws), std::end(rule.redraws),
                                          [](Draw d) { return d.n == 0 && d.m == 0; });
    return drawQuestionPage([&](int item) {
        const Draws& draws = rule.drawsByItem ? rule.drawsByItem[item] : rule.draws;
        const Numbers numbers = drawNumbers(random, draws, redrawnAlike ? draws : rule.redraws, rule.shown, rule.keep);
        const long long result = rule.result(numbers);
        Question question = timeOrMoneyQuestion(rule.family, rule.question, numbers, result);
        question.kind = AnswerKind::TwoBoxes;
        question.pieces << QString::fromUtf8(rule.middle) << QString::fromUtf8(rule.closing);
        question.units = QStringList{unitOf(rule.middle), unitOf(rule.closing)};
        question.perLargerUnit = rule.perLargerUnit;
        question.keys = QStringList{keyText(result / rule.perLargerUnit), keyText(result % rule.perLargerUnit)};
        return question;
    });
}
