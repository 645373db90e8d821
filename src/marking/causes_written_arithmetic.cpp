// Errors of written arithmetic: a carry forgotten (in a sum or a product), a
// borrow mishandled, a neighbour in the times table or two of its lines mixed
// up, a digit in the wrong place, column sums written side by side, a decimal
// point in the wrong place, numbers lined up at their ends, not their points.

#include "known_errors.h"

#include <QString>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <iterator>

namespace {

// ---- Columns of written arithmetic --------------------------------------

const char* const columnNames[] = {"个位", "十位", "百位", "千位", "万位", "十万位", "百万位", "千万位"};
constexpr int columnCount = int(std::size(columnNames));

int digitAt(long long number, int column)
{
    for (int k = 0; k < column; ++k)
        number /= 10;
    return int(number % 10);
}

int digitCount(long long number)
{
    int count = 1;
    while (number >= 10) {
        number /= 10;
        ++count;
    }
    return count;
}

long long powerOfTen(int exponent)
{
    long long value = 1;
    for (int k = 0; k < exponent; ++k)
        value *= 10;
    return value;
}

// a + b added column by column, the carries of the columns in `forgotten`
// (bit k: the carry out of column k) left out.
long long sumForgettingCarries(long long a, long long b, unsigned forgotten)
{
    long long sum = 0;
    int carry = 0;
    const int columns = std::max(digitCount(a), digitCount(b));
    for (int column = 0; column < columns; ++column) {
        const int total = digitAt(a, column) + digitAt(b, column) + carry;
        sum += (total % 10) * powerOfTen(column);
        carry = (forgotten >> column) & 1u ? 0 : total / 10;
    }
    return sum + carry * powerOfTen(columns);
}

// How a column that cannot take its subtrahend's digit is worked.
enum class Borrow { Right, SmallerFromLarger, NotTakenOff };

struct Difference {
    long long value = 0;
    int firstWrongColumn = -1;
    Borrow wrongWay = Borrow::Right;
};

// a − b column by column, each column that must borrow worked the way `ways`
// says (base 3, one digit per borrowing column).
Difference differenceBorrowing(long long a, long long b, int ways)
{
    Difference result;
    int borrowed = 0;
    for (int column = 0; column < digitCount(a); ++column) {
        const int top = digitAt(a, column) - borrowed;
        const int bottom = digitAt(b, column);
        int digit = top - bottom;
        borrowed = 0;
        if (digit < 0) {
            const auto way = Borrow(ways % 3);
            ways /= 3;
            digit = way == Borrow::SmallerFromLarger ? bottom - top : top + 10 - bottom;
            borrowed = way == Borrow::Right ? 1 : 0;
            if (way != Borrow::Right && result.firstWrongColumn < 0) {
                result.firstWrongColumn = column;
                result.wrongWay = way;
            }
        }
        result.value += digit * powerOfTen(column);
    }
    return result;
}

// ---- The times table ------------------------------------------------------

QString chineseNumber(int number) // 0 to 99
{
    static const char16_t digits[] = u"零一二三四五六七八九";
    if (number < 10)
        return QString(QChar(digits[number]));
    const QString tens = number / 10 == 1 ? QString() : QString(QChar(digits[number / 10]));
    const QString ones = number % 10 == 0 ? QString() : QString(QChar(digits[number % 10]));
    return tens + u'十' + ones;
}

// The line of the times table for a × b: 七八五十六, 二三得六, 二五一十.
QString timesTableLine(int a, int b)
{
    const int small = std::min(a, b);
    const int large = std::max(a, b);
    const int product = small * large;
    const QString said = product < 10 ? u'得' + chineseNumber(product)
        : product == 10             ? QStringLiteral("一十")
                                    : chineseNumber(product);
    return chineseNumber(small) + chineseNumber(large) + said;
}

bool inTimesTable(long long a, long long b)
{
    return a >= 1 && a <= 9 && b >= 1 && b <= 9;
}

// ---- Place value ------------------------------------------------------------

// The typed number is the result with its digits moved by one to three places.
int placesMoved(ExactNumber typed, ExactNumber result)
{
    if (typed == result || result == ExactNumber(0) || typed == ExactNumber(0))
        return 0;
    for (int places = 1; places <= 3; ++places) {
        const ExactNumber shift(powerOfTen(places));
        if (typed == result * shift)
            return places;
        if (typed == result / shift)
            return -places;
    }
    return 0;
}

bool isWholeArithmetic(Family family)
{
    return family == Family::WholeAddition || family == Family::WholeSubtraction
        || family == Family::WholeMultiplication || family == Family::WholeDivision;
}

} // namespace

