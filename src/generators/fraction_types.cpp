// The fraction types of the 比例与分数 tab on page 7. Each question is two
// fractions and an operator written over three rows (numerators, bars with the
// operator, denominators); the pupil types the result in lowest terms, its
// numerator over the result bar and its denominator under it.

#include "myframe17_pages.h"

#include "fraction_arithmetic.h"
#include "main_form.h"
#include "number_text.h"
#include "question_page.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace {

using enum FractionOperation;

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

// How the first six types space their denominator row: the first denominator
// with or without its leading blank, then the blanks, then Str(b).
struct Spacing {
    bool blankBeforeFirst;
    int blanks;
};

// Draws are made for the first fraction, then the second, and both again while
// the question breaks a rule.
struct FractionType {
    const char* name;
    FractionOperation operation;
    Numerators numerators;
    Draw first; // the first fraction's denominator
    Draw second;
    Rules rules{};
    std::optional<Spacing> denominatorRow{}; // none: in the columns of the numerator row
};

using enum Numerators;

// The levels grow with the denominators, and so with the common denominator
// the pupil finds: with numerator 1, 简单 one-digit denominators, 中等 one of
// 10..25 at least, 较难 denominators of 50..100; 任意加减 2..9, then 2..24
// over a common denominator of at most 60, then 10..60, different but with a
// common factor, over one of at most 120. 乘除 with numerator 1: 2..9, 2..12,
// 10..25. 乘除 with any numerator train cancelling first (先约分): one cross
// pair cancels at 中等, both at 较难. No denominator is ever 1: 1/1 is a whole
// number, not a fraction to practise on.
const FractionType types[] = {
    // name                    operation numerators first     second    rules        denominator row
    {"分子为1加法（简单）",     Add,      One,       {8, 2},   {8, 2},   firstScheme, Spacing{true, 9}},
    {"分子为1加法（中等）",     Add,      One,       {16, 10}, {8, 2},   firstScheme, Spacing{false, 8}},
    {"分子为1加法（较难）",     Add,      One,       {51, 50}, {51, 50}, firstScheme, Spacing{false, 7}},
    {"分子为1减法（简单）",     Subtract, One,       {8, 2},   {8, 2},   firstScheme, Spacing{true, 9}},
    {"分子为1减法（中等）",     Subtract, One,       {16, 10}, {16, 10}, firstScheme, Spacing{false, 6}},
    {"分子为1减法（较难）",     Subtract, One,       {51, 50}, {51, 50}, firstScheme, Spacing{false, 7}},

    {"分子为任意加法（简单）",  Add,      Proper,    {8, 2},   {8, 2}},
    {"分子为任意加法（中等）",  Add,      Proper,    {23, 2},  {23, 2},  {.commonDenominatorAtMost = 60}},
    {"分子为任意加法（较难）",  Add,      Proper,    {51, 10}, {51, 10}, {.commonDenominatorAtMost = 120, .denominatorsDifferButShareAFactor = true}},
    {"分子为任意减法（简单）",  Subtract, Proper,    {8, 2},   {8, 2}},
    {"分子为任意减法（中等）",  Subtract, Proper,    {23, 2},  {23, 2},  {.commonDenominatorAtMost = 60}},
    {"分子为任意减法（较难）",  Subtract, Proper,    {51, 10}, {51, 10}, {.commonDenominatorAtMost = 120, .denominatorsDifferButShareAFactor = true}},

    {"分子为1乘法（简单）",     Multiply, One,       {8, 2},   {8, 2}},
    {"分子为1乘法（中等）",     Multiply, One,       {11, 2},  {11, 2}},
    {"分子为1乘法（较难）",     Multiply, One,       {16, 10}, {16, 10}, {.denominatorProductAtMost = 300}},
    {"分子为1除法（简单）",     Divide,   One,       {8, 2},   {8, 2}},
    {"分子为1除法（中等）",     Divide,   One,       {11, 2},  {11, 2}},
    {"分子为1除法（较难）",     Divide,   One,       {16, 10}, {16, 10}, {.denominatorProductAtMost = 300}},

    {"分子为任意乘法（简单）",  Multiply, Proper,    {8, 2},   {8, 2}},
    {"分子为任意乘法（中等）",  Multiply, Proper,    {19, 2},  {19, 2},  {.crossCancellations = 1}},
    {"分子为任意乘法（较难）",  Multiply, Proper,    {31, 10}, {31, 10}, {.crossCancellations = 2, .resultDenominatorAtMost = 100}},
    {"分子为任意除法（简单）",  Divide,   Proper,    {8, 2},   {8, 2}},
    {"分子为任意除法（中等）",  Divide,   Proper,    {19, 2},  {19, 2},  {.crossCancellations = 1}},
    {"分子为任意除法（较难）",  Divide,   Proper,    {31, 10}, {31, 10}, {.crossCancellations = 2, .resultDenominatorAtMost = 100}},
};

