// Greatest common divisors and least common multiples of the 倍数与约数 tab,
// asked on page 0 in the rows of the whole-number page. The tab's other
// types, on page 8, have their own files (factor_types.cpp …).

#include "generator_tables.h"
#include "number_text.h"
#include "question_page.h"
#include "random_source.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <span>

namespace {

enum class Asked { GreatestCommonDivisor, LeastCommonMultiple };

// Int(Rnd × n) + m: a whole number from m to m + n − 1.
struct Draw {
    int n;
    int m;
};

// Which drawn pairs a type asks about; any other pair is drawn again. Two
// equal numbers are never asked: their answer is the number itself.
enum class Pairs {
    Different,               // any two different numbers
    DifferentSharingAFactor, // two different numbers with a common divisor above 1
    DifferentCoprime,        // two different numbers without one
};

// 6 to 50 with no prime factor above 7: common divisors that a pupil finds by
// short division.
constexpr int shortDivisionDivisors[] = {6,  7,  8,  9,  10, 12, 14, 15, 16, 18, 20, 21, 24,
                                         25, 27, 28, 30, 32, 35, 36, 40, 42, 45, 48, 49, 50};

// One exercise type: a and b are drawn, a first, and drawn again while the
// pair is not one the type asks. A type with common divisors draws one of them
// first and shows it times a and times b (redrawn with them); with coprime a
// and b it is the answer.
struct PairType {
    TypeFacts facts;
    const char* caption;
    Asked asked;
    Draw a;
    Draw b;
    Pairs pairs;
    int multipleAtMost = 0;                // the least common multiple's bound; 0: none
    std::span<const int> commonDivisors{}; // empty: none drawn
    int shownAtLeast = 0; // both numbers shown lie in shownAtLeast..shownAtMost
    int shownAtMost = std::numeric_limits<int>::max();
};

using enum Asked;
using enum Pairs;

// 简单 < 中等 < 较难 by the size of the numbers, so that no level asks what
// another asks: greatest common divisors of numbers up to 20, of 20..99, then
// of three-digit numbers found by short division; least common multiples of
// 2..12, of 13..30 (at most 150), then of 31..60 that share a factor (at most 360).
const PairType types[] = {
    // facts                                                                    caption                                          asked                  a          b          pairs                    lcm ≤  common divisors        shown
    {{"a1", "求最大公因数（简单）", "五年级下", 10, 0, "求最大公约数（简单）"}, "求最大公因数(简单)   在括号内填入适当的数", GreatestCommonDivisor, {19, 2},   {19, 2},   DifferentSharingAFactor},
    {{"a1", "求最大公因数（中等）", "五年级下", 15, 1, "求最大公约数（中等）"}, "求最大公因数(中等)   在括号内填入适当的数", GreatestCommonDivisor, {80, 20},  {80, 20},  DifferentSharingAFactor},
    {{"a1", "求最大公因数（较难）", "五年级下", 20, 2, "求最大公约数（较难）"}, "求最大公因数(较难)   在括号内填入适当的数", GreatestCommonDivisor, {19, 2},   {19, 2},   DifferentCoprime,        0,     shortDivisionDivisors, 100, 999},
    {{"b1", "求最小公倍数（简单）", "五年级下", 10, 0},                         "求最小公倍数(简单)   在括号内填入适当的数", LeastCommonMultiple,   {11, 2},   {11, 2},   Different},
    {{"b1", "求最小公倍数（中等）", "五年级下", 15, 1},                         "求最小公倍数(中等)   在括号内填入适当的数", LeastCommonMultiple,   {18, 13},  {18, 13},  Different,               150},
    {{"b1", "求最小公倍数（较难）", "五年级下", 20, 2},                         "求最小公倍数(较难)   在括号内填入适当的数", LeastCommonMultiple,   {30, 31},  {30, 31},  DifferentSharingAFactor, 360},
};

bool pairAsked(Pairs pairs, int a, int b)
{
    const bool shareAFactor = std::gcd(a, b) != 1;
    switch (pairs) {
    case Different:
        return a != b;
    case DifferentSharingAFactor:
        return a != b && shareAFactor;
    case DifferentCoprime:
        return a != b && !shareAFactor;
    }
    return false;
}

// The two numbers a question shows, in the order shown. "6 和 8" and "8 和 6"
// ask the same.
struct DrawnQuestion {
    int a;
    int b;

    bool operator==(const DrawnQuestion& other) const
    {
        return std::minmax(a, b) == std::minmax(other.a, other.b);
    }
};

// When one number divides the other the answer is one of them: worth asking,
// as the textbook does, but once a page, like any question that asks little.
bool oneDividesTheOther(const DrawnQuestion& question)
{
    return question.a % question.b == 0 || question.b % question.a == 0;
}

bool isAsked(const PairType& type, int common, int a, int b)
{
    const auto shown = [&](int number) { return number >= type.shownAtLeast && number <= type.shownAtMost; };
    return pairAsked(type.pairs, a, b) && (type.multipleAtMost == 0 || std::lcm(a, b) <= type.multipleAtMost)
        && shown(common * a) && shown(common * b);
}

DrawnQuestion drawQuestion(const PairType& type, RandomSource& random)
{
    for (;;) {
        const int common = type.commonDivisors.empty()
                               ? 1
                               : type.commonDivisors[std::size_t(draw(random, int(type.commonDivisors.size())))];
        const int a = draw(random, type.a.n, type.a.m);
        const int b = draw(random, type.b.n, type.b.m);
        if (isAsked(type, common, a, b))
            return {common * a, common * b};
    }
}

int answerOf(const PairType& type, const DrawnQuestion& question)
{
    return type.asked == GreatestCommonDivisor ? std::gcd(question.a, question.b) : std::lcm(question.a, question.b);
}

Question pairQuestion(const PairType& type, const DrawnQuestion& drawn)
{
    const bool divisor = type.asked == GreatestCommonDivisor;
    Question question;
    question.family = divisor ? Family::GreatestCommonDivisor : Family::LeastCommonMultiple;
    question.kind = AnswerKind::Whole;
    question.operands = {drawn.a, drawn.b};
    question.result = answerOf(type, drawn);
    question.pieces = QStringList{Str(drawn.a) + QStringLiteral(" 和 ") + Str(drawn.b)
                                      + (divisor ? QStringLiteral(" 的最大公因数是：(") : QStringLiteral(" 的最小公倍数是：(")),
                                  QStringLiteral(")")};
    question.keys = QStringList{decimalText(answerOf(type, drawn))};
    return question;
}

std::vector<Question> drawPage(const PairType& type, RandomSource& random)
{
    const auto asked = [&](const DrawnQuestion& q) { return pairQuestion(type, q); };
    const auto drawn = drawQuestions<DrawnQuestion>([&](int) { return drawQuestion(type, random); }, asked,
                                                   oneDividesTheOther, Fillers::OneAtMost);
    return asQuestions(drawn, asked);
}

} // namespace

std::vector<ExerciseType> divisorPairTypes()
{
    return typesOfTable(7, types, [](const PairType& type) { return TypePage{0, QString::fromUtf8(type.caption)}; });
}
