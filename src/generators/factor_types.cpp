// 分解质因数: a number written as the product of its prime factors, in
// ascending order, one factor hidden behind the box.

#include "generator_tables.h"
#include "number_text.h"
#include "question_page.h"
#include "random_source.h"
#include "topic_questions.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// The number is Int(Rnd × n) + m, drawn again until it has at least three
// prime factors (counted with repeats: 8 = 2 × 2 × 2), none above 19.
struct FactorType {
    TypeFacts facts;
    int n;
    int m;
};

// 简单 < 中等 < 较难 by the size of the number.
const FactorType types[] = {
    // facts                                                              n    m
    {{"c1", "分解质因数（简单）", "五年级下", 10, 0, "分解因数（简单）"}, 53,  8},   // 8..60
    {{"c1", "分解质因数（中等）", "五年级下", 15, 1, "分解因数（中等）"}, 140, 61},  // 61..200
    {{"c1", "分解质因数（较难）", "五年级下", 20, 2, "分解因数（较难）"}, 800, 201}, // 201..1000
};

constexpr int fewestPrimeFactors = 3;
constexpr int largestPrimeFactor = 19;
constexpr int boxWidth = 900;

// The prime factors of n ≥ 2, smallest first, each as often as it divides n.
std::vector<int> primeFactors(int n)
{
    std::vector<int> factors;
    for (int p = 2; p * p <= n; ++p)
        for (; n % p == 0; n /= p)
            factors.push_back(p);
    if (n > 1)
        factors.push_back(n);
    return factors;
}

bool isAsked(const std::vector<int>& factors)
{
    return int(factors.size()) >= fewestPrimeFactors && factors.back() <= largestPrimeFactor;
}

int drawNumber(const FactorType& type, RandomSource& random)
{
    for (;;) {
        const int number = draw(random, type.n, type.m);
        if (isAsked(primeFactors(number)))
            return number;
    }
}

// A number and which of its prime factors (counted from 0, smallest first)
// the box hides. A page asks about ten different numbers.
struct FactorQuestion {
    int number;
    std::size_t hidden;

    bool operator==(const FactorQuestion& other) const { return number == other.number; }
    int answer() const { return primeFactors(number)[hidden]; }
};

// The hidden factor is one of the different primes, each as likely, at one
// of its places: most numbers have several 2s, and hiding any place alike
// would make 2 most answers.
FactorQuestion drawQuestion(const FactorType& type, RandomSource& random)
{
    const int number = drawNumber(type, random);
    const std::vector<int> factors = primeFactors(number);
    std::vector<int> primes = factors;
    primes.erase(std::unique(primes.begin(), primes.end()), primes.end());
    const int prime = primes[std::size_t(draw(random, int(primes.size())))];
    const auto first = std::find(factors.begin(), factors.end(), prime);
    const auto places = std::count(first, factors.end(), prime);
    return {number, std::size_t(first - factors.begin() + draw(random, int(places)))};
}

// "把 60 分解质因数：60 = 2 × 2 ×（" … "）× 5" with the factor at `hidden` behind the box.
Question question(const FactorQuestion& asked)
{
    const std::vector<int> factors = primeFactors(asked.number);
    QString before = QStringLiteral("把") + Str(asked.number) + QStringLiteral(" 分解质因数：") + decimalText(asked.number)
        + QStringLiteral(" =");
    for (std::size_t j = 0; j < asked.hidden; ++j)
        before += Str(factors[j]) + QStringLiteral(" ×");
    QStringList after;
    for (std::size_t j = asked.hidden + 1; j < factors.size(); ++j)
        after.append(QStringLiteral("× ") + decimalText(factors[j]));
    Question question = topicQuestion(Family::PrimeFactors, AnswerKind::Whole, before + QStringLiteral("（"),
                                      QStringLiteral("）") + after.join(u' '), decimalText(asked.answer()));
    question.operands = {asked.number};
    question.result = asked.answer();
    return question;
}

std::vector<Question> drawPage(const FactorType& type, RandomSource& random)
{
    const auto asked = drawQuestions<FactorQuestion>([&](int) { return drawQuestion(type, random); }, question);
    return asQuestions(asked, question);
}

} // namespace

std::vector<ExerciseType> factorTypes()
{
    return typesOfTable(7, types, [](const FactorType& type) {
        return TypePage{8, topicCaption(type.facts, "在括号内填入适当的质数"), topicRows(boxWidth)};
    });
}
