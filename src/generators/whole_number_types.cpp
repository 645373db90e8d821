// The whole-number types of the 加减乘除 tab: ten questions on page 0.

#include "generator_tables.h"
#include "number_text.h"
#include "question_page.h"
#include "random_source.h"
#include "written_arithmetic.h"

#include <limits>

namespace {

enum class Operation { Add, Subtract, Multiply, Divide };

// Int(Rnd × n) + m: a whole number from m to m + n − 1.
struct Draw {
    int n;
    int m;
};

// Both ends included: the range of the number that the two draws make.
struct Made {
    long long least = 0;
    long long most = std::numeric_limits<long long>::max();
};

// Carrying in an addition, borrowing in a subtraction, counted in columns.
enum class Carrying { Any, None, AtLeastOnce };

// How a and b are drawn: a first, then b, and both again while the number
// they make (the sum, the difference, the product; for division the dividend)
// lies outside `made` (by default a difference never goes below 0) or their
// carrying is not the rule's, with the redraw rules where a row gives them.
struct Rule {
    Draw a;
    Draw b;
    Made made{};
    Carrying carrying = Carrying::Any;
    Draw redrawA{}; // {0, 0}: as the first draw
    Draw redrawB{};
};

// One exercise type. Division draws the divisor a and the quotient b and shows
// a × b ÷ a, so it always comes out exactly.
struct WholeNumberType {
    TypeFacts facts;
    Operation operation;
    Rule rule;
    const char* caption = nullptr; // when not the name followed by "   填空"
    const Rule* oddItems = nullptr; // items 1, 3, 5, 7 and 9 follow this rule instead
};

using enum Operation;
using enum Carrying;

// 进位加法, the grade-1 core of 20以内加法: two one-digit numbers with a sum
// above 10. Half of its page asks them; the other half adds to a number in the
// teens, as the first draws of its row do.
constexpr Rule oneDigitSumsAbove10{{8, 2}, {8, 2}, {11, 18}};

// 一年级下 and 二年级上 count within 100: no sum passes it there.
//
// The levels -简单 and -较难 differ as the textbook's 不进位 and 进位 (退位)
// questions do: -简单 never carries (in a subtraction, borrows), -较难 always
// does, in one column at least.
//
// The subtraction, multiplication and division types keep the words of their
// names: "X位数" is an operand of exactly X digits (a one-digit factor or
// divisor is 2..9: × 1 and ÷ 1 belong to the times table only); "N以内" bounds
// the operands and the result, "N内" the product, "N以上" is a product of at
// least N. Their draw ranges are the narrowest that still reach every such
// question, so that few draws are wasted.
//
// Every page shows ten different questions, no filler (see isFiller) but once
// at most on the types within 10 (fillersOf), and no answer more than three
// times (question_page.h).
const WholeNumberType types[] = {
    // facts                                                                operation  a             b             made               carrying     redraw a, b where they differ from a, b
    {{"a", "10以内加法",              "一年级上", 3,  0},                   Add,      {{10, 0},      {10, 0},      {0, 10}},                                                     "10以内加法    填空"},
    // A drawn 20 never survives the redraw, since b ≥ 1; a redrawn b has one value fewer.
    {{"a", "20以内加法",              "一年级上", 4,  0},                   Add,      {{11, 10},     {21, 1},      {0, 20},           Any,         {11, 10},     {20, 1}},     nullptr, &oneDigitSumsAbove10},
    {{"a", "50以内加法",              "二年级上", 6,  0},                   Add,      {{31, 20},     {31, 0},      {0, 50}}},
    {{"a", "100以内加法",             "二年级上", 8,  0},                   Add,      {{51, 50},     {51, 0},      {0, 100}}},
    {{"a", "1000以内加法",            "三年级上", 15, 0},                   Add,      {{501, 500},   {501, 0},     {0, 1000}}},
    {{"a", "5000以内加法",            "三年级上", 20, 0},                   Add,      {{4001, 1000}, {4001, 0},    {0, 5000}}},
    {{"a", "一位数加一位数",          "一年级上", 3,  0},                   Add,      {{10, 0},      {10, 0}}},
    {{"a", "两位数加一位数-简单",     "一年级下", 4,  0},                   Add,      {{41, 10},     {10, 0},      {},                None}},
    {{"a", "两位数加一位数-较难",     "一年级下", 5,  1},                   Add,      {{50, 50},     {10, 0},      {0, 100},          AtLeastOnce}},
    {{"a", "两位数加两位数-简单",     "二年级上", 6,  0},                   Add,      {{21, 10},     {21, 10},     {},                None}},
    {{"a", "两位数加两位数-较难",     "二年级上", 8,  1},                   Add,      {{80, 10},     {80, 10},     {0, 100},          AtLeastOnce}},
    {{"a", "三位数加两位数",          "三年级上", 12, 0},                   Add,      {{900, 100},   {90, 10}}},
    {{"a", "三位数加三位数",          "三年级上", 15, 0},                   Add,      {{900, 100},   {900, 100}}},
    {{"a", "四位数加四位数",          "三年级上", 20, 0},                   Add,      {{9000, 1000}, {9000, 1000}}},

    // Minuends are drawn like the first operand of the like-named addition, but
    // never 0: a subtrahend is at least 1, since taking nothing away teaches nothing.
    {{"b", "10以内减法",              "一年级上", 3,  0},                   Subtract, {{10, 1},      {10, 1}},                                                                 "10以内减法    填空"},
    {{"b", "20以内减法",              "一年级下", 4,  0},                   Subtract, {{11, 10},     {20, 1}}},
    {{"b", "50以内减法",              "二年级上", 7,  0},                   Subtract, {{31, 20},     {50, 1}}},
    {{"b", "100以内减法",             "二年级上", 9,  0},                   Subtract, {{51, 50},     {100, 1}}},
    {{"b", "1000以内减法",            "三年级上", 18, 0},                   Subtract, {{501, 500},   {1000, 1}}},
    {{"b", "5000以内减法",            "三年级上", 25, 0},                   Subtract, {{4001, 1000}, {5000, 1}}},
    {{"b", "一位数减一位数",          "一年级上", 3,  0},                   Subtract, {{9, 1},       {9, 1}}},
    {{"b", "两位数减一位数-简单",     "一年级下", 4,  0},                   Subtract, {{41, 10},     {9, 1},       {},                None}},
    {{"b", "两位数减一位数-较难",     "一年级下", 6,  1},                   Subtract, {{50, 50},     {9, 1},       {},                AtLeastOnce}},
    {{"b", "两位数减两位数-简单",     "二年级上", 6,  0},                   Subtract, {{21, 10},     {21, 10},     {},                None}},
    {{"b", "两位数减两位数-较难",     "二年级上", 9,  1},                   Subtract, {{50, 50},     {90, 10},     {},                AtLeastOnce}},
    {{"b", "三位数减两位数",          "三年级上", 14, 0},                   Subtract, {{900, 100},   {90, 10}}},
    {{"b", "三位数减三位数",          "三年级上", 18, 0},                   Subtract, {{900, 100},   {900, 100}}},
    {{"b", "四位数减四位数",          "三年级上", 25, 0},                   Subtract, {{9000, 1000}, {9000, 1000}}},

    // The times table, 1 included (as filler: once a page at most).
    {{"c", "一位数乘法",              "二年级上", 3,  0},                   Multiply, {{9, 1},       {9, 1}}},
    {{"c", "100内两位数乘一位数",     "三年级上", 6,  0},                   Multiply, {{41, 10},     {8, 2},       {0, 100}}},
    {{"c", "250内两位数乘一位数",     "三年级上", 8,  0},                   Multiply, {{90, 10},     {8, 2},       {0, 250}}},
    {{"c", "250内两位数乘两位数",     "三年级下", 20, 0},                   Multiply, {{16, 10},     {16, 10},     {0, 250}}},
    {{"c", "500内两位数乘一位数",     "三年级上", 10, 0},                   Multiply, {{90, 10},     {8, 2},       {0, 500}}},
    {{"c", "500内两位数乘两位数",     "三年级下", 25, 0},                   Multiply, {{41, 10},     {41, 10},     {0, 500}}},
    {{"c", "1000内两位数乘一位数",    "三年级上", 12, 0},                   Multiply, {{90, 10},     {8, 2},       {0, 1000}}},
    {{"c", "1000内两位数乘两位数",    "三年级下", 30, 0},                   Multiply, {{90, 10},     {90, 10},     {0, 1000}}},
    {{"c", "10000内两位数乘两位数",   "三年级下", 35, 0},                   Multiply, {{90, 10},     {90, 10},     {0, 10000}}},
    {{"c", "10000内三位数乘两位数",   "四年级上", 45, 0},                   Multiply, {{900, 100},   {90, 10},     {0, 10000}}},
    {{"c", "10000以上三位数乘两位数", "四年级上", 50, 0},                   Multiply, {{900, 100},   {90, 10},     {10000}}},
    // 人教版 stops at 三位数乘两位数 in 四年级上; a three-digit multiplier is
    // the same written method once more, practised the half-year after.
    {{"c", "10000以上三位数乘三位数", "四年级下", 70, 0},                   Multiply, {{900, 100},   {900, 100},   {10000}}},

    //                                                         divisor       quotient      dividend
    // The times table backwards, 1 included (as filler: once a page at most).
    {{"d", "直用乘法口诀除法",        "二年级下", 3,  0},                   Divide,   {{9, 1},       {9, 1}}},
    // 表内除法 (24 ÷ 3) belongs to 二年级下: here the quotient has two digits.
    {{"d", "两位数除以一位数",        "三年级下", 8,  0, "两位数除一位数"}, Divide,   {{8, 2},       {40, 10},     {10, 99}}},
    {{"d", "三位数除以一位数",        "三年级下", 15, 0, "三位数除一位数"}, Divide,   {{8, 2},       {488, 12},    {100, 999}}},
    {{"d", "四位数除以一位数",        "三年级下", 20, 0, "四位数除一位数"}, Divide,   {{8, 2},       {4888, 112},  {1000, 9999}}},
    // In 两位数除以两位数 and 三位数除以三位数 quotients start at 2: a number
    // divided by itself would be half of their questions.
    {{"d", "两位数除以两位数",        "四年级上", 10, 0, "两位数除两位数"}, Divide,   {{40, 10},     {8, 2},       {10, 99}}},
    {{"d", "三位数除以两位数",        "四年级上", 25, 0, "三位数除两位数"}, Divide,   {{90, 10},     {98, 2},      {100, 999}}},
    {{"d", "四位数除以两位数",        "四年级上", 35, 0, "四位数除两位数"}, Divide,   {{90, 10},     {989, 11},    {1000, 9999}}},
    {{"d", "五位数除以两位数",        "四年级上", 45, 0, "五位数除两位数"}, Divide,   {{90, 10},     {9898, 102},  {10000, 99999}}},
    // 人教版 stops at two-digit divisors in 四年级上; three-digit ones use the
    // same trial quotients, practised the half-year after.
    {{"d", "三位数除以三位数",        "四年级下", 25, 0, "三位数除三位数"}, Divide,   {{400, 100},   {8, 2},       {100, 999}}},
    {{"d", "四位数除以三位数",        "四年级下", 40, 0, "四位数除三位数"}, Divide,   {{900, 100},   {98, 2},      {1000, 9999}}},
    {{"d", "五位数除以三位数",        "四年级下", 50, 0, "五位数除三位数"}, Divide,   {{900, 100},   {989, 11},    {10000, 99999}}},
    {{"d", "六位数除以三位数",        "四年级下", 60, 0, "六位数除三位数"}, Divide,   {{900, 100},   {9899, 101},  {100000, 999999}}},
};

int drawFrom(RandomSource& random, Draw rule)
{
    return draw(random, rule.n, rule.m);
}

long long numberMade(Operation operation, long long a, long long b)
{
    switch (operation) {
    case Add:
        return a + b;
    case Subtract:
        return a - b;
    case Multiply:
    case Divide:
        return a * b;
    }
    return 0;
}

bool carriesAsTheRuleSays(Carrying carrying, Operation operation, long long a, long long b)
{
    const int columns = operation == Add ? carries(a, b) : operation == Subtract ? borrows(a, b) : 0;
    switch (carrying) {
    case Any:
        return true;
    case None:
        return columns == 0;
    case AtLeastOnce:
        return columns > 0;
    }
    return true;
}

bool fits(const Rule& rule, Operation operation, long long a, long long b)
{
    const long long made = numberMade(operation, a, b);
    return made >= rule.made.least && made <= rule.made.most && carriesAsTheRuleSays(rule.carrying, operation, a, b);
}

bool isPowerOfTen(long long n)
{
    long long power = 1;
    while (power < n)
        power *= 10;
    return power == n;
}

// A question that asks nothing: adding 0, taking away 0 or everything, a
// factor (for division the divisor or the quotient) of 1, 10, 100 …
bool isFiller(const Question& question)
{
    const long long a = question.operands[0].numerator();
    const long long b = question.operands[1].numerator();
    switch (question.family) {
    case Family::WholeAddition:
        return a == 0 || b == 0;
    case Family::WholeSubtraction:
        return b == 0 || a == b;
    case Family::WholeMultiplication:
        return isPowerOfTen(a) || isPowerOfTen(b);
    default: // a division: dividend ÷ divisor = quotient
        return isPowerOfTen(b) || isPowerOfTen(question.result.numerator());
    }
}

// 0 and 1 are taught with the numbers to 10 and the times table: there a page
// may ask 7 + 0 or 8 ÷ 1 once. On larger numbers 28 + 0 or 12 − 12 asks nothing.
Fillers fillersOf(const WholeNumberType& type)
{
    auto withinTen = [](Draw d) { return d.n + d.m - 1 <= 10; };
    return withinTen(type.rule.a) && withinTen(type.rule.b) ? Fillers::OneAtMost : Fillers::None;
}

Question drawQuestion(const WholeNumberType& type, int item, RandomSource& random)
{
    const Rule& rule = item % 2 == 1 && type.oddItems ? *type.oddItems : type.rule;
    long long a = drawFrom(random, rule.a);
    long long b = drawFrom(random, rule.b);
    const Draw redrawA = rule.redrawA.n > 0 ? rule.redrawA : rule.a;
    const Draw redrawB = rule.redrawB.n > 0 ? rule.redrawB : rule.b;
    while (!fits(rule, type.operation, a, b)) {
        a = drawFrom(random, redrawA);
        b = drawFrom(random, redrawB);
    }
    auto question = [](Family family, long long left, char16_t sign, long long right, long long answer) {
        Question drawn;
        drawn.family = family;
        drawn.kind = AnswerKind::Whole;
        drawn.operands = {left, right};
        drawn.operation = sign;
        drawn.result = answer;
        // Two blanks before the sign, one after it: the page has always read so.
        drawn.pieces = QStringList{Str(left) + QStringLiteral("  ") + QChar(sign) + u' ' + Str(right) + QStringLiteral(" = ("),
                                   QStringLiteral(")")};
        drawn.keys = QStringList{decimalText(answer)};
        return drawn;
    };
    switch (type.operation) {
    case Add:
        return question(Family::WholeAddition, a, u'+', b, a + b);
    case Subtract:
        return question(Family::WholeSubtraction, a, u'-', b, a - b);
    case Multiply:
        return question(Family::WholeMultiplication, a, u'×', b, a * b);
    case Divide:
        return question(Family::WholeDivision, a * b, u'÷', a, b);
    }
    return {};
}

QString pageCaption(const WholeNumberType& type)
{
    return type.caption ? QString::fromUtf8(type.caption) : QString::fromUtf8(type.facts.name) + QStringLiteral("   填空");
}

std::vector<Question> drawPage(const WholeNumberType& type, RandomSource& random)
{
    return drawQuestionPage([&](int item) { return drawQuestion(type, item, random); }, isFiller, fillersOf(type));
}

} // namespace

std::vector<ExerciseType> wholeNumberTypes()
{
    return typesOfTable(1, types, [](const WholeNumberType& type) { return TypePage{0, pageCaption(type)}; });
}
