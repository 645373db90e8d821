// The decimal types of the 小数运算 tab: ten questions on page 4, with
// operands of one decimal place.

#include "decimal_keys.h"
#include "generator_tables.h"
#include "number_text.h"
#include "question_page.h"
#include "random_source.h"
#include "written_arithmetic.h"

#include <limits>

namespace {

// Divide draws the divisor a and the quotient b and shows a × b ÷ a, so it
// always comes out exactly. SubtractFromSum draws a and b like an addition and
// shows (a + b) − b. DivideInTheTimesTable draws two numbers of the times
// table, the divisor a and the quotient b, as whole numbers, then which of
// them is in tenths: the quotient (5.6 ÷ 8 = 0.7), the divisor (4.2 ÷ 0.6 = 7)
// or both (0.42 ÷ 0.6 = 0.7); without the points it is the times table.
enum class Operation { Add, Subtract, SubtractFromSum, Multiply, Divide, DivideInTheTimesTable };

// D(n, m), DrawOneDecimal: a one-decimal number from m.0 to (m + n).0.
// DivideInTheTimesTable reads it as Int(Rnd × n) + m.
struct Draw {
    int n;
    int m;
};

// Both ends included: the range of the number the two draws make (the sum,
// the product; the minuend of a subtraction; the dividend).
struct Made {
    long long least = 0;
    long long most = std::numeric_limits<long long>::max() / 100; // in hundredths, still a long long
};

// How many digits the two numbers shown have before the point (the dividend
// and the divisor of a division), as the name says; 0: the name says nothing.
struct Digits {
    int left = 0;
    int right = 0;
};

// Carrying in an addition, borrowing in a subtraction, in any column.
enum class Carrying { Any, None, AtLeastOnce };

// One exercise type: a is drawn first, then b, and both again, with the
// redraw rules where a row gives them, while the number they make lies
// outside `made`, a number shown has other digits than the name says, or the
// carrying is not the row's. A difference never goes below 0.
struct DecimalType {
    TypeFacts facts;
    const char* caption; // asName: the name itself
    Operation operation;
    Draw a;
    Draw b;
    Made made{};
    Digits digits{};
    Carrying carrying = Carrying::Any;
    Draw redrawA{}; // {0, 0}: as the first draw
    Draw redrawB{};
};

constexpr const char* asName = nullptr;

using enum Operation;
using enum Carrying;

// （容易） and （较难） differ as the textbook's questions without and with
// carrying (借位 in a subtraction) do: （容易） never carries, in the tenths
// or the ones, （较难） does at least once. Digit counts count the digits
// before the point, as on the whole-number tab. Every question has a decimal,
// shown or for its answer (a draw may come out whole: 8.0 + 6.0 reads "8 + 6",
// a whole-number question), and every page ten different
// questions, no filler (see isFiller) and no answer more than three times
// (question_page.h).
const DecimalType types[] = {
    // facts                                                                 caption                       operation              a             b             made           digits  carrying     redraw a, b where they differ
    {{"a1", "10以内加法",              "三年级下", 5,  0},                   "10以内加法",                 Add,                   {10, 1},      {10, 1},      {0, 10}},
    {{"a1", "20以内加法",              "三年级下", 6,  0},                   "小数20以内加法",             Add,                   {11, 10},     {20, 1},      {0, 20}},
    {{"a1", "50以内加法",              "三年级下", 8,  0},                   "小数50以内加法",             Add,                   {31, 20},     {50, 1},      {0, 50}},
    // A redrawn a starts at 50.0, no longer at 40.0.
    {{"a1", "100以内加法",             "三年级下", 10, 0},                   "小数100以内加法",            Add,                   {61, 40},     {100, 1},     {0, 100},      {},     Any,         {51, 50}},
    {{"a1", "500以内加法",             "四年级下", 14, 0},                   "小数500以内加法",            Add,                   {401, 100},   {500, 1},     {0, 500}},
    // A redrawn b reaches only 101.0, no longer 1001.0.
    {{"a1", "1000以内加法",            "四年级下", 18, 0},                   "小数1000以内加法",           Add,                   {501, 500},   {1000, 1},    {0, 1000},     {},     Any,         {},           {100, 1}},
    {{"a1", "5000以内加法",            "四年级下", 22, 0},                   "小数5000以内加法",           Add,                   {4001, 1000}, {5000, 1},    {0, 5000}},
    {{"a1", "一位数加一位数",          "三年级下", 5,  0},                   "小数一位数加一位数",         Add,                   {9, 1},       {9, 1},       {},            {1, 1}},
    {{"a1", "两位数加一位数（容易）",  "三年级下", 6,  0},                   "小数两位数加一位数（容易）", Add,                   {41, 10},     {9, 1},       {},            {2, 1}, None},
    {{"a1", "两位数加一位数（较难）",  "三年级下", 8,  1},                   "小数两位数加一位数（较难）", Add,                   {50, 50},     {9, 1},       {},            {2, 1}, AtLeastOnce},
    {{"a1", "两位数加两位数（容易）",  "三年级下", 8,  0},                   "小数两位数加两位数（容易）", Add,                   {41, 10},     {41, 10},     {},            {2, 2}, None},
    {{"a1", "两位数加两位数（较难）",  "三年级下", 10, 1},                   "小数两位数加两位数（较难）", Add,                   {50, 50},     {80, 20},     {},            {2, 2}, AtLeastOnce},
    {{"a1", "三位数加两位数",          "四年级下", 14, 0},                   "小数三位数加两位数",         Add,                   {900, 100},   {90, 10},     {},            {3, 2}},
    {{"a1", "三位数加三位数",          "四年级下", 18, 0},                   "小数三位数加三位数",         Add,                   {900, 100},   {900, 100},   {},            {3, 3}},
    {{"a1", "四位数加四位数",          "四年级下", 24, 0},                   "小数四位数加四位数",         Add,                   {9000, 1000}, {9000, 1000}, {},            {4, 4}},

    // 10以内减法 takes back a sum of 10以内加法; the others show a − b, equal operands allowed.
    {{"b1", "10以内减法",              "三年级下", 5,  0},                   asName,                       SubtractFromSum,       {10, 1},      {10, 1},      {0, 10}},
    {{"b1", "20以内减法",              "三年级下", 7,  0},                   asName,                       Subtract,              {10, 10},     {19, 1}},
    {{"b1", "50以内减法",              "三年级下", 10, 0},                   asName,                       Subtract,              {40, 10},     {49, 1}},
    {{"b1", "100以内减法",             "三年级下", 12, 0},                   asName,                       Subtract,              {50, 50},     {99, 1}},
    {{"b1", "500以内减法",             "四年级下", 16, 0},                   asName,                       Subtract,              {400, 100},   {499, 1}},
    {{"b1", "1000以内减法",            "四年级下", 20, 0},                   asName,                       Subtract,              {500, 500},   {999, 1}},
    {{"b1", "5000以内减法",            "四年级下", 25, 0},                   asName,                       Subtract,              {4000, 1000}, {4999, 1}},
    {{"b1", "一位数减一位数",          "三年级下", 5,  0},                   asName,                       Subtract,              {9, 1},       {9, 1},       {},            {1, 1}},
    {{"b1", "两位数减一位数（容易）",  "三年级下", 7,  0},                   asName,                       Subtract,              {41, 10},     {9, 1},       {},            {2, 1}, None},
    {{"b1", "两位数减一位数（较难）",  "三年级下", 10, 1},                   asName,                       Subtract,              {50, 50},     {9, 1},       {},            {2, 1}, AtLeastOnce},
    {{"b1", "两位数减两位数（容易）",  "三年级下", 10, 0},                   asName,                       Subtract,              {40, 10},     {41, 10},     {},            {2, 2}, None},
    {{"b1", "两位数减两位数（较难）",  "三年级下", 12, 1},                   asName,                       Subtract,              {50, 50},     {90, 10},     {},            {2, 2}, AtLeastOnce},
    {{"b1", "三位数减两位数",          "四年级下", 16, 0},                   asName,                       Subtract,              {900, 100},   {90, 10},     {},            {3, 2}},
    {{"b1", "三位数减三位数",          "四年级下", 20, 0},                   asName,                       Subtract,              {900, 100},   {900, 100},   {},            {3, 3}},
    {{"b1", "四位数减四位数",          "四年级下", 26, 0},                   asName,                       Subtract,              {9000, 1000}, {9000, 1000}, {},            {4, 4}},

    {{"c1", "一位数乘法",              "五年级上", 6,  0},                   asName,                       Multiply,              {9, 1},       {9, 1},       {},            {1, 1}},
    {{"c1", "100内两位数乘一位数",     "五年级上", 10, 0},                   asName,                       Multiply,              {90, 10},     {9, 1},       {0, 100},      {2, 1}},
    // Where the first factor starts as D(50, 50), every redraw draws it from 10.0 on.
    {{"c1", "250内两位数乘一位数",     "五年级上", 12, 0},                   asName,                       Multiply,              {50, 50},     {9, 1},       {0, 250},      {2, 1}, Any,         {90, 10}},
    {{"c1", "250内两位数乘两位数",     "五年级上", 30, 0},                   asName,                       Multiply,              {50, 50},     {90, 10},     {0, 250},      {2, 2}, Any,         {90, 10}},
    {{"c1", "500内两位数乘一位数",     "五年级上", 14, 0},                   asName,                       Multiply,              {50, 50},     {9, 1},       {0, 500},      {2, 1}, Any,         {90, 10}},
    {{"c1", "500内两位数乘两位数",     "五年级上", 35, 0},                   asName,                       Multiply,              {50, 50},     {90, 10},     {0, 500},      {2, 2}, Any,         {90, 10}},
    // At most 99.9 × 9.9: within 1000 without a bound of its own.
    {{"c1", "1000内两位数乘一位数",    "五年级上", 16, 0},                   asName,                       Multiply,              {50, 50},     {9, 1},       {},            {2, 1}},
    {{"c1", "1000内两位数乘两位数",    "五年级上", 40, 0},                   asName,                       Multiply,              {50, 50},     {90, 10},     {0, 1000},     {2, 2}, Any,         {90, 10}},
    {{"c1", "5000内两位数乘两位数",    "五年级上", 45, 0},                   asName,                       Multiply,              {50, 50},     {50, 50},     {0, 5000},     {2, 2}},
    {{"c1", "5000内三位数乘两位数",    "五年级上", 55, 0},                   asName,                       Multiply,              {900, 100},   {90, 10},     {0, 5000},     {3, 2}},
    {{"c1", "5000内三位数乘一位数",    "五年级上", 25, 0},                   asName,                       Multiply,              {900, 100},   {9, 1},       {0, 5000},     {3, 1}},
    {{"c1", "10000内两位数乘两位数",   "五年级上", 45, 0},                   asName,                       Multiply,              {90, 10},     {90, 10},     {0, 10000},    {2, 2}},
    {{"c1", "10000内三位数乘两位数",   "五年级上", 55, 0},                   asName,                       Multiply,              {900, 100},   {90, 10},     {0, 10000},    {3, 2}},
    {{"c1", "10000以上三位数乘两位数", "五年级上", 60, 0},                   asName,                       Multiply,              {900, 100},   {50, 50},     {10000},       {3, 2}},
    // 五年级上 multiplies by a factor of two digits at most; a third is the same
    // method once more, practised the half-year after.
    {{"c1", "10000以上三位数乘三位数", "五年级下", 80, 0},                   asName,                       Multiply,              {900, 100},   {900, 100},   {10000},       {3, 3}},

    //                                                                                                                            divisor       quotient      dividend       dividend, divisor
    {{"d1", "直用乘法口诀除法",        "五年级上", 6,  0},                   asName,                       DivideInTheTimesTable, {8, 2},       {8, 2}},
    {{"d1", "两位数除以一位数",        "五年级上", 12, 0, "两位数除一位数"}, asName,                       Divide,                {6, 5},       {9, 1},       {},            {2, 1}},
    {{"d1", "三位数除以一位数",        "五年级上", 20, 0, "三位数除一位数"}, asName,                       Divide,                {8, 2},       {50, 50},     {},            {3, 1}},
    {{"d1", "四位数除以一位数",        "五年级上", 25, 0, "四位数除一位数"}, asName,                       Divide,                {8, 2},       {500, 500},   {},            {4, 1}},
    {{"d1", "两位数除以两位数",        "五年级上", 15, 0, "两位数除两位数"}, asName,                       Divide,                {40, 10},     {8, 1},       {},            {2, 2}},
    {{"d1", "三位数除以两位数",        "五年级上", 30, 0, "三位数除两位数"}, asName,                       Divide,                {50, 50},     {8, 2},       {},            {3, 2}},
    {{"d1", "四位数除以两位数",        "五年级上", 40, 0, "四位数除两位数"}, asName,                       Divide,                {65, 35},     {65, 35},     {},            {4, 2}},
    // 五年级上 divides numbers of four digits at most by divisors of two: five-
    // and six-digit dividends and three-digit divisors follow the half-year after.
    {{"d1", "五位数除以两位数",        "五年级下", 50, 0, "五位数除两位数"}, asName,                       Divide,                {80, 20},     {500, 500},   {},            {5, 2}},
    {{"d1", "三位数除以三位数",        "五年级下", 30, 0, "三位数除三位数"}, asName,                       Divide,                {201, 100},   {3, 1},       {},            {3, 3}},
    {{"d1", "四位数除以三位数",        "五年级下", 45, 0, "四位数除三位数"}, asName,                       Divide,                {101, 100},   {40, 10},     {},            {4, 3}},
    {{"d1", "五位数除以三位数",        "五年级下", 55, 0, "五位数除三位数"}, asName,                       Divide,                {600, 400},   {75, 25},     {},            {5, 3}},
    {{"d1", "六位数除以三位数",        "五年级下", 65, 0, "六位数除三位数"}, asName,                       Divide,                {500, 500},   {800, 200},   {},            {6, 3}},
};

// The arithmetic is done on whole numbers of hundredths, so that no bound,
// digit or key is ever off by a binary rounding: one-decimal operands are
// exact in tenths, their products in hundredths.
using Hundredths = long long;

struct DrawnQuestion {
    Hundredths left;   // the numbers shown, in their order
    Hundredths right;
    char16_t sign;
    Hundredths answer;
    bool filler;

