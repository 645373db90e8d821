// The chained additions and subtractions of four numbers of the 四则运算 tab,
// ten questions on page 2 (the tab's other types: equation_and_mixed_types.cpp).

#include "generator_tables.h"
#include "number_text.h"
#include "operations_page.h"
#include "question_page.h"
#include "random_source.h"

#include <algorithm>
#include <array>

namespace {

// Int(Rnd × n) + m: a whole number from m to m + n − 1.
struct Draw {
    int n;
    int m;
};

// The three separators between a, b, c and d. Their blanks are part of the
// question as the pupil has always seen it, odd ones included.
using Separators = std::array<const char*, 3>;

const Separators plusThreeTimes = {" + ", " + ", " + "};
const Separators minusThreeTimes = {" - ", " - ", " - "};
// The mixed forms, two questions of each in this order down the page.
const std::array<Separators, 5> mixedForms = {{
    {" + ", " + ", " - "},
    {" + ", "  - ", " - "},
    {" + ", "  - ", "+ "},
    {"  - ", " + ", "+ "},
    {"  - ", " + ", "  - "},
}};

enum class Signs { Plus, Minus, MixedByItem };

// One exercise type: four numbers drawn a, b, c, d in this order, all drawn
// again while a step of the question passes `most`, the numbers the type's
// half-year counts within (一年级上 to 20, 二年级上 to 100). The ranges keep
// every step of every question at least 1.
struct ChainedType {
    TypeFacts facts;
    Draw a, b, c, d;
    Signs signs;
    int most;
};

using enum Signs;

const ChainedType types[] = {
    // facts                                            a            b           c           d           signs        most
    {{"a1", "连加运算（简单）",     "一年级上", 6,  0}, {9, 1},      {9, 1},     {9, 1},     {9, 1},     Plus,        20},
    {{"a1", "连加运算（中等）",     "二年级上", 12, 1}, {11, 10},    {11, 10},   {11, 10},   {11, 10},   Plus,        100},
    {{"a1", "连加运算（较难）",     "三年级上", 20, 2}, {51, 10},    {51, 10},   {21, 100},  {21, 100},  Plus,        1000},
    {{"a1", "连减运算（简单）",     "一年级下", 8,  0}, {8, 28},     {9, 1},     {9, 1},     {9, 1},     Minus,       100},
    // At least 80 − 30 − 20 − 20: every step stays at least 10.
    {{"a1", "连减运算（中等）",     "二年级上", 14, 1}, {20, 80},    {30, 1},    {20, 1},    {20, 1},    Minus,       100},
    {{"a1", "连减运算（较难）",     "三年级上", 22, 2}, {50, 451},   {51, 100},  {51, 100},  {51, 100},  Minus,       1000},
    {{"a1", "加减混合运算（简单）", "一年级下", 8,  0}, {9, 22},     {7, 1},     {7, 1},     {7, 1},     MixedByItem, 100},
    {{"a1", "加减混合运算（中等）", "二年级上", 14, 1}, {20, 61},    {11, 10},   {11, 10},   {11, 10},   MixedByItem, 100},
    // A start of 200 or more cannot be used up by three numbers below 100.
    {{"a1", "加减混合运算（较难）", "三年级上", 22, 2}, {301, 200},  {90, 10},   {90, 10},   {90, 10},   MixedByItem, 1000},
};

const Separators& separatorsOf(Signs signs, std::size_t item)
{
    switch (signs) {
    case Plus:
        return plusThreeTimes;
    case Minus:
        return minusThreeTimes;
    case MixedByItem:
        break;
    }
    return mixedForms[item / 2];
}

using Numbers = std::array<int, 4>;

bool adds(const char* separator)
{
    return QString::fromUtf8(separator).contains(u'+');
}

// The numbers on the way: the first number, then what each step makes of it; the last is the answer.
Numbers stepsOf(const Numbers& numbers, const Separators& separators)
{
    Numbers steps = numbers;
    for (std::size_t i = 0; i < separators.size(); ++i)
        steps[i + 1] = steps[i] + (adds(separators[i]) ? numbers[i + 1] : -numbers[i + 1]);
    return steps;
}

Question drawQuestion(const ChainedType& type, std::size_t item, RandomSource& random)
{
    const Separators& separators = separatorsOf(type.signs, item);
    auto drawNumbers = [&] {
        return Numbers{draw(random, type.a.n, type.a.m), draw(random, type.b.n, type.b.m),
                       draw(random, type.c.n, type.c.m), draw(random, type.d.n, type.d.m)};
    };
    Numbers numbers = drawNumbers();
    Numbers steps = stepsOf(numbers, separators);
    while (*std::max_element(steps.begin(), steps.end()) > type.most) {
        numbers = drawNumbers();
        steps = stepsOf(numbers, separators);
    }
    QString text = Str(numbers[0]);
    for (std::size_t i = 0; i < separators.size(); ++i)
        text += QString::fromUtf8(separators[i]) + Str(numbers[i + 1]);
    return operationsQuestion(Family::ChainedOperations, AnswerKind::Whole, {numbers.begin(), numbers.end()},
                              text + QStringLiteral(" = ("), steps.back());
}

std::vector<Question> drawPage(const ChainedType& type, RandomSource& random)
{
    return drawQuestionPage([&](int item) { return drawQuestion(type, std::size_t(item), random); });
}

} // namespace

std::vector<ExerciseType> chainedTypes()
{
    return typesOfTable(6, types, [](const ChainedType& type) { return TypePage{2, QString::fromUtf8(type.facts.name)}; });
}

Question operationsQuestion(Family family, AnswerKind kind, std::vector<ExactNumber> shown, const QString& text,
                            long long answer)
{
    Question question;
    question.family = family;
    question.kind = kind;
    question.operands = std::move(shown);
    question.result = answer;
    question.pieces = QStringList{text, QStringLiteral(")")};
    question.keys = QStringList{decimalText(double(answer))};
    return question;
}
