// 解比例 on page 8: a proportion of whole numbers with one unknown term x,
// such as 6 ∶ 9 = 10 ∶ x. It is made from a ratio p ∶ q in lowest terms and
// two different multipliers m and n as mp ∶ mq = np ∶ nq, so that the pupil
// has to cross-multiply and every answer is a whole number.

#include "generator_tables.h"
#include "number_text.h"
#include "question_page.h"
#include "random_source.h"

#include <algorithm>
#include <numeric>

namespace {

// AnyTerm: the unknown stands in any of the four terms, each as likely.
enum class Unknown { LastTerm, AnyTerm };

// The digits of the terms, what makes the pupil's multiplication and division
// harder. GivenOneDigit: the three terms given have one digit (x may have two).
// Mixed: one-digit and two-digit terms, a given one among the two-digit ones.
// TwoDigit: every term has two digits.
enum class Terms { GivenOneDigit, Mixed, TwoDigit };

struct ProportionType {
    TypeFacts facts;
    Unknown unknown;
    Terms terms;
    int mostMultiplier; // m and n are 1..mostMultiplier
};

// 简单 < 中等 < 较难 by the digits of the terms, and 简单 asks only the last
// term, as the textbook's first examples do. No two levels share a question.
// One-digit terms come only from small multipliers; larger ones would be
// drawn in vain.
const ProportionType types[] = {
    // facts                                      unknown            terms                 m, n up to
    {{"b1", "解比例（简单）", "六年级下", 15, 0}, Unknown::LastTerm, Terms::GivenOneDigit, 4},
    {{"b1", "解比例（中等）", "六年级下", 20, 1}, Unknown::AnyTerm,  Terms::Mixed,         12},
    {{"b1", "解比例（较难）", "六年级下", 25, 2}, Unknown::AnyTerm,  Terms::TwoDigit,      12},
};

struct Proportion {
    std::array<int, 4> terms;
    int unknown; // the index of the term written as x

    bool operator==(const Proportion&) const = default;
    int answer() const { return terms[std::size_t(unknown)]; }
};

bool fits(const ProportionType& type, const Proportion& proportion)
{
    const auto& terms = proportion.terms;
    auto given = [&](auto test) {
        for (int k = 0; k < 4; ++k)
            if (k != proportion.unknown && test(terms[std::size_t(k)]))
                return true;
        return false;
    };
    auto oneDigit = [](int term) { return term <= 9; };
    auto twoDigit = [](int term) { return term >= 10 && term <= 99; };
    const bool withinTwoDigits = std::all_of(terms.begin(), terms.end(), [](int term) { return term <= 99; });
    switch (type.terms) {
    case Terms::GivenOneDigit:
        return withinTwoDigits && !given(twoDigit);
    case Terms::Mixed:
        return withinTwoDigits && given(twoDigit) && std::any_of(terms.begin(), terms.end(), oneDigit);
    case Terms::TwoDigit:
        return std::all_of(terms.begin(), terms.end(), twoDigit);
    }
    return false;
}

// p and q from 2..9, drawn again until in lowest terms; m and n from 1 to
// the type's most, drawn again until they differ; then where x stands; all
// again while the terms are not the type's.
Proportion drawProportion(const ProportionType& type, RandomSource& random)
{
    Proportion proportion;
    do {
        int p = 0, q = 0;
        do {
            p = draw(random, 8, 2);
            q = draw(random, 8, 2);
        } while (std::gcd(p, q) != 1);
        int m = 0, n = 0;
        do {
            m = draw(random, type.mostMultiplier, 1);
            n = draw(random, type.mostMultiplier, 1);
        } while (m == n);
        proportion.terms = {m * p, m * q, n * p, n * q};
        proportion.unknown = type.unknown == Unknown::LastTerm ? 3 : draw(random, 4, 0);
    } while (!fits(type, proportion));
    return proportion;
}

Question question(const Proportion& proportion)
{
    auto term = [&](int index) {
        return index == proportion.unknown ? QStringLiteral("x") : decimalText(proportion.terms[index]);
    };
    Question question;
    question.family = Family::Proportion;
    // Its box follows "x =", so x=6 is as right as 6, as on the equation pages.
    question.kind = AnswerKind::Equation;
    for (int k = 0; k < 4; ++k)
        if (k != proportion.unknown)
            question.operands.push_back(proportion.terms[std::size_t(k)]);
    question.result = proportion.answer();
    question.pieces = QStringList{QStringLiteral("解比例：") + term(0) + QStringLiteral(" ∶ ") + term(1) + QStringLiteral(" = ")
                                      + term(2) + QStringLiteral(" ∶ ") + term(3) + QStringLiteral("    x = （"),
                                  QStringLiteral("）")};
    question.keys = QStringList{decimalText(proportion.answer())};
    return question;
}

std::vector<Question> drawPage(const ProportionType& type, RandomSource& random)
{
    const auto proportions = drawQuestions<Proportion>([&](int) { return drawProportion(type, random); }, question);
    return asQuestions(proportions, question);
}

constexpr int markGap = 100;

} // namespace

std::vector<ExerciseType> proportionTypes()
{
    return typesOfTable(5, types, [](const ProportionType& type) {
        return TypePage{8, QString::fromUtf8(type.facts.name), {.spacing = {.markGap = markGap}}};
    });
}
