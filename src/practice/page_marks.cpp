#include "page_marks.h"

#include <algorithm>
#include <iterator>

namespace {

struct PageMarkWords {
    const char* right;
    const char* wrongPrefix;
};

// Page by page, as each page has always marked.
const PageMarkWords pageMarkWords[] = {
    {") √", ") × 正确答案是"},
    {"               √", "×正确答案是"}, // the tick stands under the middle of its face
    {")  √", ")  × 正确答案是"},
    {" √", " × 正确答案是："},
    {"） √", "） × 正确答案是"},
    {"√", "× 正确答案是："},
    {"√", "× 正确答案是："},
    {"√", "×,正确答案是： "},
    {"√", "× 正确答案是："},
};

} // namespace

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

Mark pageMark(int page, const Question& question, const Verdict& verdict)
{
    const PageMarkWords& words = pageMarkWords[std::clamp(page, 0, int(std::size(pageMarkWords)) - 1)];
    // Page 2 writes its mark where the unit stood: "） 分 √".
    const QString unit = page == 2 && question.kind != AnswerKind::TwoBoxes ? question.units.value(0) : QString();
    if (verdict.right)
        return {true, unit.isEmpty() ? QString::fromUtf8(words.right) : QStringLiteral("） %1 √").arg(unit)};
    if (verdict.cause == notInLowestTerms)
        return {false, QStringLiteral("× 还要约分，正确答案是 ") + correctionText(question)};
    const QString prefix = unit.isEmpty() ? QString::fromUtf8(words.wrongPrefix) : QStringLiteral("） %1 × 正确答案是").arg(unit);
    // The cause follows the correction after a comma: it carries its own key word in brackets.
    const QString cause = verdict.cause.isEmpty() ? QString() : QStringLiteral("，%1").arg(verdict.cause);
    return {false, prefix + correctionText(question) + cause};
}
