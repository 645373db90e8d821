// 分数转小数 on page 2: a fraction written as a decimal with two decimals,
// rounded half up. The question says "=" when two decimals give the value
// exactly (3/4 = 0.75) and "≈" when they round it (1/3 ≈ 0.33).

#include "generator_tables.h"
#include "number_text.h"
#include "question_page.h"
#include "random_source.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Proper: numerators 1..d − 1. Improper: d + 1..4d. Either way in lowest
// terms, the numerator drawn again until it is; so never a whole number.
enum class Numerators { Proper, Improper };

struct FractionToDecimalType {
    TypeFacts facts;
    std::vector<int> denominators; // each as likely
    Numerators numerators;
};

const FractionToDecimalType types[] = {
    // Denominators of 100: every answer is exact.
    {{"c1", "分数转小数（简单）", "五年级下", 8,  0}, {2, 4, 5, 10, 20, 25}, Numerators::Proper},
    // None of （简单）'s: every answer here is rounded.
    {{"c1", "分数转小数（中等）", "五年级下", 12, 1}, {3, 6, 7, 8, 9, 11, 12}, Numerators::Proper},
    {{"c1", "分数转小数（较难）", "五年级下", 15, 2}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, Numerators::Improper},
};

ExactNumber drawFraction(const FractionToDecimalType& type, RandomSource& random)
{
    const int denominator = type.denominators[draw(random, int(type.denominators.size()), 0)];
    auto drawNumerator = [&] {
        return type.numerators == Numerators::Proper ? draw(random, denominator - 1, 1)
                                                     : draw(random, 3 * denominator, denominator + 1);
    };
    int numerator = drawNumerator();
    while (std::gcd(denominator, numerator) != 1)
        numerator = drawNumerator();
    return {numerator, denominator};
}

bool exactInTwoDecimals(ExactNumber value)
{
    return value.numerator() * 100 % value.denominator() == 0;
}

// The value rounded half up to hundredths, written with exactly two decimals
// ("0.38" for 3/8, "0.40" for 0.398…), as 保留两位小数 asks; worked out in
// whole numbers.
QString twoDecimals(ExactNumber value)
{
    const long long hundredths = (200 * value.numerator() + value.denominator()) / (2 * value.denominator());
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

// The key as a textbook writes the answer: an exact value as its shortest
// decimal (0.5 for 1/2, 2 for 2/1), a rounded one with its two decimals.
QString keyOf(ExactNumber value)
{
    return exactInTwoDecimals(value) ? decimalText(double(value.numerator()) / double(value.denominator()))
                                     : twoDecimals(value);
}

// An exact value may be typed as any equal decimal of at most two decimals
// (0.5 for 0.50, 2 for 2.00); a rounded one only as its two decimals.
Question question(ExactNumber value)
{
    const bool exact = exactInTwoDecimals(value);
    Question question;
    question.family = Family::FractionToDecimal;
    question.kind = exact ? AnswerKind::DecimalTwoPlaces : AnswerKind::Text;
    question.operands = {value};
    question.result = value;
    question.pieces = QStringList{decimalText(double(value.numerator())) + u'/' + decimalText(double(value.denominator()))
                                      + (exact ? QStringLiteral(" = (") : QStringLiteral(" ≈ (")),
                                  QStringLiteral(")")};
    question.keys = QStringList{keyOf(value)};
    return question;
}

std::vector<Question> drawPage(const FractionToDecimalType& type, RandomSource& random)
{
    const auto fractions = drawQuestions<ExactNumber>([&](int) { return drawFraction(type, random); }, question);
    return asQuestions(fractions, question);
}

constexpr int boxGap = 100;

// Whether some answer of the type is rounded: a denominator that does not divide 100.
bool rounds(const FractionToDecimalType& type)
{
    return std::any_of(type.denominators.begin(), type.denominators.end(), [](int d) { return 100 % d != 0; });
}

} // namespace

// The page says above the questions how to round, 用四舍五入法保留两位小数,
// where it rounds.
std::vector<ExerciseType> fractionToDecimalTypes()
{
    return typesOfTable(5, types, [](const FractionToDecimalType& type) {
        return TypePage{2, QString::fromUtf8(type.facts.name), {.spacing = {.boxGap = boxGap}, .roundingHint = rounds(type)}};
    });
}
