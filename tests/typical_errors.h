#pragma once

// The errors a child typically makes, each as the boxes it fills for a
// question: what the likely causes of the marking must recognise.

#include "question.h"

#include <QString>
#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <numeric>
#include <optional>

// The boxes a pupil fills by making one error on a question; nothing when
// this question gives the error no chance.
using Error = std::function<std::optional<QStringList>(const Question&)>;

namespace typical {

inline long long whole(const Question& q, std::size_t k)
{
    return k < q.operands.size() ? q.operands[k].numerator() : 0;
}

inline QStringList boxes(long long first)
{
    return {QString::number(first)};
}

inline QStringList boxes(long long first, long long second)
{
    return {QString::number(first), QString::number(second)};
}

// The shortest decimal numeral of a value with a few decimals.
inline QString decimalNumeral(ExactNumber value)
{
    return QString::number(double(value.numerator()) / double(value.denominator()), 'g', 15);
}

// A digit of a whole number, counted from the ones.
inline int digitAt(long long number, int column)
{
    for (int k = 0; k < column; ++k)
        number /= 10;
    return int(number % 10);
}

// a and b worked column by column, each column's digit made by `column`.
inline long long byColumns(long long a, long long b, const std::function<int(int, int)>& column)
{
    long long made = 0;
    long long place = 1;
    for (int k = 0; a >= place || b >= place; ++k, place *= 10)
        made += column(digitAt(a, k), digitAt(b, k)) * place;
    return made;
}

} // namespace typical

