#include "page_marks.h"

#include "correction.h"

Mark pageMark(const PageDescription& page, const Question& question, const Verdict& verdict)
{
    // Where the unit stood, the mark keeps it: "） 分 √".
    const QString unit = page.marksInTheUnitLabel && question.kind != AnswerKind::TwoBoxes ? question.units.value(0) : QString();
    if (verdict.right)
        return {true, unit.isEmpty() ? QString::fromUtf8(page.rightMark) : QStringLiteral("） %1 √").arg(unit)};
    if (verdict.cause == notInLowestTerms)
        return {false, QStringLiteral("× 还要约分，正确答案是 ") + correctionText(question)};
    const QString prefix = unit.isEmpty() ? QString::fromUtf8(page.wrongMark) : QStringLiteral("） %1 × 正确答案是").arg(unit);
    // The cause follows the correction after a comma: it carries its own key word in brackets.
    const QString cause = verdict.cause.isEmpty() ? QString() : QStringLiteral("，%1").arg(verdict.cause);
    return {false, prefix + correctionText(question) + cause};
}
