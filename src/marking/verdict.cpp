#include "verdict.h"

#include "mistake_causes.h"
#include "typed_answer.h"

#include <numeric>

namespace {

bool sameTexts(const QStringList& typed, const QStringList& keys)
{
    for (qsizetype box = 0; box < keys.size(); ++box)
        if (keys[box].isEmpty() || normalizedAnswer(typed.value(box)) != keys[box])
            return false;
    return !keys.isEmpty();
}

constexpr int minutesPerHalfDay = 12 * 60;

} // namespace

Verdict judge(const Question& question, const QStringList& typed)
{
    if (question.keys.isEmpty() || question.keys.front().isEmpty())
        return {};
    std::optional<ExactNumber> value;
    switch (question.kind) {
    case AnswerKind::Text:
        if (sameTexts(typed, question.keys))
            return {true, {}};
        break;
    case AnswerKind::Whole:
        if (const auto whole = typedWholeNumber(typed.value(0)))
            value = ExactNumber(*whole);
        break;
    case AnswerKind::Decimal:
        value = typedDecimal(typed.value(0));
        break;
    case AnswerKind::DecimalTwoPlaces:
        value = typedDecimal(typed.value(0), 2);
        break;
    case AnswerKind::Equation:
        value = typedDecimal(withoutUnknown(typed.value(0)));
        break;
    case AnswerKind::ClockTime:
        if (const auto minutes = typedClockTime(typed.value(0))) {
            if (ExactNumber(*minutes) == question.result)
                return {true, {}};
            // A face read right, with the hour of a 12-hour clock for an afternoon time.
            if (ExactNumber(*minutes + minutesPerHalfDay) == question.result)
                return {false, QStringLiteral("下午的时间用24时计时法写：下午%1时就是%2时")
                                   .arg(*minutes / 60)
                                   .arg(*minutes / 60 + 12)};
        }
        break;
    case AnswerKind::TwoBoxes: {
        const auto larger = typedWholeNumber(typed.value(0));
        const auto smaller = typedWholeNumber(typed.value(1));
        // Both boxes as the key splits the amount: 2 and 5, not 1 and 65.
        if (larger && smaller && *smaller < question.perLargerUnit)
            value = ExactNumber(*larger * question.perLargerUnit + *smaller);
        break;
    }
    case AnswerKind::Fraction:
        if (const auto fraction = typedFraction(typed)) {
            if (ExactNumber(fraction->numerator, fraction->denominator) == question.result) {
                const bool lowestTerms = std::gcd(fraction->numerator, fraction->denominator) == 1;
                return {lowestTerms, lowestTerms ? QString() : notInLowestTerms};
            }
        }
        break;
    }
    if (value && *value == question.result)
        return {true, {}};
    return {false, likelyCause(question, typed)};
}
