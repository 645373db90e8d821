#include "verdict.h"

#include "marking.h"
#include "mistake_causes.h"

#include <QRegularExpression>

#include <numeric>

namespace {

// A typed decimal numeral as an exact number: no sign, no leading zero, at
// most maxDecimals decimals when that is not negative.
std::optional<ExactNumber> typedDecimal(const QString& typed, int maxDecimals = -1)
{
    static const QRegularExpression plain(QStringLiteral("^(0|[1-9][0-9]*)(?:\\.([0-9]+))?$"));
    const QString answer = normalizedAnswer(typed);
    const QRegularExpressionMatch match = plain.match(answer);
    if (!match.hasMatch() || (maxDecimals >= 0 && match.capturedLength(2) > maxDecimals))
        return std::nullopt;
    // Zeros at the end of the decimals change no value, however many were typed.
    QString decimals = match.captured(2);
    while (decimals.endsWith(u'0'))
        decimals.chop(1);
    return ExactNumber::fromDecimalText(decimals.isEmpty() ? match.captured(1) : match.captured(1) + u'.' + decimals);
}

// "x=48", "X = 48": the solution of an equation, the letter and the sign left out.
QString withoutUnknown(const QString& typed)
{
    static const QRegularExpression unknown(QStringLiteral("^[xX]\\s*=\\s*"));
    return normalizedAnswer(typed).remove(unknown);
}

// A typed fraction: the numerator box over the denominator box; a whole number
// may stand alone in the numerator box.
struct TypedFraction {
    long long numerator;
    long long denominator;
};

std::optional<TypedFraction> typedFraction(const QStringList& typed)
{
    const auto numerator = typedWholeNumber(typed.value(0));
    const QString below = normalizedAnswer(typed.value(1));
    const auto denominator = below.isEmpty() ? std::optional<long long>(1) : typedWholeNumber(below);
    if (!numerator || !denominator || *denominator == 0)
        return std::nullopt;
    return TypedFraction{*numerator, *denominator};
}

bool sameTexts(const QStringList& typed, const QStringList& keys)
{
    for (qsizetype box = 0; box < keys.size(); ++box)
        if (keys[box].isEmpty() || normalizedAnswer(typed.value(box)) != keys[box])
            return false;
    return !keys.isEmpty();
}

constexpr int minutesPerHalfDay = 12 * 60;

} // namespace

std::optional<long long> typedWholeNumber(const QString& typed)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
    const QString answer = normalizedAnswer(typed);
    if (!digits.match(answer).hasMatch())
        return std::nullopt;
    return answer.toLongLong();
}

std::optional<int> typedClockTime(const QString& typed)
{
    // 8:35, 08:35; 8时35分, 8点35分, 8点35; 8时, 8点整; 8时半. The hour first,
    // then the minutes, each as written.
    static const QRegularExpression time(QStringLiteral(
        "^(上午|下午)?\\s*([0-9]{1,2})\\s*(?::\\s*([0-9]{2})|[时点]\\s*(?:([0-9]{1,2})\\s*分?|(整|半))?)$"));
    const QRegularExpressionMatch match = time.match(normalizedAnswer(typed));
    if (!match.hasMatch())
        return std::nullopt;
    int hour = match.captured(2).toInt();
    const QString minutesText = match.hasCaptured(3) ? match.captured(3) : match.captured(4);
    const int minute = match.captured(5) == u"半" ? 30 : minutesText.toInt();
    const QString halfOfDay = match.captured(1);
    if (minute > 59 || hour > 23 || (!halfOfDay.isEmpty() && (hour == 0 || hour > 12)))
        return std::nullopt;
    if (halfOfDay == u"下午" && hour < 12)
        hour += 12;
    else if (halfOfDay == u"上午" && hour == 12)
        return std::nullopt; // 上午12时 names no morning time a clock face shows
    return hour * 60 + minute;
}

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