// The errors, each as a child makes it.
inline const Error hoursAsHundredMinutes = [](const Question& q) -> std::optional<QStringList> {
    return typical::boxes(typical::whole(q, 0) * 100 + typical::whole(q, 1));
};
inline const Error minutesAsHundredSeconds = [](const Question& q) -> std::optional<QStringList> {
    return typical::boxes(typical::whole(q, 0) * 3600 + typical::whole(q, 1) * 100 + typical::whole(q, 2));
};
inline const Error takenApartByHundred = [](const Question& q) -> std::optional<QStringList> {
    return typical::boxes(typical::whole(q, 0) / 100, typical::whole(q, 0) % 100);
};
inline const Error smallerUnitNotCarried = [](const Question& q) -> std::optional<QStringList> {
    using typical::whole;
    if (q.operation == u'+')
        return typical::boxes(whole(q, 0) + whole(q, 2), whole(q, 1) + whole(q, 3));
    if (q.operation == u'×')
        return typical::boxes(whole(q, 0) * whole(q, 2), whole(q, 1) * whole(q, 2));
    return std::nullopt;
};
inline const Error intervalInHundreds = [](const Question& q) -> std::optional<QStringList> {
    const long long from = typical::whole(q, 0) * 100 + typical::whole(q, 1);
    const long long to = typical::whole(q, 2) * 100 + typical::whole(q, 3);
    return typical::boxes(to > from ? to - from : 2400 + to - from);
};
inline const Error yuanAsHundredJiao = hoursAsHundredMinutes;
// x + a = c, solved as c + a.
inline const Error inverseTheWrongWay = [](const Question& q) -> std::optional<QStringList> {
    return typical::boxes(typical::whole(q, q.operands.size() - 1) + typical::whole(q, 0));
};
// 47 + 38 → 75: every column's ten dropped.
inline const Error noCarry = [](const Question& q) -> std::optional<QStringList> {
    return typical::boxes(typical::byColumns(typical::whole(q, 0), typical::whole(q, 1), [](int a, int b) { return (a + b) % 10; }));
};
// 52 − 38 → 26: in each column the smaller digit taken from the larger.
inline const Error smallerFromLarger = [](const Question& q) -> std::optional<QStringList> {
    return typical::boxes(
        typical::byColumns(typical::whole(q, 0), typical::whole(q, 1), [](int a, int b) { return a > b ? a - b : b - a; }));
};
// 7 × 8 → 64: the next line of the times table.
inline const Error nextTimesTableLine = [](const Question& q) -> std::optional<QStringList> {
    return typical::boxes((typical::whole(q, 0) + 1) * typical::whole(q, 1));
};
// A zero too many at the end of a whole result.
inline const Error zeroTooMany = [](const Question& q) -> std::optional<QStringList> {
    return typical::boxes(q.result.numerator() * 10);
};
// The point one place too far left in a decimal result.
inline const Error pointMovedLeft = [](const Question& q) -> std::optional<QStringList> {
    return QStringList{typical::decimalNumeral(q.result / ExactNumber(10))};
};
// 1/2 + 1/3 → 2/5.
inline const Error numeratorsAndDenominatorsAdded = [](const Question& q) -> std::optional<QStringList> {
    return typical::boxes(q.operands[0].numerator() + q.operands[1].numerator(),
                          q.operands[0].denominator() + q.operands[1].denominator());
};
// The right value, numerator and denominator both doubled.
inline const Error notReduced = [](const Question& q) -> std::optional<QStringList> {
    return typical::boxes(q.result.numerator() * 2, q.result.denominator() * 2);
};
// 1/2 ÷ 1/3 → 1/6: multiplied by the divisor itself.
inline const Error divisorNotTurnedOver = [](const Question& q) -> std::optional<QStringList> {
    const ExactNumber product = q.operands[0] * q.operands[1];
    return typical::boxes(product.numerator(), product.denominator());
};
// The least common multiple where the greatest common divisor was asked, and back.
inline const Error theOtherOne = [](const Question& q) -> std::optional<QStringList> {
    const long long a = typical::whole(q, 0), b = typical::whole(q, 1);
    return typical::boxes(q.result.numerator() == std::gcd(a, b) ? std::lcm(a, b) : std::gcd(a, b));
};
inline const Error productOfBoth = [](const Question& q) -> std::optional<QStringList> {
    return typical::boxes(typical::whole(q, 0) * typical::whole(q, 1));
};
// 五千零二十三 → 五千二十三.
inline const Error lingLeftOut = [](const Question& q) -> std::optional<QStringList> {
    if (!q.keys.value(0).contains(u'零'))
        return std::nullopt;
    return QStringList{QString(q.keys[0]).remove(u'零')};
};
// 5023 → 523.
inline const Error zeroLeftOut = [](const Question& q) -> std::optional<QStringList> {
    const QString key = q.keys.value(0);
    const qsizetype zero = key.indexOf(u'0');
    if (zero < 0 || zero == key.size() - 1)
        return std::nullopt;
    return QStringList{QString(key).remove(zero, 1)};
};
// 15:05 read as 3:05 on an afternoon face.
inline const Error twelveHourClock = [](const Question& q) -> std::optional<QStringList> {
    const long long minutes = q.result.numerator();
    if (minutes < 13 * 60)
        return std::nullopt;
    return QStringList{QStringLiteral("%1:%2").arg(minutes / 60 - 12).arg(minutes % 60, 2, 10, QLatin1Char('0'))};
};