struct FractionQuestion {
    Fraction first;
    Fraction second;

    bool operator==(const FractionQuestion&) const = default;
};

Fraction drawFraction(RandomSource& random, Draw denominatorRule, Numerators numerators)
{
    const int denominator = draw(random, denominatorRule.n, denominatorRule.m);
    if (numerators == One)
        return {1, denominator};
    int numerator = draw(random, denominator - 1, 1);
    while (greatestCommonDivisor(denominator, numerator) != 1)
        numerator = draw(random, denominator - 1, 1);
    return {numerator, denominator};
}

bool sharesAFactor(long long x, long long y)
{
    return greatestCommonDivisor(x, y) > 1;
}

int crossCancellations(FractionOperation operation, Fraction first, Fraction second)
{
    if (operation == Divide)
        second = {second.denominator, second.numerator};
    else if (operation != Multiply)
        return 0;
    return int(sharesAFactor(first.numerator, second.denominator)) + int(sharesAFactor(second.numerator, first.denominator));
}

bool fits(const FractionType& type, const FractionQuestion& question)
{
    const Rules& rules = type.rules;
    const long long a = question.first.denominator;
    const long long b = question.second.denominator;
    const Fraction result = calculate(type.operation, question.first, question.second);
    auto within = [](long long value, int bound) { return bound == 0 || value <= bound; };
    return result.numerator > 0 && (rules.keepsWholeResults || !isWhole(result))
        && within(commonDenominator(a, b), rules.commonDenominatorAtMost)
        && (!rules.denominatorsDifferButShareAFactor || (a != b && sharesAFactor(a, b)))
        && within(a * b, rules.denominatorProductAtMost)
        && crossCancellations(type.operation, question.first, question.second) >= rules.crossCancellations
        && within(result.denominator, rules.resultDenominatorAtMost);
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
    const long long a = question.first.denominator;
    const long long b = question.second.denominator;
    if (!type.denominatorRow)
        return inColumns(a, b);
    const Spacing spacing = *type.denominatorRow;
    return (spacing.blankBeforeFirst ? Str(double(a)) : decimalText(double(a))) + QString(spacing.blanks, u' ')
        + Str(double(b));
}

const struct {
    FractionOperation operation;
    Family family;
    char16_t sign;
} operations[] = {
    {Add,      Family::FractionAddition,       u'+'},
    {Subtract, Family::FractionSubtraction,    u'-'},
    {Multiply, Family::FractionMultiplication, u'×'},
    {Divide,   Family::FractionDivision,       u'÷'},
};

QString fractionText(Fraction value)
{
    return QStringLiteral("%1/%2").arg(value.numerator).arg(value.denominator);
}

// The numerators, the bars with the sign, the denominators; the result's
// numerator and denominator as the keys ("1" under a whole result).
Question fractionQuestion(const FractionType& type, const FractionQuestion& drawn)
{
    const auto& operation = *std::find_if(std::begin(operations), std::end(operations),
                                          [&](const auto& row) { return row.operation == type.operation; });
    const Fraction result = calculate(type.operation, drawn.first, drawn.second);
    Question question;
    question.family = operation.family;
    question.kind = AnswerKind::Fraction;
    question.operands = {ExactNumber(drawn.first.numerator, drawn.first.denominator),
                         ExactNumber(drawn.second.numerator, drawn.second.denominator)};
    question.operation = operation.sign;
    question.result = ExactNumber(result.numerator, result.denominator);
    question.pieces = QStringList{inColumns(drawn.first.numerator, drawn.second.numerator), barRow(operation.sign),
                                  denominatorRow(type, drawn)};
    question.keys = QStringList{decimalText(double(result.numerator)), decimalText(double(result.denominator))};
    question.text = fractionText(drawn.first) + u' ' + QChar(operation.sign) + u' ' + fractionText(drawn.second)
        + QStringLiteral(" =");
    return question;
}

} // namespace

bool buildFractionPage(MainForm& form, const QString& name)
{
    const auto type = std::find_if(std::begin(types), std::end(types),
                                   [&](const FractionType& t) { return name == QString::fromUtf8(t.name); });
    if (type == std::end(types))
        return false;
    form.openPage(7, name);
    const auto questions = drawQuestions<FractionQuestion>(
        [&](int) { return drawQuestion(*type, form.random()); },
        [&](const FractionQuestion& q) { return calculate(type->operation, q.first, q.second); });
    std::array<Question, 10> page;
    std::transform(questions.begin(), questions.end(), page.begin(),
                   [&](const FractionQuestion& q) { return fractionQuestion(*type, q); });
    form.showQuestions(7, page);
    return true;
}
