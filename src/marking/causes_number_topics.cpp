// Errors of the number topics: fractions added across, a divisor not turned
// over, the greatest common divisor and least common multiple mixed up, the
// zeros of a number in words, an equation undone the wrong way.

#include "known_errors.h"

#include <QString>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// The two fractions of the question and the fraction typed (not reduced).
std::optional<std::pair<ExactNumber, ExactNumber>> twoFractions(const Question& question)
{
    // Only a question with exactly two operands qualifies, and its operands are returned in order.
    if (question.operands.size() != 2)
        return std::nullopt;
    return std::pair{question.operands[0], question.operands[1]};
}

bool typedFractionIs(const Typed& typed, long long numerator, long long denominator)
{
    // A zero or negative numerator or denominator never matches, nor does a first box without a
    // number.
    if (denominator <= 0 || numerator <= 0 || !typed.first)
        return false;
    // An empty second box reads as denominator 1, so a whole number typed matches n/1. A second
    // box holding no number reads as 0 and fails.
    const long long below = typed.boxes.value(1).isEmpty() ? 1 : typed.second.value_or(0);
    if (below == 0)
        return false;
    // The exact pair matches, and so does any equal fraction: with 2/5 looked for, 4/10 typed also
    // matches.
    return (*typed.first == numerator && below == denominator)
        || ExactNumber(*typed.first, below) == ExactNumber(numerator, denominator);
}

} // namespace

QString numeratorsAndDenominatorsAdded(const Question& question, const Typed& typed)
{
    const auto fractions = twoFractions(question);
    if (!fractions)
        return {};
    const auto [first, second] = *fractions;
    const long long sign = question.family == Family::FractionAddition ? 1 : -1;
    const QString operation = question.family == Family::FractionAddition ? QStringLiteral("加") : QStringLiteral("减");
    // Numerators added, denominators multiplied (1/3 + 1/2 typed as 2/6): the
    // common denominator found, the numerators left as they were.
    const long long numeratorsOnly = first.numerator() + sign * second.numerator();
    // For 1/3 + 1/2, the numerators give 1+1 = 2 over 3×2 = 6. Since 2/6 is not the result 5/6,
    // typing it brings the hint on scaling numerators. The comparison with the result keeps a
    // right answer from matching. sign makes every family but addition a subtraction.
    if (first.denominator() != second.denominator() && typedPair(typed, numeratorsOnly, first.denominator() * second.denominator())
        && ExactNumber(numeratorsOnly, first.denominator() * second.denominator()) != question.result)
        return QStringLiteral("通分时分子也要跟着扩大，再把分子相%1").arg(operation);
    // This catches both parts added: 1/3 + 1/2 typed as 2/5 gets this hint. With equal
    // denominators, 1/5 + 2/5 typed as 3/10 gets the hint that the denominator stays.
    if (!typedFractionIs(typed, first.numerator() + sign * second.numerator(),
                         first.denominator() + sign * second.denominator()))
        return {};
    return first.denominator() == second.denominator()
        ? QStringLiteral("分母相同，分母不变，只把分子相%1（不用通分）").arg(operation)
        : QStringLiteral("分母不同，要先通分，再把分子相%1").arg(operation);
}

QString divisorNotTurnedOver(const Question& question, const Typed& typed)
{
    const auto fractions = twoFractions(question);
    if (!fractions)
        return {};
    // This catches multiplying instead: 1/2 ÷ 1/3 typed as 1/6. It is skipped when the product
    // equals the result, as when dividing by 1.
    const ExactNumber product = fractions->first * fractions->second;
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
    // For positive numbers the two are equal only when a equals b, and then the two answers cannot
    // be told apart.
    if (divisor == multiple)
        return {};
    const long long answer = *typed.first;
    if (question.family == Family::GreatestCommonDivisor && answer == multiple)
        return QStringLiteral("%1是最小公倍数，这道题问的是最大公因数").arg(answer);
    if (question.family == Family::LeastCommonMultiple) {
        if (answer == divisor)
            return QStringLiteral("%1是最大公因数，这道题问的是最小公倍数").arg(answer);
        // For 4 and 6: the multiple is 12, the divisor 2 and the product 24. Typing 24 gets this
        // hint.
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
    // Only an answer that differs from the key in its 零 alone is judged. Key 三万零五百 typed as 三万五百
    // has fewer 零, so it gets the hint on a zero in the middle.
    if (answer.isEmpty() || answer == key || QString(answer).remove(u'零') != QString(key).remove(u'零'))
        return {};
    return answer.count(u'零') < key.count(u'零') ? QStringLiteral("中间有0的地方要读一个“零”")
                                                    : QStringLiteral("末尾的0不读，中间连着几个0也只读一个“零”");
}

QString zerosInDigits(const Question& question, const Typed& typed)
{
    const QString key = question.keys.value(0);
    const QString answer = typed.boxes.value(0);
    // Likewise with digits: key 30500 typed as 3500 is shorter and lacks a placeholder 0. Typed as
    // 305000, it is longer and gets the hint of a 0 too many.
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
    const ExactNumber answer = *typed.number;
    std::vector<ExactNumber> wrong;
    auto combine = [&](ExactNumber p, ExactNumber q) {
        wrong.push_back(p + q);
        wrong.push_back(p - q);
        wrong.push_back(p * q);
        if (q != ExactNumber(0))
            wrong.push_back(p / q);
    };
    const std::size_t count = question.operands.size();
    const ExactNumber last = question.operands[count - 1];
    // With two operands, both orders go through all four operations, division only by a nonzero
    // number. For operands 3 and 10, an answer of 13 (10 + 3) matches.
    if (count == 2) {
        combine(last, question.operands[0]);
        combine(question.operands[0], last);
    } else if (count == 3) {
        // ax ± b = c: the first step undone the wrong way, the second right or wrong.
        const ExactNumber a = question.operands[0], b = question.operands[1];
        // For 2x + 4 = 10, (10 + 4) × 2 = 28 typed matches. The list also holds the right (10 − 4)
        // ÷ 2 = 3, which the comparison with the result below excludes.
        for (const ExactNumber& step : {last + b, last - b}) {
            wrong.push_back(step * a);
            if (a != ExactNumber(0))
                wrong.push_back(step / a);
        }
    }
    if (answer == question.result || std::find(wrong.begin(), wrong.end(), answer) == wrong.end())
        return {};
    return QStringLiteral("用等式的性质：方程两边同时做相反的运算，加变减、减变加、乘变除、除变乘");
}
