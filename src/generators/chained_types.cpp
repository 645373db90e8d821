// The chained additions and subtractions of four numbers of the 四则运算 tab,
// ten questions on page 2 (the tab's other types: equation_and_mixed_types.cpp).

#include "generator_tables.h"
#include "number_text.h"
#include "operations_page.h"
#include "random_source.h"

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

// One exercise type: four numbers drawn a, b, c, d in this order, never redrawn.
// The ranges keep every step of every question at least 1.
struct ChainedType {
    TypeFacts facts;
    Draw a, b, c, d;
    Signs signs;
};

using enum Signs;

const ChainedType types[] = {
    // facts                                            a            b           c           d
    {{"a1", "连加运算（简单）",     "一年级上", 6,  0}, {9, 1},      {9, 1},     {9, 1},     {9, 1},     Plus},
    {{"a1", "连加运算（中等）",     "二年级上", 12, 1}, {11, 10},    {11, 10},   {11, 10},   {11, 10},   Plus},
    {{"a1", "连加运算（较难）",     "三年级上", 20, 2}, {51, 10},    {51, 10},   {21, 100},  {21, 100},  Plus},
    {{"a1", "连减运算（简单）",     "一年级下", 8,  0}, {8, 28},     {9, 1},     {9, 1},     {9, 1},     Minus},
    {{"a1", "连减运算（中等）",     "二年级上", 14, 1}, {20, 151},   {100, 1},   {30, 1},    {20, 1},    Minus},
    {{"a1", "连减运算（较难）",     "三年级上", 22, 2}, {50, 451},   {51, 100},  {51, 100},  {51, 100},  Minus},
    {{"a1", "加减混合运算（简单）", "一年级下", 8,  0}, {9, 22},     {7, 1},     {7, 1},     {7, 1},     MixedByItem},
    {{"a1", "加减混合运算（中等）", "二年级上", 14, 1}, {20, 61},    {11, 10},   {11, 10},   {11, 10},   MixedByItem},
    // A start of 200 or more cannot be used up by three numbers below 100.
    {{"a1", "加减混合运算（较难）", "三年级上", 22, 2}, {301, 200},  {90, 10},   {90, 10},   {90, 10},   MixedByItem},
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

Question drawQuestion(const ChainedType& type, std::size_t item, RandomSource& random)
{
    const std::array<int, 4> numbers = {draw(random, type.a.n, type.a.m), draw(random, type.b.n, type.b.m),
                                        draw(random, type.c.n, type.c.m), draw(random, type.d.n, type.d.m)};
    const Separators& separators = separatorsOf(type.signs, item);
    QString text = Str(numbers[0]);
    int value = numbers[0];
    for (std::size_t i = 0; i < separators.size(); ++i) {
        const QString separator = QString::fromUtf8(separators[i]);
        text += separator + Str(numbers[i + 1]);
        value += separator.contains(u'+') ? numbers[i + 1] : -numbers[i + 1];
    }
    return operationsQuestion(Family::ChainedOperations, AnswerKind::Whole, {numbers.begin(), numbers.end()},
                              text + QStringLiteral(" = ("), value);
}

std::vector<Question> drawPage(const ChainedType& type, RandomSource& random)
{
    std::vector<Question> page(10);
    for (std::size_t i = 0; i < page.size(); ++i)
        page[i] = drawQuestion(type, i, random);
    return page;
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
