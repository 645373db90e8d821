/*
 * Reads the texts a pupil types into answer boxes. normalizedAnswer trims the text, folds
 * full-width input-method characters to ASCII and turns "。" between digits into a point. The
 * readers of numbers, units, times and fractions call it first, then match a strict pattern of
 * their own and return nothing when the text does not fit. Numbers are built from the typed digits
 * as whole numbers or ExactNumber values.
 */
#include "typed_answer.h"

#include <QRegularExpression>

namespace {

// The full-width forms a Chinese input method types for characters of an answer.
bool isFullWidthTwin(QChar c)
{
    // Only these characters are folded; a full-width "+" or "(" stays as typed.
    const char16_t u = c.unicode();
    return (u >= u'０' && u <= u'９') || (u >= u'Ａ' && u <= u'Ｚ') || (u >= u'ａ' && u <= u'ｚ') || u == u'：'
        || u == u'．' || u == u'／' || u == u'－' || u == u'＝';
}

} // namespace

QString normalizedAnswer(const QString& typed)
{
    // The lookarounds keep both digits and replace only the full stop between them.
    static const QRegularExpression fullStopAsPoint(QStringLiteral("(?<=[0-9])。(?=[0-9])"));
    QString result;
    result.reserve(typed.size());
    for (const QChar c : typed.trimmed())
        result += isFullWidthTwin(c) ? QString(c).normalized(QString::NormalizationForm_KC) : QString(c);
    return result.replace(fullStopAsPoint, QStringLiteral("."));
}

std::optional<long long> typedWholeNumber(const QString& typed)
{
    // At most 15 digits keeps the value within long long.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
    const QString answer = normalizedAnswer(typed);
    if (!digits.match(answer).hasMatch())
        return std::nullopt;
    return answer.toLongLong();
}

std::optional<ExactNumber> typedDecimal(const QString& typed, int maxDecimals)
{
    // Leading zeros fall outside the capture, so "007.4" captures "7" and "4". "0" still captures
    // "0", because the pattern can give the zero back to the group.
    static const QRegularExpression plain(QStringLiteral("^0*([0-9]{1,15})(?:\\.([0-9]+))?$"));
    const QString answer = normalizedAnswer(typed);
    const QRegularExpressionMatch match = plain.match(answer);
    // A negative maxDecimals means no limit. Decimals are counted before trailing zeros are
    // dropped, so "3.50" fails a limit of 1.
    if (!match.hasMatch() || (maxDecimals >= 0 && match.capturedLength(2) > maxDecimals))
        return std::nullopt;
    // Zeros in front of the whole part, or at the end of the decimals, change
    // no value, however many were typed.
    QString decimals = match.captured(2);
    while (decimals.endsWith(u'0'))
        decimals.chop(1);
    // "3.500" ends as "3.5" and "3.000" as "3".
    const QString whole = QString::number(match.captured(1).toLongLong());
    return ExactNumber::fromDecimalText(decimals.isEmpty() ? whole : whole + u'.' + decimals);
}

QString withoutUnit(const QString& typed, const QString& unit)
{
    const QString answer = normalizedAnswer(typed);
    // The unit is cut only at the end, and blanks before it are trimmed: "363 分" with 分 gives
    // "363". An empty unit leaves the normalized text.
    return !unit.isEmpty() && answer.endsWith(unit) ? answer.chopped(unit.size()).trimmed() : answer;
}

QString typedUnit(const QString& typed)
{
    // The number part allows only digits and points, so "-3秒" gives no unit; \p{L} matches Chinese
    // characters too.
    static const QRegularExpression numberAndWord(QStringLiteral("^[0-9.]+\\s*(\\p{L}+)$"));
    const QRegularExpressionMatch match = numberAndWord.match(normalizedAnswer(typed));
    return match.hasMatch() ? match.captured(1) : QString();
}

QString withTwoAsEr(const QString& reading)
{
    static const QRegularExpression twoBeforeAUnit(QStringLiteral("两(?=[百千万亿])"));
    return QString(reading).replace(twoBeforeAUnit, QStringLiteral("二"));
}

QString withoutUnknown(const QString& typed)
{
    static const QRegularExpression unknown(QStringLiteral("^[xX]\\s*=\\s*"));
    return normalizedAnswer(typed).remove(unknown);
}

std::optional<int> typedClockTime(const QString& typed)
{
    // 8:35, 08:35; 8时35分, 8点35分, 8点35; 8时, 8点整; 8时半. The hour first,
    // then the minutes, each as written.
    static const QRegularExpression time(QStringLiteral(
        "^(上午|下午|晚上)?\\s*([0-9]{1,2})\\s*(?::\\s*([0-9]{2})|[时点]\\s*(?:([0-9]{1,2})\\s*分?|(整|半))?)$"));
    // With 上午, 下午 or 晚上 in front, the hour must be 1 to 12; without one, it is 0 to 23.
    const QRegularExpressionMatch match = time.match(normalizedAnswer(typed));
    if (!match.hasMatch())
        return std::nullopt;
    int hour = match.captured(2).toInt();
    // Group 3 holds minutes after a colon and group 4 minutes after 时 or 点. With neither, as in
    // "8点整", the empty text reads as 0.
    const QString minutesText = match.hasCaptured(3) ? match.captured(3) : match.captured(4);
    const int minute = match.captured(5) == u"半" ? 30 : minutesText.toInt();
    const QString halfOfDay = match.captured(1);
    if (minute > 59 || hour > 23 || (!halfOfDay.isEmpty() && (hour == 0 || hour > 12)))
        return std::nullopt;
    // "下午3:05" becomes hour 15, that is 905 minutes; 下午12时 stays 12.
    if ((halfOfDay == u"下午" || halfOfDay == u"晚上") && hour < 12)
        hour += 12;
    else if (halfOfDay == u"上午" && hour == 12)
        return std::nullopt; // 上午12时 names no morning time a clock face shows
    return hour * 60 + minute;
}

std::optional<TypedFraction> typedFraction(const QStringList& typed)
{
    const auto numerator = typedWholeNumber(typed.value(0));
    const QString below = normalizedAnswer(typed.value(1));
    // An empty denominator box means a whole number, so "5" with nothing below is 5 over 1; "0"
    // below gives no fraction.
    const auto denominator = below.isEmpty() ? std::optional<long long>(1) : typedWholeNumber(below);
    if (!numerator || !denominator || *denominator == 0)
        return std::nullopt;
    // The pair is returned as typed, not reduced, so 2 over 4 stays distinct from 1 over 2.
    return TypedFraction{*numerator, *denominator};
}
