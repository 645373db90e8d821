/*
 * Finds the known mistake that most likely produced a wrong answer and returns a hint in the
 * pupil's language. likelyCause reads the typed boxes once (normalised text, the first two boxes
 * as whole numbers, the first box as a decimal) and then walks a fixed table in order. Each table
 * entry names the question families it applies to and an explainer that works the question again
 * the way one particular mistake would. If the typed answer matches that result, the explainer
 * returns its hint. The first non-empty hint wins, and an empty string means no known mistake
 * fits.
 */
#include "mistake_causes.h"

#include "marking.h"
#include "verdict.h"

#include <QRegularExpression>

#include <algorithm>
#include <bit>
#include <numeric>
#include <vector>

namespace {

// What the pupil typed, read every way a known error may need it.
struct Typed {
    // Each box is passed through normalizedAnswer, so blanks are trimmed and full-width digits and
    // signs become ASCII before any comparison.
    QStringList boxes; // normalised
    // Empty when the box is missing or typedWholeNumber does not read a whole number from it.
    // Explainers that need a number return nothing in that case.
    std::optional<long long> first, second; // whole numbers in the boxes
    std::optional<ExactNumber> number; // the first box as a decimal, or an equation's solution
};

// Reads the typed answer once, so every explainer compares against the same reading. value(0) and
// value(1) give an empty string when the pupil has fewer boxes.
Typed readTyped(const QStringList& typed)
{
    Typed result;
    for (const QString& box : typed)
        result.boxes.append(normalizedAnswer(box));
    result.first = typedWholeNumber(result.boxes.value(0));
    result.second = typedWholeNumber(result.boxes.value(1));
    // A leading "x =" or "X=" is stripped, so an equation answered "x = 2.5" reads as 2.5. The
    // regex is static, so it is built only once.
    static const QRegularExpression unknown(QStringLiteral("^[xX]\\s*=\\s*"));
    result.number = ExactNumber::fromDecimalText(QString(result.boxes.value(0)).remove(unknown));
    return result;
}

// True only when both boxes read as whole numbers and equal the pair. Comparing an empty optional
// with a number is false.
bool typedPair(const Typed& typed, long long first, long long second)
{
    return typed.first == first && typed.second == second;
}

// Gives 0 for an index past the operands. arithmeticInTwoUnits relies on this when it reads a
// third or fourth operand that a question lacks.
long long whole(const Question& question, std::size_t index)
{
    return index < question.operands.size() ? question.operands[index].numerator() : 0;
}

// Requires exactly `count` operands, each whole and not negative, so that numerator() is the
// operand's value and digit arithmetic on it is sound.
bool operandsAreWhole(const Question& question, std::size_t count)
{
    if (question.operands.size() != count)
        return false;
    for (const ExactNumber& operand : question.operands)
        if (!operand.isWhole() || operand.numerator() < 0)
            return false;
    return true;
}

// ---- Columns of written arithmetic --------------------------------------

const char* const columnNames[] = {"个位", "十位", "百位", "千位", "万位", "十万位", "百万位", "千万位"};
// Eight names, so column indexes run from 0 to 7. Callers keep `column + 1` at most 7 so the next
// column's name exists.
constexpr int columnCount = int(std::size(columnNames));

// Column 0 is the ones. For example, digitAt(4725, 2) = 7.
int digitAt(long long number, int column)
{
    for (int k = 0; k < column; ++k)
        number /= 10;
    return int(number % 10);
}

// Zero counts as one digit. For example, 4725 gives 4.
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
    // Example: 47 + 38 with forgotten = 1. Column 0 gives 7+8 = 15, writes 5 and drops the carry.
    // Column 1 gives 4+3 = 7, so the sum is 75 instead of 85.
    long long sum = 0;
    int carry = 0;
    const int columns = std::max(digitCount(a), digitCount(b));
    for (int column = 0; column < columns; ++column) {
        const int total = digitAt(a, column) + digitAt(b, column) + carry;
        sum += (total % 10) * powerOfTen(column);
        carry = (forgotten >> column) & 1u ? 0 : total / 10;
    }
    // A carry out of the top column becomes a new leading digit unless it was forgotten. For
    // example, 95 + 17 gives 12 + 100 = 112.
    return sum + carry * powerOfTen(columns);
}