    bool operator==(const DrawnQuestion&) const = default;
};

Hundredths drawOperand(RandomSource& random, Draw rule)
{
    // The drawn text has exactly one decimal: without its point it counts tenths.
    return DrawOneDecimal(random, rule.n, rule.m).remove(u'.').toLongLong() * 10;
}

Hundredths product(Hundredths a, Hundredths b)
{
    return a * b / 100;
}

int digitsBeforePoint(Hundredths value)
{
    return int(QString::number(value / 100).size());
}

bool isPowerOfTen(Hundredths value)
{
    Hundredths power = 100;
    while (power < value)
        power *= 10;
    return power == value;
}

// A question that asks nothing: taking away everything, a factor (for
// division the divisor or the quotient) of 1, 10, 100 …
bool isFiller(Operation operation, Hundredths a, Hundredths b)
{
    switch (operation) {
    case Subtract:
        return a == b;
    case Multiply:
    case Divide:
        return isPowerOfTen(a) || isPowerOfTen(b);
    case Add:
    case SubtractFromSum:
    case DivideInTheTimesTable:
        break;
    }
    return false;
}

DrawnQuestion questionOf(Operation operation, Hundredths a, Hundredths b)
{
    const bool filler = isFiller(operation, a, b);
    switch (operation) {
    case Add:
        return {a, b, u'+', a + b, filler};
    case Subtract:
        return {a, b, u'-', a - b, filler};
    case SubtractFromSum:
        return {a + b, b, u'-', a, filler};
    case Multiply:
        return {a, b, u'×', product(a, b), filler};
    case Divide:
    case DivideInTheTimesTable:
        return {product(a, b), a, u'÷', b, filler};
    }
    return {};
}

// The number the draws make, as `made` bounds it.
Hundredths numberMade(const DrawnQuestion& question)
{
    return question.sign == u'+' || question.sign == u'×' ? question.answer : question.left;
}

int columnsCarried(const DrawnQuestion& question)
{
    const Hundredths tenth = 10;
    if (question.sign == u'+')
        return carries(question.left / tenth, question.right / tenth);
    if (question.sign == u'-')
        return borrows(question.left / tenth, question.right / tenth);
    return 0;
}

bool fits(const DecimalType& type, const DrawnQuestion& question)
{
    const Hundredths made = numberMade(question);
    const int carried = columnsCarried(question);
    const bool carryingFits = type.carrying == Any || (type.carrying == None ? carried == 0 : carried > 0);
    auto digitsFit = [](int digits, Hundredths value) { return digits == 0 || digitsBeforePoint(value) == digits; };
    const bool hasADecimal = question.left % 100 != 0 || question.right % 100 != 0 || question.answer % 100 != 0;
    return hasADecimal && question.answer >= 0 && made >= type.made.least * 100 && made <= type.made.most * 100
        && digitsFit(type.digits.left, question.left) && digitsFit(type.digits.right, question.right) && carryingFits;
}

DrawnQuestion drawTimesTableQuestion(const DecimalType& type, RandomSource& random)
{
    const Hundredths divisor = draw(random, type.a.n, type.a.m) * 100;
    const Hundredths quotient = draw(random, type.b.n, type.b.m) * 100;
    enum PointIn { Quotient, Divisor, Both };
    const int pointIn = draw(random, 3);
    return questionOf(type.operation, pointIn == Quotient ? divisor : divisor / 10,
                      pointIn == Divisor ? quotient : quotient / 10);
}

DrawnQuestion drawQuestion(const DecimalType& type, RandomSource& random)
{
    if (type.operation == DivideInTheTimesTable)
        return drawTimesTableQuestion(type, random);
    // a is drawn before b: two draws as arguments of one call would come in
    // no fixed order.
    auto drawBoth = [&](Draw ruleA, Draw ruleB) {
        const Hundredths a = drawOperand(random, ruleA);
        const Hundredths b = drawOperand(random, ruleB);
        return questionOf(type.operation, a, b);
    };
    DrawnQuestion question = drawBoth(type.a, type.b);
    const Draw redrawA = type.redrawA.n > 0 ? type.redrawA : type.a;
    const Draw redrawB = type.redrawB.n > 0 ? type.redrawB : type.b;
    while (!fits(type, question))
        question = drawBoth(redrawA, redrawB);
    return question;
}

double valueOf(Hundredths value)
{
    return double(value) / 100;
}

Family familyOf(char16_t sign)
{
    switch (sign) {
    case u'+':
        return Family::DecimalAddition;
    case u'-':
        return Family::DecimalSubtraction;
    case u'×':
        return Family::DecimalMultiplication;
    default:
        return Family::DecimalDivision;
    }
}

// Any plain numeral of the answer's value is right: 3 or 3.0 for 3.
Question asQuestion(const DrawnQuestion& drawn)
{
    Question question;
    question.family = familyOf(drawn.sign);
    question.kind = AnswerKind::Decimal;
    question.operands = {ExactNumber(drawn.left, 100), ExactNumber(drawn.right, 100)};
    question.operation = drawn.sign;
    question.result = ExactNumber(drawn.answer, 100);
    question.pieces = QStringList{Str(valueOf(drawn.left)) + QChar(drawn.sign) + Str(valueOf(drawn.right)) + QStringLiteral("=（"),
                                  QStringLiteral("）")};
    question.keys = QStringList{decimalKey(valueOf(drawn.answer))};
    return question;
}

std::vector<Question> drawPage(const DecimalType& type, RandomSource& random)
{
    const auto drawn = drawQuestions<DrawnQuestion>([&](int) { return drawQuestion(type, random); }, asQuestion,
                                                   [](const DrawnQuestion& q) { return q.filler; });
    return asQuestions(drawn, asQuestion);
}

} // namespace

std::vector<ExerciseType> decimalTypes()
{
    return typesOfTable(3, types, [](const DecimalType& type) {
        return TypePage{4, QString::fromUtf8(type.caption ? type.caption : type.facts.name)};
    });
}
