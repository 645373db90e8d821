// The fraction types of the 比例与分数 tab on page 7. Each question is two
// fractions and an operator written over three rows (numerators, bars with the
// operator, denominators); the pupil types the result in lowest terms, its
// numerator over the result bar and its denominator under it.

#include "generator_tables.h"
#include "number_text.h"
#include "question_page.h"
#include "random_source.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <optional>

namespace {

enum class Operation { Add, Subtract, Multiply, Divide };

using enum Operation;

// Int(Rnd × n) + m: a whole number from m to m + n − 1.
struct Draw {
    int n;
    int m;
};

// One: unit fractions, 1 over the drawn denominator. Proper: any numerator
// below the denominator, drawn again until the fraction is in lowest terms.
enum class Numerators { One, Proper };

// What a question must be like, besides a positive result (a difference is
// drawn again until it is positive). A bound of 0 is no bound.
struct Rules {
    // A whole result is drawn again unless kept: a pupil would type 1 and leave
    // the lower box empty. An improper result always stays an improper fraction.
    bool keepsWholeResults = false;
    int commonDenominatorAtMost = 0;
    bool denominatorsDifferButShareAFactor = false;
    int denominatorProductAtMost = 0;
    // How many cross pairs of the product must cancel, at least: the first
    // numerator with the second denominator, the second numerator with the
    // first denominator (a quotient counts as the product by the reciprocal).
    int crossCancellations = 0;
    int resultDenominatorAtMost = 0;
};

// The six unit-fraction sums and differences the page was first made for keep
// every pair they draw, whole results included.
constexpr Rules firstScheme{.keepsWholeResults = true};
// Their hardest level: the common denominator a pupil of 五年级下 finds, 100 at most.
constexpr Rules unitFractionsToAHundred{.keepsWholeResults = true, .commonDenominatorAtMost = 100};

// How the first six types space their denominator row: the first denominator
// with or without its leading blank, then the blanks, then Str(b).
struct Spacing {
    bool blankBeforeFirst;
    int blanks;
};

// Draws are made for the first fraction, then the second, and both again while
// the question breaks a rule.
struct FractionType {
    TypeFacts facts;
    Operation operation;
    Numerators numerators;
    Draw first; // the first fraction's denominator
    Draw second;
    Rules rules{};
    std::optional<Spacing> denominatorRow{}; // none: in the columns of the numerator row
};

using enum Numerators;

// The levels grow with the denominators, and so with the common denominator
// the pupil finds, so that no level asks what another asks: with numerator 1,
// 简单 one-digit denominators, 中等 one of 10..25 at least, 较难 one of 26..50
// and one of 10..50 over a common denominator of at most 100 (1/30 + 1/20 =
// 1/12); 任意加减 2..9, then one of 10..24 and one of 2..9 over a common
// denominator of at most 60, then 10..60, different but with a common factor,
// over one of at most 120.
// 乘除 with numerator 1: both one-digit, one of 10..25 and one one-digit, both
// of 10..25. 乘除 with any numerator train cancelling first (先约分): one
// cross pair cancels at 中等 (a first denominator of 10..19, a second of one
// digit), both at 较难 (two of 10..40). No denominator is ever 1: 1/1 is a
// whole number, not a fraction to practise on. The rows stand in the order of
// the tree, which asks 分子为1除法（较难） before its easier levels.
const FractionType types[] = {
    // facts                                              operation numerators first     second    rules        denominator row
    {{"a1", "分子为1加法（简单）",    "五年级下", 15, 0}, Add,      One,       {8, 2},   {8, 2},   firstScheme, Spacing{true, 9}},
    {{"a1", "分子为1加法（中等）",    "五年级下", 20, 1}, Add,      One,       {16, 10}, {8, 2},   firstScheme, Spacing{false, 8}},
    {{"a1", "分子为1加法（较难）",    "五年级下", 25, 2}, Add,      One,       {25, 26}, {41, 10}, unitFractionsToAHundred, Spacing{false, 7}},
    {{"a1", "分子为1减法（简单）",    "五年级下", 15, 0}, Subtract, One,       {8, 2},   {8, 2},   firstScheme, Spacing{true, 9}},
    {{"a1", "分子为1减法（中等）",    "五年级下", 20, 1}, Subtract, One,       {16, 10}, {16, 10}, firstScheme, Spacing{false, 6}},
    {{"a1", "分子为1减法（较难）",    "五年级下", 25, 2}, Subtract, One,       {41, 10}, {25, 26}, unitFractionsToAHundred, Spacing{false, 7}},

    {{"a1", "分子为任意加法（简单）", "五年级下", 20, 0}, Add,      Proper,    {8, 2},   {8, 2}},
    {{"a1", "分子为任意加法（中等）", "五年级下", 25, 1}, Add,      Proper,    {15, 10}, {8, 2},   {.commonDenominatorAtMost = 60}},
    {{"a1", "分子为任意加法（较难）", "五年级下", 30, 2}, Add,      Proper,    {51, 10}, {51, 10}, {.commonDenominatorAtMost = 120, .denominatorsDifferButShareAFactor = true}},
    {{"a1", "分子为任意减法（简单）", "五年级下", 20, 0}, Subtract, Proper,    {8, 2},   {8, 2}},
    {{"a1", "分子为任意减法（中等）", "五年级下", 25, 1}, Subtract, Proper,    {15, 10}, {8, 2},   {.commonDenominatorAtMost = 60}},
    {{"a1", "分子为任意减法（较难）", "五年级下", 30, 2}, Subtract, Proper,    {51, 10}, {51, 10}, {.commonDenominatorAtMost = 120, .denominatorsDifferButShareAFactor = true}},

    {{"a1", "分子为1乘法（简单）",    "六年级上", 10, 0}, Multiply, One,       {8, 2},   {8, 2}},
    {{"a1", "分子为1乘法（中等）",    "六年级上", 12, 1}, Multiply, One,       {16, 10}, {8, 2}},
    {{"a1", "分子为1乘法（较难）",    "六年级上", 15, 2}, Multiply, One,       {16, 10}, {16, 10}, {.denominatorProductAtMost = 300}},
    {{"a1", "分子为1除法（较难）",    "六年级上", 18, 2}, Divide,   One,       {16, 10}, {16, 10}, {.denominatorProductAtMost = 300}},
    {{"a1", "分子为1除法（简单）",    "六年级上", 12, 0}, Divide,   One,       {8, 2},   {8, 2}},
    {{"a1", "分子为1除法（中等）",    "六年级上", 15, 1}, Divide,   One,       {16, 10}, {8, 2}},

    {{"a1", "分子为任意乘法（简单）", "六年级上", 15, 0}, Multiply, Proper,    {8, 2},   {8, 2}},
    {{"a1", "分子为任意乘法（中等）", "六年级上", 20, 1}, Multiply, Proper,    {10, 10}, {8, 2},   {.crossCancellations = 1}},
    {{"a1", "分子为任意乘法（较难）", "六年级上", 25, 2}, Multiply, Proper,    {31, 10}, {31, 10}, {.crossCancellations = 2, .resultDenominatorAtMost = 100}},
    {{"a1", "分子为任意除法（简单）", "六年级上", 18, 0}, Divide,   Proper,    {8, 2},   {8, 2}},
    {{"a1", "分子为任意除法（中等）", "六年级上", 22, 1}, Divide,   Proper,    {10, 10}, {8, 2},   {.crossCancellations = 1}},
    {{"a1", "分子为任意除法（较难）", "六年级上", 28, 2}, Divide,   Proper,    {31, 10}, {31, 10}, {.crossCancellations = 2, .resultDenominatorAtMost = 100}},
};

struct FractionQuestion {
    ExactNumber first;
    ExactNumber second;

