#include "topic_questions.h"

// Between the words after the box and the mark, so that "√" does not touch them.
constexpr int markGap = 90;

QString topicCaption(const TypeFacts& facts, const char* task)
{
    return QString::fromUtf8(facts.name) + QStringLiteral("   ") + QString::fromUtf8(task);
}

Question topicQuestion(Family family, AnswerKind kind, const QString& before, const QString& after, const QString& key)
{
    Question question;
    question.family = family;
    question.kind = kind;
    question.pieces = QStringList{before, after};
    question.keys = QStringList{key};
    return question;
}

PageLook topicRows(int boxWidth)
{
    return {.spacing = {.boxWidth = boxWidth, .markGap = markGap}};
}
