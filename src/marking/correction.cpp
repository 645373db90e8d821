/*
 * Writes a question's answer on one line: the correct one from its keys, the typed one from the
 * normalized boxes. Fraction boxes are joined with a slash, and two-box answers with the
 * question's units.
 */
#include "correction.h"

#include "typed_answer.h"

QString correctionText(const Question& question)
{
    const QString first = question.keys.value(0);
    if (question.kind == AnswerKind::Fraction)
        return question.keys.value(1) == u"1" ? first : first + u'/' + question.keys.value(1);
    if (question.kind == AnswerKind::TwoBoxes)
        return first + question.units.value(0) + question.keys.value(1) + question.units.value(1);
    return first + question.units.value(0);
}

QString answerText(const Question& question, const QStringList& typed)
{
    const QString first = normalizedAnswer(typed.value(0));
    const QString second = normalizedAnswer(typed.value(1));
    if (question.kind == AnswerKind::Fraction)
        return second.isEmpty() ? first : first + u'/' + second;
    if (question.kind == AnswerKind::TwoBoxes)
        return first + question.units.value(0) + second + question.units.value(1);
    return first;
}
