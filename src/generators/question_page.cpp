/*
 * Decides whether a pupil would read two questions as one: equal questions, a prime factorisation
 * of the same operands, or, for families that allow it, operands whose two halves are swapped.
 */
#include "question_page.h"

namespace {

// The families whose two halves may be swapped without changing what is asked.
bool halvesSwap(const Question& question)
{
    // Swapping halves keeps the question only where order does not matter: always for common
    // divisor and multiple, and only for + and × in the arithmetic families.
    switch (question.family) {
    case Family::GreatestCommonDivisor:
    case Family::LeastCommonMultiple:
        return true;
    case Family::WholeAddition:
    case Family::WholeMultiplication:
    case Family::DecimalAddition:
    case Family::DecimalMultiplication:
    case Family::FractionAddition:
    case Family::FractionMultiplication:
    case Family::TimeArithmetic:
    case Family::MoneyArithmetic:
        return question.operation == u'+' || question.operation == u'×';
    default:
        return false;
    }
}

} // namespace

bool asksTheSame(const Question& one, const Question& other)
{
    // A number factored again asks the same, whichever factor its box hides.
    if (one == other || (one.family == Family::PrimeFactors && one.family == other.family && one.operands == other.operands))
        return true;
    const std::size_t count = one.operands.size();
    // An empty or odd-length operand list has no two halves.
    if (one.family != other.family || one.operation != other.operation || count != other.operands.size() || count % 2 != 0
        || count == 0 || !halvesSwap(one))
        return false;
    const auto half = std::ptrdiff_t(count / 2);
    // With operands {2, 7} and {7, 2}, half is 1: one's first half matches the other's second, and
    // one's second matches the other's first.
    return std::equal(one.operands.begin(), one.operands.begin() + half, other.operands.begin() + half)
        && std::equal(one.operands.begin() + half, one.operands.end(), other.operands.begin());
}