    bool operator==(const FractionQuestion&) const = default;
};

ExactNumber drawFraction(RandomSource& random, Draw denominatorRule, Numerators numerators)
{
    const int denominator = draw(random, denominatorRule.n, denominatorRule.m);
    if (numerators == One)
        return {1, denominator};
    int numerator = draw(random, denominator - 1, 1);
    while (std::gcd(denominator, numerator) != 1)
        numerator = draw(random, denominator - 1, 1);
    return {numerator, denominator};
}

ExactNumber resultOf(Operation operation, ExactNumber first, ExactNumber second)
{
    switch (operation) {
    case Add:
        return first + second;
    case Subtract:
        return first - second;
    case Multiply:
        return first * second;
    case Divide:
        break;
    }
    return first / second;
}

bool sharesAFactor(long long x, long long y)
{
    return std::gcd(x, y) > 1;
}

int crossCancellations(Operation operation, ExactNumber first, ExactNumber second)
{
    if (operation == Divide)
        second = ExactNumber(second.denominator(), second.numerator());
    else if (operation != Multiply)
        return 0;
    return int(sharesAFactor(first.numerator(), second.denominator()))
        + int(sharesAFactor(second.numerator(), first.denominator()));
}

bool fits(const FractionType& type, const FractionQuestion& question)
{
    const Rules& rules = type.rules;
    const long long a = question.first.denominator();
    const long long b = question.second.denominator();
    const ExactNumber result = resultOf(type.operation, question.first, question.second);
    auto within = [](long long value, int bound) { return bound == 0 || value <= bound; };
    return result.numerator() > 0 && (rules.keepsWholeResults || !result.isWhole())
        && within(std::lcm(a, b), rules.commonDenominatorAtMost)
        && (!rules.denominatorsDifferButShareAFactor || (a != b && sharesAFactor(a, b)))
        && within(a * b, rules.denominatorProductAtMost)
        && crossCancellations(type.operation, question.first, question.second) >= rules.crossCancellations
        && within(result.denominator(), rules.resultDenominatorAtMost);
}

FractionQuestion drawQuestion(const FractionType& type, RandomSource& random)
{
    FractionQuestion question;
    question.first = drawFraction(random, type.first, type.numerators);
    question.second = drawFraction(random, type.second, type.numerators);
    while (!fits(type, question)) {
        question.first = drawFraction(random, type.first, type.numerators);
        question.second = drawFraction(random, type.second, type.numerators);
    }
    return question;
}

const QString resultBar = QStringLiteral("———");

// The bar row: a bar over each fraction, the operator between them and the
// long result bar after the equals sign.
QString barRow(char16_t sign)
{
    return QStringLiteral("—— ") + QChar(sign) + QStringLiteral(" —— = ") + resultBar;
}

// Two numbers in the columns of " 1          1", each written with Str: the
// second one's digits stand twelve characters from the start.
QString inColumns(long long first, long long second)
{
    return Str(double(first)).leftJustified(11) + Str(double(second));
}

QString denominatorRow(const FractionType& type, const FractionQuestion& question)
{
    const long long a = question.first.denominator();
    const long long b = question.second.denominator();
    if (!type.denominatorRow)
        return inColumns(a, b);
    const Spacing spacing = *type.denominatorRow;
    return (spacing.blankBeforeFirst ? Str(double(a)) : decimalText(double(a))) + QString(spacing.blanks, u' ')
        + Str(double(b));
}

const struct {
    Operation operation;
    Family family;
    char16_t sign;
} operations[] = {
    {Add,      Family::FractionAddition,       u'+'},
    {Subtract, Family::FractionSubtraction,    u'-'},
    {Multiply, Family::FractionMultiplication, u'×'},
    {Divide,   Family::FractionDivision,       u'÷'},
};

QString fractionText(ExactNumber value)
{
    return QStringLiteral("%1/%2").arg(value.numerator()).arg(value.denominator());
}

// The numerators, the bars with the sign, the denominators; the result's
// numerator and denominator as the keys ("1" under a whole result).
Question fractionQuestion(const FractionType& type, const FractionQuestion& drawn)
{
    const auto& operation = *std::find_if(std::begin(operations), std::end(operations),
                                          [&](const auto& row) { return row.operation == type.operation; });
    const ExactNumber result = resultOf(type.operation, drawn.first, drawn.second);
    Question question;
    question.family = operation.family;
    question.kind = AnswerKind::Fraction;
    question.operands = {drawn.first, drawn.second};
    question.operation = operation.sign;
    question.result = result;
    question.pieces = QStringList{inColumns(drawn.first.numerator(), drawn.second.numerator()), barRow(operation.sign),
                                  denominatorRow(type, drawn)};
    question.keys = QStringList{decimalText(double(result.numerator())), decimalText(double(result.denominator()))};
    question.text = fractionText(drawn.first) + u' ' + QChar(operation.sign) + u' ' + fractionText(drawn.second)
        + QStringLiteral(" =");
    return question;
}

std::vector<Question> drawPage(const FractionType& type, RandomSource& random)
{
    const auto asked = [&](const FractionQuestion& q) { return fractionQuestion(type, q); };
    const auto questions = drawQuestions<FractionQuestion>([&](int) { return drawQuestion(type, random); }, asked);
    return asQuestions(questions, asked);
}

} // namespace

std::vector<ExerciseType> fractionTypes()
{
    return typesOfTable(5, types, [](const FractionType& type) { return TypePage{7, QString::fromUtf8(type.facts.name)}; });
}