QString carryForgotten(const Question& question, const Typed& typed)
{
    if (!operandsAreWhole(question, 2) || !typed.first)
        return {};
    const long long a = whole(question, 0);
    const long long b = whole(question, 1);
    const int columns = std::min(std::max(digitCount(a), digitCount(b)), columnCount - 1);
    for (unsigned forgotten = 1; forgotten < (1u << columns); ++forgotten) {
        const long long sum = sumForgettingCarries(a, b, forgotten);
        if (sum == *typed.first && sum != a + b) {
            const int column = std::countr_zero(forgotten);
            return QStringLiteral("%1相加满十，要向%2进1（别忘了进位）")
                .arg(QString::fromUtf8(columnNames[column]), QString::fromUtf8(columnNames[column + 1]));
        }
    }
    return {};
}

QString borrowMishandled(const Question& question, const Typed& typed)
{
    if (!operandsAreWhole(question, 2) || !typed.first)
        return {};
    const long long a = whole(question, 0);
    const long long b = whole(question, 1);
    if (a < b || digitCount(a) >= columnCount)
        return {};
    // Three ways for each column that borrows; five columns at most on these pages.
    const int columns = digitCount(a);
    int variants = 1;
    for (int k = 0; k < std::min(columns, 7); ++k)
        variants *= 3;
    for (int ways = 1; ways < variants; ++ways) {
        const Difference difference = differenceBorrowing(a, b, ways);
        if (difference.value != *typed.first || difference.value == a - b || difference.firstWrongColumn < 0)
            continue;
        const QString column = QString::fromUtf8(columnNames[difference.firstWrongColumn]);
        const QString next = QString::fromUtf8(columnNames[difference.firstWrongColumn + 1]);
        return difference.wrongWay == Borrow::SmallerFromLarger
            ? QStringLiteral("%1不够减，不能倒过来用下面的数减上面的数，要从%2退1当10（退位）").arg(column, next)
            : QStringLiteral("%1向%2借了1，%2要少算1（退位）").arg(column, next);
    }
    return {};
}

QString timesTableNeighbour(const Question& question, const Typed& typed)
{
    if (!operandsAreWhole(question, 2) || !typed.first || !question.result.isWhole())
        return {};
    long long a = whole(question, 0);
    long long b = whole(question, 1);
    long long asked = question.result.numerator();
    if (question.family == Family::WholeDivision) {
        // dividend ÷ divisor: the line is divisor × quotient.
        a = whole(question, 1);
        b = asked;
    }
    if (!inTimesTable(a, b))
        return {};
    const long long answer = *typed.first;
    const bool neighbour = question.family == Family::WholeDivision
        ? answer == asked - 1 || answer == asked + 1
        : answer != asked && (answer == (a - 1) * b || answer == (a + 1) * b || answer == a * (b - 1) || answer == a * (b + 1));
    if (!neighbour || answer <= 0)
        return {};
    return QStringLiteral("想一想乘法口诀：%1").arg(timesTableLine(int(a), int(b)));
}

QString wholePlaceValue(const Question& question, const Typed& typed)
{
    if (!typed.first || !isWholeArithmetic(question.family))
        return {};
    const ExactNumber answer(*typed.first);
    const int moved = placesMoved(answer, question.result);
    if (moved > 0)
        return QStringLiteral("得数末尾多写了0，看清每一位的数位");
    if (moved < 0)
        return QStringLiteral("得数末尾少写了0，看清每一位的数位");
    // A shorter number written under the wrong column of a longer one.
    if (question.operands.size() == 2 && (question.family == Family::WholeAddition || question.family == Family::WholeSubtraction)) {
        const long long a = whole(question, 0);
        const long long b = whole(question, 1);
        const long long sign = question.family == Family::WholeAddition ? 1 : -1;
        for (int places = 1; places <= 2; ++places)
            if (digitCount(a) != digitCount(b)
                && (*typed.first == a + sign * b * powerOfTen(places) || *typed.first == a * powerOfTen(places) + sign * b))
                return QStringLiteral("相同数位要对齐再算（数位）");
    }
    return {};
}

QString decimalPoint(const Question& question, const Typed& typed)
{
    if (!typed.number || placesMoved(*typed.number, question.result) == 0)
        return {};
    switch (question.family) {
    case Family::DecimalMultiplication:
        return QStringLiteral("小数点的位置不对：因数里一共有几位小数，积就有几位小数");
    case Family::DecimalDivision:
        return QStringLiteral("小数点的位置不对：商的小数点要和被除数的小数点对齐");
    default:
        return QStringLiteral("小数点的位置不对：小数点要对齐再算");
    }
}