QString carryForgotten(const Question& question, const Typed& typed)
{
    if (!operandsAreWhole(question, 2) || !typed.first)
        return {};
    const long long a = whole(question, 0);
    const long long b = whole(question, 1);
    // Capped at columnCount − 1, so the column after any forgotten carry still has a name.
    const int columns = std::min(std::max(digitCount(a), digitCount(b)), columnCount - 1);
    // Each non-empty set of forgotten carries is tried in increasing order. A mask with a bit for
    // a column that did not carry gives the same sum as the smaller mask without that bit, which
    // was already tried. So the first match has only real forgotten carries.
    for (unsigned forgotten = 1; forgotten < (1u << columns); ++forgotten) {
        const long long sum = sumForgettingCarries(a, b, forgotten);
        // Masks whose dropped carries were all zero reproduce the right sum and are skipped.
        if (sum == *typed.first && sum != a + b) {
            // The lowest set bit is the first forgotten carry. For 47 + 38 typed 75, it is column
            // 0, so the hint names 个位 and 十位.
            const int column = std::countr_zero(forgotten);
            return QStringLiteral("%1相加满十，要向%2进1（别忘了进位）")
                .arg(QString::fromUtf8(columnNames[column]), QString::fromUtf8(columnNames[column + 1]));
        }
    }
    return {};
}

// How a column that cannot take its subtrahend's digit is worked.
enum class Borrow { Right, SmallerFromLarger, NotTakenOff };

struct Difference {
    // The result of the subtraction as worked.
    long long value = 0;
    // -1 while every borrowing column was worked the right way.
    int firstWrongColumn = -1;
    Borrow wrongWay = Borrow::Right;
};

