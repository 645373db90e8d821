// The types of the 找规律 tab: ten rows of numbers on page 5, each with its
// answer box inside the row, or the one picture question of page 6.

#include "generator_tables.h"
#include "number_rows.h"
#include "number_sense.h"
#include "number_text.h"
#include "question_page.h"
#include "random_source.h"

#include <functional>
#include <variant>
#include <vector>

namespace {

// A number pattern: the terms before the missing one, the missing term and the terms after it.
NumberRow patternRow(const std::vector<int>& before, int missing, const std::vector<int>& after)
{
    NumberRow row{Str(before.front()), QStringLiteral("）"), missing};
    for (std::size_t k = 1; k < before.size(); ++k)
        row.beforeBox += QStringLiteral("  ,  ") + Str(before[k]);
    row.beforeBox += QStringLiteral(" , （");
    for (const int term : after)
        row.afterBox += QStringLiteral("  ,  ") + Str(term);
    return row;
}

// The patterns are built by counting loops, and each missing term is reckoned
// from its loop's counter after the loop: the first value beyond the loop's end.

// Eight consecutive numbers from s; the 4th to 7th is missing.
NumberRow consecutiveNumbers(RandomSource& random)
{
    const int s = draw(random, 12, 1);
    const int n = draw(random, 4, 1);
    std::vector<int> before{s};
    int j = 0;
    for (; j <= n; ++j)
        before.push_back(s + j + 1);
    const int missing = s + j + 1;
    std::vector<int> after;
    for (int k = 0; k <= 4 - n; ++k)
        after.push_back(missing + k + 1);
    return patternRow(before, missing, after);
}

// Steps of d = 2 or 3 from s: 2 + ⌊n / d⌋ terms before the gap, 1 + ⌊(4 − n) / d⌋ after it.
NumberRow stepsOfTwoOrThree(RandomSource& random)
{
    const int d = draw(random, 2, 2);
    const int s = draw(random, 12, 1);
    const int n = draw(random, 4, 1);
    std::vector<int> before{s};
    int j = 0;
    for (; j <= n; j += d)
        before.push_back(s + j + d);
    const int missing = s + j + d;
    std::vector<int> after;
    for (int k = 0; k <= 4 - n; k += d)
        after.push_back(missing + k + d);
    return patternRow(before, missing, after);
}

// The multiples s, 2s, … 6s of s = 4..9, a line of the times table (二年级上
// counts within 100); the 3rd to 6th is missing.
NumberRow multiples(RandomSource& random)
{
    const int s = draw(random, 6, 4);
    const int n = draw(random, 4, 1);
    std::vector<int> before{s};
    int j = 1;
    for (; j <= n; ++j)
        before.push_back(s * j + s);
    const int missing = s * j + s;
    std::vector<int> after;
    for (int k = 1; k <= 4 - n; ++k)
        after.push_back(s * (j + k) + s);
    return patternRow(before, missing, after);
}

// Where a row's box and mark stand: the width of the box, which stands 100
// twips behind the text before it, and the gap between the row and its mark.
struct RowLayout {
    int boxWidth;
    int markGap;
};

// The patterns: a box that shows three digits in the page's font (no term
// passes 54), and the mark a little apart from the last term ("15  √").
constexpr RowLayout pattern{600, 300};
// The number-sense rows, whose answers reach four digits (10³).
constexpr RowLayout numberSense{700, 300};
// Numbers to put in order make the longest rows: a box for their three digits
// at most, and the mark a little closer.
constexpr RowLayout inOrder{600, 150};

// BesidePicture: the rows leave Picture8 its corner of the page. WholeWidth:
// the rows need the page's whole width, and the picture makes way.
enum class RowsReach { BesidePicture, WholeWidth };

// Page 5: ten rows of one rule, ten different answers.
struct NumberRows {
    Family family;
    RowLayout layout;
    std::function<NumberRow(RandomSource&)> row;
    RowsReach reach = RowsReach::BesidePicture;
};

// Page 6, one question: of the 24 puppies and the 24 birds of its pictures, so
// many puppies and fewer birds (at least one) are shown. How many more puppies?
struct PictureQuestion {
    Range puppies;
};

struct NumberRowType {
    TypeFacts facts;
    std::variant<NumberRows, PictureQuestion> rule;
};

using enum Family;

// Each family's levels rise by a measure a teacher knows: the patterns by
// their step (1; 2 or 3; a number of 4..9), remainders by the steps of the
// division (the quotient given; a one-digit divisor; a two-digit one), the
// comparisons, orderings and complements by the digits of their numbers, and
// the means by how many numbers are added and how large they are.
const NumberRowType types[] = {
    // facts                                                  family, layout, row, and how far the rows reach
    {{"a1", "规律运算（最简单）", "一年级下", 5,  0}, NumberRows{NumberPattern, pattern, consecutiveNumbers}},
    {{"a1", "规律运算（简单）",   "一年级下", 6,  1}, NumberRows{NumberPattern, pattern, stepsOfTwoOrThree}},
    {{"a1", "规律运算（中等）",   "二年级上", 10, 2}, NumberRows{NumberPattern, pattern, multiples}},
    {{"b1", "多多少（简单）",     "一年级下", 5,  0}, PictureQuestion{.puppies = {10, 24}}},
    {{"b1", "多多少（较难）",     "二年级上", 8,  1}, NumberRows{NumberSense, numberSense, HowManyMore{.amounts = {10, 100}}}},
    {{"b1", "少多少（简单）",     "一年级下", 5,  0}, NumberRows{NumberSense, numberSense, HowManyFewer{.amounts = {1, 20}}}},
    {{"b1", "少多少（较难）",     "二年级上", 8,  1}, NumberRows{NumberSense, numberSense, HowManyFewer{.amounts = {10, 100}}}},
    {{"c1", "数字排序（简单）",   "一年级上", 10, 0}, NumberRows{NumberSense, inOrder, InOrder{.numbers = {1, 20}}}},
    {{"c1", "数字排序（中等）",   "一年级下", 15, 1}, NumberRows{NumberSense, inOrder, InOrder{.numbers = {10, 99}}}},
    {{"c1", "数字排序（困难）",   "二年级下", 20, 2}, NumberRows{NumberSense, inOrder, InOrder{.numbers = {100, 999}}, RowsReach::WholeWidth}},
    {{"d1", "求补数（简单）",     "一年级上", 3,  0}, NumberRows{NumberSense, numberSense, Complement{.whole = 10, .part = {1, 9}, .wholes = 2}}},
    {{"d1", "求补数（中等）",     "二年级上", 6,  1}, NumberRows{NumberSense, numberSense, Complement{.whole = 100, .part = {10, 99}}}},
    {{"d1", "求补数（较难）",     "三年级上", 8,  2}, NumberRows{NumberSense, numberSense, Complement{.whole = 1000, .part = {100, 999}}}},
    {{"e1", "求平均数（简单）",   "四年级下", 15, 0}, NumberRows{NumberSense, numberSense, MeanOf{.count = 3, .numbers = {1, 30}}}},
    {{"e1", "求平均数（中等）",   "四年级下", 25, 1}, NumberRows{NumberSense, numberSense, MeanOf{.count = 4, .numbers = {10, 99}}}},
    {{"e1", "求平均数（较难）",   "四年级下", 40, 2}, NumberRows{NumberSense, numberSense, MeanOf{.count = 5, .numbers = {50, 200}}}},
    {{"f1", "求余数（简单）",     "二年级下", 5,  0}, NumberRows{NumberSense, numberSense, RemainderAfterQuotient{.divisor = {2, 9}, .quotient = {1, 9}}}},
    {{"f1", "求余数（中等）",     "三年级下", 8,  1}, NumberRows{NumberSense, numberSense, RemainderOf{.divisor = {2, 9}, .dividend = {10, 99}}}},
    {{"f1", "求余数（较难）",     "四年级上", 25, 2}, NumberRows{NumberSense, numberSense, RemainderOf{.divisor = {11, 99}, .dividend = {100, 999}}}},
    {{"g1", "10以内平方计算",     "五年级上", 3,  0}, NumberRows{NumberSense, numberSense, Power{.exponent = 2, .base = {1, 10}}}},
    {{"g1", "20以内平方计算",     "五年级上", 5,  0}, NumberRows{NumberSense, numberSense, Power{.exponent = 2, .base = {11, 20}}}},
    {{"g1", "10以内立方计算",     "五年级下", 5,  0}, NumberRows{NumberSense, numberSense, Power{.exponent = 3, .base = {1, 10}}}},
};

Question rowQuestion(Family family, const NumberRow& row)
{
    Question question;
    question.family = family;
    question.kind = AnswerKind::Whole;
    question.result = row.answer;
    question.pieces = QStringList{row.beforeBox, row.afterBox};
    question.keys = QStringList{decimalText(row.answer)};
    return question;
}

// Each row's box stands boxGap twips behind the text before it, the text
// after it right behind the box, and the mark behind that.
constexpr int boxGap = 100;

std::vector<Question> drawPage(const NumberRows& rule, RandomSource& random)
{
    const auto asked = [&](const NumberRow& row) { return rowQuestion(rule.family, row); };
    const auto rows = drawQuestions<NumberRow>([&](int) { return rule.row(random); }, asked);
    return asQuestions(rows, asked);
}

std::vector<Question> drawPage(const PictureQuestion& rule, RandomSource& random)
{
    const int puppies = draw(random, rule.puppies.size(), rule.puppies.least);
    const int birds = draw(random, puppies - 1, 1);
    Question question;
    question.family = Family::NumberSense;
    question.kind = AnswerKind::Whole;
    question.operands = {puppies, birds};
    question.operation = u'-';
    question.result = puppies - birds;
    question.pieces = QStringList{QString::fromUtf8(pictureQuestionPieces[0]), QString::fromUtf8(pictureQuestionPieces[1])};
    question.keys = QStringList{decimalText(puppies - birds)};
    question.text = QStringLiteral("%1只小狗，%2只小鸟，小狗比小鸟多（ ）只").arg(puppies).arg(birds);
    return {question};
}

PageLook lookOf(const NumberRowType& type)
{
    const auto* rows = std::get_if<NumberRows>(&type.rule);
    if (!rows)
        return {};
    // A new page shows the picture, unless its rows need the room; the marks always do.
    return {.spacing = {.boxGap = boxGap, .boxWidth = rows->layout.boxWidth, .markGap = rows->layout.markGap},
            .picture = rows->reach == RowsReach::WholeWidth ? TypePicture::Hidden : TypePicture::ShownUntilMarked};
}

std::vector<Question> drawPage(const NumberRowType& type, RandomSource& random)
{
    return std::visit([&](const auto& rule) { return drawPage(rule, random); }, type.rule);
}

} // namespace

std::vector<ExerciseType> numberRowTypes()
{
    return typesOfTable(4, types, [](const NumberRowType& type) {
        const int page = std::holds_alternative<PictureQuestion>(type.rule) ? 6 : 5;
        return TypePage{page, QString::fromUtf8(type.facts.name), lookOf(type)};
    });
}
