/*
 * Keeps rational numbers as a numerator and a denominator and does exact arithmetic and comparison
 * on them. The two-number constructor moves any sign to the numerator and reduces by the greatest
 * common divisor. Each operator forms its cross products in 128 bits and reduces them before
 * narrowing back to long long. Decimal numerals are read as a fraction over a power of ten. A
 * value prints back as a decimal only when its reduced denominator has no prime factors but 2 and
 * 5.
 */
#include "exact_number.h"

#include <QRegularExpression>

#include <numeric>

namespace {

// Products of two numbers of the program's size cannot overflow on the way to
// their lowest terms.
__extension__ typedef __int128 Wide;

// Euclid's algorithm on absolute values. It returns 1 when both inputs are zero, so callers can
// divide by the result unconditionally: (0, 0) gives 1 and (-6, 4) gives 2.
Wide greatestCommonDivisor(Wide a, Wide b)
{
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    while (b != 0) {
        const Wide rest = a % b;
        a = b;
        b = rest;
    }
    return a == 0 ? 1 : a;
}

} // namespace

ExactNumber::ExactNumber(long long whole) : top(whole) {}

// A negative denominator gives its sign to the numerator before reduction: (3, -6) becomes -3 over
// 6, and dividing by 3 gives -1/2.
ExactNumber::ExactNumber(long long numerator, long long denominator)
{
    Wide n = numerator;
    Wide d = denominator;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const Wide divisor = greatestCommonDivisor(n, d);
    top = static_cast<long long>(n / divisor);
    bottom = static_cast<long long>(d / divisor);
}

std::optional<ExactNumber> ExactNumber::fromDecimalText(const QString& text)
{
    // Accepts an optional minus, an integer part of at most 15 digits with no leading zero, and 1
    // to 12 decimals. Text such as "+1", "01" or "1." gives nullopt.
    static const QRegularExpression numeral(QStringLiteral("^(-?)(0|[1-9][0-9]{0,14})(?:\\.([0-9]{1,12}))?$"));
    const QRegularExpressionMatch match = numeral.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString decimals = match.captured(3);
    long long scale = 1;
    for (qsizetype k = 0; k < decimals.size(); ++k)
        scale *= 10;
    // The integer and decimal digits, joined, form the numerator over 10^decimals: "-2.50" gives
    // -250 over 100, which reduces to -5/2.
    const long long digits = (match.captured(2) + decimals).toLongLong();
    return ExactNumber(match.captured(1).isEmpty() ? digits : -digits, scale);
}

bool ExactNumber::isDecimal() const
{
    // A fraction has a finite decimal expansion when nothing is left after removing every factor 2
    // and 5. For 3/40 the loop leaves 1; for 1/6 it leaves 3.
    long long rest = bottom;
    for (const long long factor : {2, 5})
        while (rest % factor == 0)
            rest /= factor;
    return rest == 1;
}

QString ExactNumber::decimalText() const
{
    if (!isDecimal())
        return {};
    // Scale to a power of ten: n/d = n·(10^k/d) / 10^k.
    int places = 0;
    Wide scale = 1;
    // Finds the smallest power of ten that the denominator divides. For 3/40 the loop stops at
    // 1000 with 3 places, so the scaled value is 3·25 = 75, padded to "0075" and printed as
    // "0.075".
    while (scale % bottom != 0) {
        scale *= 10;
        ++places;
    }
    const Wide scaled = Wide(top < 0 ? -top : top) * (scale / bottom);
    QString digits = QString::number(static_cast<qulonglong>(scaled));
    if (places > 0) {
        digits = digits.rightJustified(places + 1, u'0');
        digits.insert(digits.size() - places, u'.');
    }
    return top < 0 ? u'-' + digits : digits;
}

ExactNumber operator+(ExactNumber a, ExactNumber b)
{
    // 1/6 + 1/4 gives 10/24 here, and the divisor 2 reduces it to 5/12.
    const Wide d = Wide(a.bottom) * b.bottom;
    const Wide n = Wide(a.top) * b.bottom + Wide(b.top) * a.bottom;
    const Wide divisor = greatestCommonDivisor(n, d);
    return ExactNumber(static_cast<long long>(n / divisor), static_cast<long long>(d / divisor));
}

ExactNumber operator-(ExactNumber a, ExactNumber b)
{
    return a + ExactNumber(-b.top, b.bottom);
}

ExactNumber operator*(ExactNumber a, ExactNumber b)
{
    const Wide n = Wide(a.top) * b.top;
    const Wide d = Wide(a.bottom) * b.bottom;
    const Wide divisor = greatestCommonDivisor(n, d);
    return ExactNumber(static_cast<long long>(n / divisor), static_cast<long long>(d / divisor));
}

ExactNumber operator/(ExactNumber a, ExactNumber b)
{
    // Multiplies by the reciprocal. When b is negative, the constructor moves the sign from the
    // new denominator to the numerator.
    return a * ExactNumber(b.bottom, b.top);
}

std::strong_ordering operator<=>(ExactNumber a, ExactNumber b)
{
    // Cross-multiplying keeps the order because both denominators are positive: 1/3 against 2/5
    // compares 5 with 6.
    return Wide(a.top) * b.bottom <=> Wide(b.top) * a.bottom;
}