// a − b column by column, each column that must borrow worked the way `ways`
// says (base 3, one digit per borrowing column).
Difference differenceBorrowing(long long a, long long b, int ways)
{
    // Only the columns of `a` are walked; borrowMishandled ensures a ≥ b before calling. Each
    // borrowing column takes the next base-3 digit of `ways`, the ones column first.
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
            // SmallerFromLarger takes the top digit from the bottom one and borrows nothing.
            // NotTakenOff adds the 10 but never lowers the next column. Only Right does both.
            digit = way == Borrow::SmallerFromLarger ? bottom - top : top + 10 - bottom;
            // Example 52 − 17: column 0 must borrow. ways = 1 gives 7−2 = 5 and then 5−1 = 4, so
            // 45. ways = 0 gives 12−7 = 5 and then 4−1 = 3, so 35.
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

QString borrowMishandled(const Question& question, const Typed& typed)
{
    if (!operandsAreWhole(question, 2) || !typed.first)
        return {};
    const long long a = whole(question, 0);
    const long long b = whole(question, 1);
    // Numbers too long to name the column after the last one are not examined.
    if (a < b || digitCount(a) >= columnCount)
        return {};
    // Three ways for each column that borrows; five columns at most on these pages.
    const int columns = digitCount(a);
    // 3 to the power of the number of columns covers every combination of ways for all columns
    // that could borrow. ways = 0 is the right working, so the loop starts at 1.
    int variants = 1;
    for (int k = 0; k < std::min(columns, 7); ++k)
        variants *= 3;
    for (int ways = 1; ways < variants; ++ways) {
        const Difference difference = differenceBorrowing(a, b, ways);
        // Skips variants that give a different number, that happen to equal the true difference,
        // or that worked every borrow right. For 52 − 17 typed 45, ways = 1 is found first, so the
        // hint is the reversed-subtraction one.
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

// ---- The times table ------------------------------------------------------

QString chineseNumber(int number) // 0 to 99
{
    // A ten is said without 一, and a zero ones digit is left out. So 15 → 十五, 20 → 二十, 56 → 五十六.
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
    // The smaller factor is said first. For example, 4 × 3 gives 三四十二, and 1 × 1 gives 一一得一.
    const int small = std::min(a, b);
    const int large = std::max(a, b);
    const int product = small * large;
    const QString said = product < 10 ? u'得' + chineseNumber(product)
        : product == 10             ? QStringLiteral("一十")
                                    : chineseNumber(product);
    return chineseNumber(small) + chineseNumber(large) + said;
}

// Only single-digit factors from 1 to 9 have a line in the table.
bool inTimesTable(long long a, long long b)
{
    return a >= 1 && a <= 9 && b >= 1 && b <= 9;
}

QString timesTableNeighbour(const Question& question, const Typed& typed)
{
    // Needs two whole operands, a whole typed number and a whole result.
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
    // A division counts as a neighbour when the quotient is one off. A multiplication counts when
    // the answer comes from an adjacent line: for 7 × 8, 6×8 = 48, 8×8 = 64, 7×7 = 49 or 7×9 = 63.
    const bool neighbour = question.family == Family::WholeDivision
        ? answer == asked - 1 || answer == asked + 1
        : answer != asked && (answer == (a - 1) * b || answer == (a + 1) * b || answer == a * (b - 1) || answer == a * (b + 1));
    // Rules out zero, which (a − 1) × b gives when a is 1.
    if (!neighbour || answer <= 0)
        return {};
    return QStringLiteral("想一想乘法口诀：%1").arg(timesTableLine(int(a), int(b)));
}

// ---- Place value ------------------------------------------------------------

// The typed number is the result with its digits moved by one to three places.
int placesMoved(ExactNumber typed, ExactNumber result)
{
    // Equal values or a zero on either side count as no shift. A zero cannot be moved by tens.
    if (typed == result || result == ExactNumber(0) || typed == ExactNumber(0))
        return 0;
    // Positive when the typed value is the result times 10, 100 or 1000, negative when divided.
    // For a result of 36, typed 3600 gives 2 and typed 3.6 gives −1.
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

QString wholePlaceValue(const Question& question, const Typed& typed)
{
    // Compares only the first box read as a whole number, for the four whole-number families.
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
    // Uses the decimal reading of the first box. Any shift of one to three places against the
    // result counts.
    if (!typed.number || placesMoved(*typed.number, question.result) == 0)
        return {};
    switch (question.family) {
    case Family::DecimalMultiplication:
        return QStringLiteral("小数点的位置不对：因数里一共有几位小数，积就有几位小数");
    case Family::DecimalDivision:
        return QStringLiteral("小数点的位置不对：商的小数点要和被除数的小数点对齐");
    // Addition and subtraction of decimals fall here.
    default:
        return QStringLiteral("小数点的位置不对：小数点要对齐再算");
    }
}

// ---- Units of time and money ------------------------------------------------------

struct UnitPair {
    // The name of the larger unit, which pairOf matches against.
    const char* larger;
    const char* smaller;
    // How many of the smaller unit make one of the larger.
    int base;
    // The conversion rule quoted in hints.
    const char* rule;
};

const UnitPair unitPairs[] = {
    {"小时", "分", 60, "1小时=60分"},
    {"分", "秒", 60, "1分=60秒"},
    {"元", "角", 10, "1元=10角"},
};

// Returns null when no pair has this larger unit.
const UnitPair* pairOf(const QString& larger)
{
    for (const UnitPair& pair : unitPairs)
        if (larger == QString::fromUtf8(pair.larger))
            return &pair;
    return nullptr;
}

QString rule(const UnitPair& pair)
{
    return QString::fromUtf8(pair.rule);
}

// The base a child took for the pair's: 100, the base of the digits.
constexpr int digitsBase = 100;

// Hours and minutes (minutes and seconds, yuan and jiao) into the smaller unit:
// "2小时15分=（ ）分" answered 215.
QString conversionIntoSmallerUnit(const Question& question, const Typed& typed)
{
    if (question.units.size() != 1 || !typed.first)
        return {};
    // The units shown, largest first, end in the answer's unit.
    const QString unit = question.units.front();
    // Two operands: one amount in two units. The pair is the one whose smaller unit is the
    // answer's unit, and each smaller unit appears in only one pair.
    if (question.operands.size() == 2) {
        const UnitPair* pair = nullptr;
        for (const UnitPair& candidate : unitPairs)
            if (unit == QString::fromUtf8(candidate.smaller))
                pair = &candidate;
        // 2小时15分 typed 215 (2 × 100 + 15) gives "1小时=60分，不是100分".
        if (pair && *typed.first == whole(question, 0) * digitsBase + whole(question, 1))
            return QStringLiteral("%1，不是%2").arg(rule(*pair), QString::number(digitsBase) + QString::fromUtf8(pair->smaller));
        return {};
    }
    // Three operands: hours, minutes and seconds asked in seconds.
    if (question.operands.size() == 3 && unit == u"秒") {
        const long long h = whole(question, 0), m = whole(question, 1), s = whole(question, 2);
        // An hour may be taken as 60 × 60, 100 × 60 or 100 × 100 seconds, a minute as 60 or 100.
        for (const int secondsPerHour : {3600, 60 * digitsBase, digitsBase * digitsBase})
            for (const int secondsPerMinute : {60, digitsBase}) {
                // The one right combination, 3600 and 60, is skipped. For 1小时2分3秒, typed 6123 (1 ×
                // 6000 + 2 × 60 + 3) names only the hour rule.
                if ((secondsPerHour == 3600 && secondsPerMinute == 60)
                    || *typed.first != h * secondsPerHour + m * secondsPerMinute + s)
                    continue;
                QStringList rules;
                if (secondsPerHour != 3600)
                    rules << rule(unitPairs[0]);
                // An hour taken as 100 × 100 seconds also means a minute was taken as 100 seconds,
                // so the minute rule is quoted as well, whatever secondsPerMinute is.
                if (secondsPerMinute != 60 || secondsPerHour == digitsBase * digitsBase)
                    rules << rule(unitPairs[1]);
                return rules.join(u'，');
            }
    }
    return {};
}

// An amount of the smaller unit taken apart by 100: "135分=（1）小时（35）分".
QString conversionIntoTwoUnits(const Question& question, const Typed& typed)
{
    // The first unit is the larger one. Units with no known pair give no hint.
    const UnitPair* pair = question.units.size() == 2 ? pairOf(question.units.front()) : nullptr;
    if (!pair || question.operands.size() != 1)
        return {};
    const long long amount = whole(question, 0);
    // For 135分, the boxes 1 and 35 split the amount by 100. The right split is 2小时15分.
    return typedPair(typed, amount / digitsBase, amount % digitsBase) ? rule(*pair) : QString();
}

// Durations and amounts in two units, worked as if the smaller unit went 100
// to the larger, or left over the base: "2小时50分 + 1小时30分 = 3小时80分".
QString arithmeticInTwoUnits(const Question& question, const Typed& typed)
{
    const UnitPair* pair = question.units.size() == 2 ? pairOf(question.units.front()) : nullptr;
    if (!pair || !typed.first || !typed.second)
        return {};
    // The real base of the pair, 60 or 10, used to decide whether a carry or a borrow was needed.
    const long long base = pair->base;
    const std::size_t count = question.operands.size();
    // Operands are read as larger and smaller parts in order. A missing operand reads as 0.
    const long long x = whole(question, 0), y = whole(question, 1), z = whole(question, 2);
    // The amounts as a child wrote them together: 2小时50分 as 250.
    auto together = [](long long larger, long long smaller) { return larger * digitsBase + smaller; };
    auto apart = [&](long long digits) { return typedPair(typed, digits / digitsBase, digits % digitsBase); };
    const QString carried = QStringLiteral("满%1%2要进1%3（%4）").arg(base).arg(QString::fromUtf8(pair->smaller),
                                                                      QString::fromUtf8(pair->larger), rule(*pair));
    const QString borrowed = QStringLiteral("借1%1是%2%3（%4）").arg(QString::fromUtf8(pair->larger)).arg(base).arg(
        QString::fromUtf8(pair->smaller), rule(*pair));
    switch (question.operation) {
    case u'+':
        if (count == 4) {
            const long long w = whole(question, 3);
            // Only checked when the smaller parts reach the base. Both wrong workings then give
            // the same pair here: for 2小时50分 + 1小时30分, that is 3 and 80.
            if (y + w >= base && (typedPair(typed, x + z, y + w) || apart(together(x, y) + together(z, w))))
                return carried;
        }
        break;
    case u'-': {
        // 5小时10分 − 2小时40分; 10元 − 3元5角 shows no smaller unit in the first amount.
        const long long firstSmaller = count == 4 ? y : 0;
        const long long secondLarger = count == 4 ? z : y;
        const long long secondSmaller = count == 4 ? whole(question, 3) : z;
        // Only checked when the smaller part cannot be taken away. 5小时10分 − 2小时40分 typed 3小时30分
        // (reversed) or 2小时70分 (510 − 240) gets the borrow hint.
        if (firstSmaller < secondSmaller
            && (typedPair(typed, x - secondLarger, secondSmaller - firstSmaller)
                || apart(together(x, firstSmaller) - together(secondLarger, secondSmaller))))
            return borrowed;
        break;
    }
    case u'×':
        // Multiplication: the amount is x and y, times z. For 1小时20分 × 3, typed 3小时60分 gets the
        // carry hint.
        if (count == 3 && y * z >= base && (typedPair(typed, x * z, y * z) || apart(together(x, y) * z)))
            return carried;
        break;
    case u'÷':
        // 3小时20分 ÷ 2 worked as 320 ÷ 2 = 160 gives 1小时60分, while the right answer is 1小时40分. Only
        // exact divisions of the hundreds form are tried.
        if (count == 3 && z > 0 && together(x, y) % z == 0 && apart(together(x, y) / z))
            return rule(*pair);
        break;
    default:
        break;
    }
    return {};
}

// From one time of day to another, counted as if an hour had 100 minutes.
QString intervalInHundreds(const Question& question, const Typed& typed)
{
    if (question.operands.size() != 4 || !typed.first || !question.result.isWhole())
        return {};
    // Times of day written as digits: 8:50 becomes 850.
    const long long from = whole(question, 0) * digitsBase + whole(question, 1);
    const long long to = whole(question, 2) * digitsBase + whole(question, 3);
    const long long minutes = question.result.numerator();
    // The right duration written as hours then minutes in digits. 90 minutes becomes 130.
    const long long hoursAndMinutesAsDigits = minutes / 60 * digitsBase + minutes % 60;
    // An end time not after the start is taken to be on the next day, which adds 2400.
    const bool nextDay = to <= from;
    const long long inHundreds = (nextDay ? 24 * digitsBase : 0) + to - from;
    // From 8:50 to 10:20, typed 170 (1020 − 850) or 130 both get "经过了1小时30分".
    if (*typed.first == inHundreds || *typed.first == hoursAndMinutesAsDigits)
        return QStringLiteral("经过了%1小时%2分，1小时=60分，要化成分").arg(minutes / 60).arg(minutes % 60);
    return {};
}

// ---- Fractions ----------------------------------------------------------------

// The two fractions of the question and the fraction typed (not reduced).
std::optional<std::pair<ExactNumber, ExactNumber>> twoFractions(const Question& question)
{
    if (question.operands.size() != 2)
        return std::nullopt;
    return std::pair{question.operands[0], question.operands[1]};
}

bool typedFractionIs(const Typed& typed, long long numerator, long long denominator)
{
    // The numerator is in the first box and the denominator in the second. An empty second box
    // reads as a whole number over 1. A second box that does not read as a whole number gives 0
    // and fails.
    if (denominator <= 0 || numerator <= 0 || !typed.first)
        return false;
    const long long below = typed.boxes.value(1).isEmpty() ? 1 : typed.second.value_or(0);
    if (below == 0)
        return false;
    // Accepts the exact pair or any fraction that ExactNumber compares equal to it.
    return (*typed.first == numerator && below == denominator)
        || ExactNumber(*typed.first, below) == ExactNumber(numerator, denominator);
}

QString numeratorsAndDenominatorsAdded(const Question& question, const Typed& typed)
{
    const auto fractions = twoFractions(question);
    if (!fractions)
        return {};
    const auto [first, second] = *fractions;
    // For subtraction, both parts are taken away. 3/4 − 1/2 gives 2/2, and 1/3 + 1/4 typed 2/7
    // matches for addition.
    const long long sign = question.family == Family::FractionAddition ? 1 : -1;
    if (!typedFractionIs(typed, first.numerator() + sign * second.numerator(),
                         first.denominator() + sign * second.denominator()))
        return {};
    const QString operation = question.family == Family::FractionAddition ? QStringLiteral("加") : QStringLiteral("减");
    // The hint depends on whether the denominators were already equal.
    return first.denominator() == second.denominator()
        ? QStringLiteral("分母相同，分母不变，只把分子相%1（不用通分）").arg(operation)
        : QStringLiteral("分母不同，要先通分，再把分子相%1").arg(operation);
}

QString divisorNotTurnedOver(const Question& question, const Typed& typed)
{
    const auto fractions = twoFractions(question);
    if (!fractions)
        return {};
    const ExactNumber product = fractions->first * fractions->second;
    // For 2/3 ÷ 4/5, typed 8/15 matches. It is skipped when multiplying happens to give the right
    // quotient.
    if (product == question.result || !typedFractionIs(typed, product.numerator(), product.denominator()))
        return {};
    return QStringLiteral("除以一个分数，等于乘它的倒数");
}

// ---- Divisors and multiples ------------------------------------------------------

QString otherOfDivisorAndMultiple(const Question& question, const Typed& typed)
{
    if (!operandsAreWhole(question, 2) || !typed.first)
        return {};
    const long long a = whole(question, 0);
    const long long b = whole(question, 1);
    if (a <= 0 || b <= 0)
        return {};
    const long long divisor = std::gcd(a, b);
    const long long multiple = std::lcm(a, b);
    // Equal numbers have equal divisor and multiple, so swapping them cannot be told apart.
    if (divisor == multiple)
        return {};
    const long long answer = *typed.first;
    // For 4 and 6, the divisor is 2 and the multiple is 12. Typed 12 for the divisor, 2 for the
    // multiple, or 24 (4 × 6) for the multiple each gets a hint.
    if (question.family == Family::GreatestCommonDivisor && answer == multiple)
        return QStringLiteral("%1是最小公倍数，这道题问的是最大公因数").arg(answer);
    if (question.family == Family::LeastCommonMultiple) {
        if (answer == divisor)
            return QStringLiteral("%1是最大公因数，这道题问的是最小公倍数").arg(answer);
        if (answer == a * b)
            return QStringLiteral("%1×%2是它们的公倍数，但不是最小公倍数").arg(a).arg(b);
    }
    return {};
}

// ---- Reading and writing numbers --------------------------------------------------

QString zerosInWords(const Question& question, const Typed& typed)
{
    const QString key = question.keys.value(0);
    const QString answer = typed.boxes.value(0);
    // Matches only when the words differ from the first key in nothing but 零. 三千五 against 三千零五 has
    // fewer 零, so it gets the first hint.
    if (answer.isEmpty() || answer == key || QString(answer).remove(u'零') != QString(key).remove(u'零'))
        return {};
    return answer.count(u'零') < key.count(u'零') ? QStringLiteral("中间有0的地方要读一个“零”")
                                                    : QStringLiteral("末尾的0不读，中间连着几个0也只读一个“零”");
}

QString zerosInDigits(const Question& question, const Typed& typed)
{
    const QString key = question.keys.value(0);
    const QString answer = typed.boxes.value(0);
    // Matches only when the digits differ from the key in nothing but 0. For a key of 3005, typed
    // 305 is shorter and gets the placeholder hint.
    if (!typed.first || answer == key || QString(answer).remove(u'0') != QString(key).remove(u'0'))
        return {};
    return answer.size() < key.size() ? QStringLiteral("哪一位上一个计数单位也没有，就写0占位（读作“零”）")
                                      : QStringLiteral("0多写了：读数里的一个“零”只占没有数的那几位");
}

// ---- Equations ------------------------------------------------------------------

// x + a = b answered b + a: a number moved to the other side with the sign it had.
QString inverseTheWrongWay(const Question& question, const Typed& typed)
{
    if (!typed.number || question.operands.size() < 2)
        return {};
    // Every value a wrong inverse step could give is collected, and the typed answer is looked for
    // among them.
    const ExactNumber answer = *typed.number;
    std::vector<ExactNumber> wrong;
    auto combine = [&](ExactNumber p, ExactNumber q) {
        wrong.push_back(p + q);
        wrong.push_back(p - q);
        wrong.push_back(p * q);
        if (q != ExactNumber(0))
            wrong.push_back(p / q);
    };
    // The last operand is the right-hand side. For x + 5 = 12, the candidates include 12 + 5 = 17.
    const std::size_t count = question.operands.size();
    const ExactNumber last = question.operands[count - 1];
    if (count == 2) {
        combine(last, question.operands[0]);
        combine(question.operands[0], last);
    } else if (count == 3) {
        // ax ± b = c: the first step undone the wrong way, the second right or wrong.
        const ExactNumber a = question.operands[0], b = question.operands[1];
        // For 2x + 3 = 11, this tries (11 ± 3) × 2 and (11 ± 3) ÷ 2. The right one, 4, is dropped
        // at the check below.
        for (const ExactNumber& step : {last + b, last - b}) {
            wrong.push_back(step * a);
            if (a != ExactNumber(0))
                wrong.push_back(step / a);
        }
    }
    // A right answer is never explained as a mistake.
    if (answer == question.result || std::find(wrong.begin(), wrong.end(), answer) == wrong.end())
        return {};
    return QStringLiteral("用等式的性质：方程两边同时做相反的运算，加变减、减变加、乘变除、除变乘");
}

// ---- The table ------------------------------------------------------------------

struct KnownError {
    // The question families this explainer is tried for.
    std::vector<Family> families;
    // Returns an empty string when the typed answer is not the result of this mistake.
    QString (*explain)(const Question&, const Typed&);
};

const std::vector<KnownError>& knownErrors()
{
    using enum Family;
    // Built once. The order matters because the first non-empty hint wins: a whole-number addition
    // is checked for a forgotten carry before a place-value slip.
    static const std::vector<KnownError> table = {
        // family                                   the error that gives the typed answer
        {{WholeAddition},                            carryForgotten},
        {{WholeSubtraction},                         borrowMishandled},
        {{WholeMultiplication, WholeDivision},       timesTableNeighbour},
        {{WholeAddition, WholeSubtraction, WholeMultiplication, WholeDivision}, wholePlaceValue},
        {{DecimalAddition, DecimalSubtraction, DecimalMultiplication, DecimalDivision}, decimalPoint},
        {{TimeConversion, MoneyConversion},          conversionIntoSmallerUnit},
        {{TimeConversion, MoneyConversion},          conversionIntoTwoUnits},
        {{TimeArithmetic, MoneyArithmetic},          arithmeticInTwoUnits},
        {{TimeInterval},                             intervalInHundreds},
        {{FractionAddition, FractionSubtraction},    numeratorsAndDenominatorsAdded},
        {{FractionDivision},                         divisorNotTurnedOver},
        {{GreatestCommonDivisor, LeastCommonMultiple}, otherOfDivisorAndMultiple},
        {{ReadingNumbers},                           zerosInWords},
        {{WritingNumbers},                           zerosInDigits},
        {{Equation},                                 inverseTheWrongWay},
    };
    return table;
}

} // namespace

// Returns an empty string for families with no entry and for answers no explainer reproduces.
QString likelyCause(const Question& question, const QStringList& typed)
{
    const Typed read = readTyped(typed);
    for (const KnownError& error : knownErrors()) {
        if (std::find(error.families.begin(), error.families.end(), question.family) == error.families.end())
            continue;
        if (QString cause = error.explain(question, read); !cause.isEmpty())
            return cause;
    }
    return {};
}