// 1:15 read as 3:05: the long hand taken for the hours, the short one for the minutes.
inline const Error handsSwapped = [](const Question& q) -> std::optional<QStringList> {
    const long long hour = q.result.numerator() / 60 % 12;
    const long long minute = q.result.numerator() % 60;
    if (minute % 5 != 0 || minute / 5 == hour)
        return std::nullopt;
    return QStringList{QStringLiteral("%1:%2").arg(minute == 0 ? 12 : minute / 5).arg(hour * 5, 2, 10, QLatin1Char('0'))};
};
// 2/3 → 0.66: the decimals after the second cut off, not rounded.
inline const Error cutNotRounded = [](const Question& q) -> std::optional<QStringList> {
    const long long n = q.result.numerator(), d = q.result.denominator();
    const long long cut = 100 * n / d;
    if ((200 * n + d) / (2 * d) == cut)
        return std::nullopt;
    return QStringList{typical::decimalNumeral(ExactNumber(cut, 100))};
};
// 1 + 2 × 5 → 15: worked from left to right, multiplication and division not first.
inline const Error leftToRight = [](const Question& q) -> std::optional<QStringList> {
    const QString text = q.pieces.value(0);
    if (text.contains(u'('))
        return std::nullopt;
    static const QRegularExpression token(QStringLiteral("\\d+|[-+×÷]"));
    long long value = 0;
    QChar sign = u'+';
    for (auto it = token.globalMatch(text); it.hasNext();) {
        const QString found = it.next().captured();
        if (!found[0].isDigit()) {
            sign = found[0];
            continue;
        }
        const long long n = found.toLongLong();
        if (sign == u'÷' && (n == 0 || value % n != 0))
            return std::nullopt;
        value = sign == u'+' ? value + n : sign == u'-' ? value - n : sign == u'×' ? value * n : value / n;
    }
    if (ExactNumber(value) == q.result || value < 0)
        return std::nullopt;
    return typical::boxes(value);
};
// 58 ÷ 7 的余数是 8: the quotient given.
inline const Error quotientForRemainder = [](const Question& q) -> std::optional<QStringList> {
    static const QRegularExpression division(QStringLiteral("^\\s*(\\d+) ÷ (\\d+)"));
    const QRegularExpressionMatch match = division.match(q.pieces.value(0));
    if (!match.hasMatch())
        return std::nullopt;
    return typical::boxes(match.captured(1).toLongLong() / match.captured(2).toLongLong());
};
// The rate of a year taken for the months: not divided by 12.
inline const Error monthsAsYears = [](const Question& q) -> std::optional<QStringList> {
    const ExactNumber wrong = q.operands[0] * q.operands[1] / ExactNumber(100) * q.operands[2];
    return QStringList{typical::decimalNumeral(ExactNumber(wrong.numerator() * 100 / wrong.denominator(), 100))};
};

// The error of the question's family that the marking names, where its shape lets one be made.
inline std::optional<Error> typicalError(const Question& q)
{
    switch (q.family) {
    case Family::WholeAddition:
    case Family::WholeSubtraction:
    case Family::WholeMultiplication:
    case Family::WholeDivision:
        return zeroTooMany;
    case Family::DecimalAddition:
    case Family::DecimalSubtraction:
    case Family::DecimalMultiplication:
    case Family::DecimalDivision:
        return pointMovedLeft;
    case Family::ClockReading:
        return q.result < ExactNumber(13 * 60) ? handsSwapped : twelveHourClock;
    case Family::FractionToDecimal:
        return cutNotRounded;
    case Family::MixedOperations:
        return leftToRight;
    case Family::NumberSense:
        return quotientForRemainder;
    case Family::Interest:
        return monthsAsYears;
    case Family::TimeConversion:
        return q.units.size() == 2 ? takenApartByHundred : q.operands.size() == 3 ? minutesAsHundredSeconds : hoursAsHundredMinutes;
    case Family::MoneyConversion:
        return q.units.size() == 2 ? takenApartByHundred : yuanAsHundredJiao;
    case Family::TimeInterval:
        return intervalInHundreds;
    case Family::TimeArithmetic:
    case Family::MoneyArithmetic:
        return smallerUnitNotCarried;
    case Family::FractionAddition:
    case Family::FractionSubtraction:
    case Family::FractionMultiplication:
    case Family::FractionDivision:
        return notReduced;
    case Family::GreatestCommonDivisor:
    case Family::LeastCommonMultiple:
        return theOtherOne;
    case Family::ReadingNumbers:
        return lingLeftOut;
    case Family::WritingNumbers:
        return zeroLeftOut;
    case Family::Equation:
        if (q.operands.size() == 2)
            return inverseTheWrongWay;
        break;
    default:
        break;
    }
    return std::nullopt;
}
