/*
 * Keeps every value as a reduced fraction with a positive denominator. Each operation ends in the
 * two-argument constructor, which divides by the gcd and moves the sign to the numerator, so the
 * defaulted == compares values. Decimal text is read as digits over a power of ten, and written
 * back by scaling the denominator up to one.
 */
#include "exact_number.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace {

// Comparisons and decimal texts multiply two numbers of the program's size,
// which a long long may not hold.
__extension__ typedef __int128 Wide;

} // namespace

ExactNumber::ExactNumber(long long whole) : top(whole) {}

ExactNumber::ExactNumber(long long numerator, long long denominator)
{
    const long long sign = denominator < 0 ? -1 : 1;
    // std::gcd(0, 0) is 0, so the max keeps the division defined; (6, -4) becomes -3/2, and (0, 5)
    // becomes 0/1.
    const long long divisor = std::max(std::gcd(numerator, denominator), 1LL);
    top = sign * (numerator / divisor);
    bottom = sign * (denominator / divisor);
}

std::optional<ExactNumber> ExactNumber::fromDecimalText(const QString& text)
{
    static const QRegularExpression numeral(QStringLiteral("^(-?)(0|[1-9][0-9]{0,14})(?:\\.([0-9]{1,12}))?$"));
    const QRegularExpressionMatch match = numeral.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString decimals = match.captured(3);
    long long scale = 1;
    for (qsizetype k = 0; k < decimals.size(); ++k)
        scale *= 10;
    // Whole and decimal digits are joined over 10 to the number of decimals: "-3.50" is 350 over
    // 100, negated and reduced to -7/2.
    const long long digits = (match.captured(2) + decimals).toLongLong();
    return ExactNumber(match.captured(1).isEmpty() ? digits : -digits, scale);
}

bool ExactNumber::isDecimal() const
{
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
    // Stops at the smallest power of ten that the denominator divides, which gives the shortest
    // form; isDecimal ensures it is reached. 3/8 needs 1000, so 3·125 = 375 with three places.
    while (scale % bottom != 0) {
        scale *= 10;
        ++places;
    }
    const Wide scaled = Wide(top < 0 ? -top : top) * (scale / bottom);
    QString digits = QString::number(static_cast<qulonglong>(scaled));
    if (places > 0) {
        // Padding to places + 1 digits keeps a zero before the point: 5 with two places becomes
        // "005", then "0.05".
        digits = digits.rightJustified(places + 1, u'0');
        digits.insert(digits.size() - places, u'.');
    }
    return top < 0 ? u'-' + digits : digits;
}

// Each sum and product is reduced on the way, so that nothing is multiplied
// beyond what its lowest terms need.
ExactNumber operator+(ExactNumber a, ExactNumber b)
{
    // The gcd of the denominators keeps the product small: for 1/6 + 1/4 it is 2, giving 1·2 + 1·3
    // over 3·4, that is 5/12.
    const long long common = std::gcd(a.bottom, b.bottom);
    return ExactNumber(a.top * (b.bottom / common) + b.top * (a.bottom / common), a.bottom / common * b.bottom);
}

ExactNumber operator-(ExactNumber a, ExactNumber b)
{
    return a + ExactNumber(-b.top, b.bottom);
}

ExactNumber operator*(ExactNumber a, ExactNumber b)
{
    // Cross-reduction comes first: 4/9 × 3/8 divides 4 and 8 by 4 and 3 and 9 by 3, leaving 1 over
    // 3·2 = 1/6.
    const long long first = std::max(std::gcd(a.top, b.bottom), 1LL);
    const long long second = std::max(std::gcd(b.top, a.bottom), 1LL);
    return ExactNumber((a.top / first) * (b.top / second), (a.bottom / second) * (b.bottom / first));
}

ExactNumber operator/(ExactNumber a, ExactNumber b)
{
    // Swapping b's fields gives its reciprocal; a negative b gives a negative denominator here,
    // which the constructor moves back onto the numerator.
    return a * ExactNumber(b.bottom, b.top);
}

std::strong_ordering operator<=>(ExactNumber a, ExactNumber b)
{
    // Both denominators are positive, so cross-multiplying keeps the order; the wide type holds
    // the two products.
    return Wide(a.top) * b.bottom <=> Wide(b.top) * a.bottom;
}
