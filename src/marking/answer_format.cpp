/*
 * Picks the format hint from the question's answer kind, splitting clock times by hour and
 * two-place decimals by family. Text answers fall back to the family.
 */
#include "answer_format.h"

namespace {

// 13 × 60 = 780, so a result of 13:00 or later gets the 24-hour wording.
constexpr int afternoonStarts = 13 * 60; // minutes after midnight

QString twoBoxesLine(const Question& question)
{
    // value() gives an empty string when units has fewer entries, and the line then shows no unit
    // names.
    const QString larger = question.units.value(0);
    const QString smaller = question.units.value(1);
    return QStringLiteral("两个括号都要填：如 2%1 5%2 就填 2 和 5，没有%2就填 0").arg(larger, smaller);
}

} // namespace

QString answerFormatLine(const Question& question)
{
    // Its page says already, in a hint of its own, how to round.
    if (question.family == Family::FractionToDecimal)
        return {};
    switch (question.kind) {
    case AnswerKind::ClockTime:
        return question.result >= ExactNumber(afternoonStarts) ? QStringLiteral("用24时计时法写，如 15:05 或 15时5分")
                                                            : QStringLiteral("写出钟面上的时间，如 8:35 或 8时35分");
    case AnswerKind::TwoBoxes:
        return twoBoxesLine(question);
    case AnswerKind::Fraction:
        return QStringLiteral("结果写成最简分数；得数是整数就只填分子");
    case AnswerKind::Decimal:
        return QStringLiteral("填得数，如 3.5 或 12；小数末尾的 0 可以不写");
    case AnswerKind::DecimalTwoPlaces:
        // Interest comes out in whole fen: nothing is rounded.
        return question.family == Family::Interest ? QStringLiteral("利息算到分，填多少元，如 412.5 或 412.50")
                                                   : QStringLiteral("用四舍五入法保留两位小数，如 0.33");
    case AnswerKind::Equation:
        return QStringLiteral("填 x 的值，如 48，也可以写 x=48");
    case AnswerKind::Whole:
        // Any unit text on the question switches to the wording that says the unit is already
        // written.
        return question.units.isEmpty() ? QStringLiteral("填整数，如 85")
                                        : QStringLiteral("只填数，如 135（单位已经写好）");
    case AnswerKind::Text:
        break;
    }
    // Only Text answers reach this switch; a family without a line of its own gets none.
    switch (question.family) {
    case Family::ReadingNumbers:
        return QStringLiteral("用汉字写出读法，如 三万零五百");
    case Family::WritingNumbers:
        return QStringLiteral("用数字写，如 30500");
    default:
        return {};
    }
}