QString timesTableMixUp(const Question& question, const Typed& typed)
{
    if (question.family != Family::WholeMultiplication || !operandsAreWhole(question, 2) || !typed.first)
        return {};
    const long long a = whole(question, 0);
    const long long b = whole(question, 1);
    const long long answer = *typed.first;
    // A line whose product lies within 2 of the right one, both past 20, where
    // the lines sound alike: 七八五十六 and 六九五十四, 五八四十 and 六七四十二.
    // Below 20 such a neighbour is as likely a slip of counting.
    if (!inTimesTable(a, b) || answer == a * b || std::abs(answer - a * b) > 2 || answer < 20 || a * b < 20)
        return {};
    for (int c = 2; c <= 9; ++c)
        for (int d = c; d <= 9; ++d)
            if (c * d == answer)
                return QStringLiteral("两句口诀记混了：%1，%2").arg(timesTableLine(int(a), int(b)), timesTableLine(c, d));
    return {};
}

QString multiplicationCarryForgotten(const Question& question, const Typed& typed)
{
    if (question.family != Family::WholeMultiplication || !operandsAreWhole(question, 2) || !typed.first)
        return {};
    // A number of several digits times a one-digit one, as written column by column.
    const long long first = whole(question, 0);
    const long long second = whole(question, 1);
    const long long many = std::max(first, second);
    const long long one = std::min(first, second);
    if (one < 2 || one > 9 || many < 10)
        return {};
    const int columns = std::min(digitCount(many), columnCount - 1);
    for (unsigned forgotten = 1; forgotten < (1u << (columns - 1)); ++forgotten) {
        long long product = 0;
        int carry = 0;
        for (int column = 0; column < columns; ++column) {
            const int total = digitAt(many, column) * int(one) + carry;
            const bool last = column == columns - 1;
            product += (last ? total : total % 10) * powerOfTen(column);
            carry = (forgotten >> column) & 1u ? 0 : total / 10;
        }
        if (product == *typed.first && product != many * one) {
            const int column = std::countr_zero(forgotten);
            return QStringLiteral("%1乘得的数满十，要向%2进位，别忘了加上进上来的数")
                .arg(QString::fromUtf8(columnNames[column]), QString::fromUtf8(columnNames[column + 1]));
        }
    }
    return {};
}

QString columnSumsSideBySide(const Question& question, const Typed& typed)
{
    if (question.family != Family::WholeAddition || !operandsAreWhole(question, 2) || !typed.first)
        return {};
    const long long a = whole(question, 0);
    const long long b = whole(question, 1);
    // Each column's sum written down whole, the highest first: 78 + 67 gives 13 and 15, "1315".
    QString sideBySide;
    for (int column = std::max(digitCount(a), digitCount(b)) - 1; column >= 0; --column)
        sideBySide += QString::number(digitAt(a, column) + digitAt(b, column));
    if (sideBySide.toLongLong() == a + b || typed.boxes.value(0) != sideBySide)
        return {};
    return QStringLiteral("每一位相加满十要向前一位进1，不能把各位的和并排写下来（进位）");
}

QString pointsNotLinedUp(const Question& question, const Typed& typed)
{
    const bool adds = question.family == Family::DecimalAddition;
    if ((!adds && question.family != Family::DecimalSubtraction) || question.operands.size() != 2 || !typed.number)
        return {};
    // The digits of both numbers lined up at their ends, the point then set as in the number with more decimals.
    auto decimals = [](const QString& text) { return text.contains(u'.') ? int(text.size() - text.indexOf(u'.') - 1) : 0; };
    const QString first = question.operands[0].decimalText();
    const QString second = question.operands[1].decimalText();
    const long long digitsFirst = QString(first).remove(u'.').toLongLong();
    const long long digitsSecond = QString(second).remove(u'.').toLongLong();
    const long long lined = adds ? digitsFirst + digitsSecond : digitsFirst - digitsSecond;
    if (decimals(first) == decimals(second) || lined < 0)
        return {};
    const ExactNumber wrong = ExactNumber(lined) / ExactNumber(powerOfTen(std::max(decimals(first), decimals(second))));
    if (wrong == question.result || *typed.number != wrong)
        return {};
    return QStringLiteral("小数点要对齐再算，不是末尾对齐（整数的小数点在个位后面）");
}
