// The equations and the mixed operations of the 四则运算 tab, each type a row of
// forms written with letters: the page shows each form with drawn numbers in
// place of the letters, and the key is worked out from the form itself, so a
// key always answers the question shown.

#include "generator_tables.h"
#include "operations_page.h"
#include "question_page.h"

#include "form_arithmetic.h"
#include "number_text.h"
#include "random_source.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

namespace {

// A letter's number: a whole number from least to most, multiplied by the
// numbers of the letters in `times` (drawn before it). A dividend made so is
// divisible by construction: "a ÷ b" with a = b × 2..9.
struct Letter {
    char name;
    int least;
    int most;
    const char* times = "";
};

// Forms that share one draw of their letters. A form with x is the left side
// of an equation, "x + a" reading "x + 15 = 42，x = (" with x as the key; any
// other form is worked out, "a + b × c" reading "36 + 4 × 7 = (". The two forms
// of a mixed operation show the same numbers without and with brackets, one
// below the other, since that contrast is what teaches the order of operations.
struct Group {
    std::vector<const char*> forms;
    std::vector<Letter> letters; // drawn in this order
};

// TimesTable: every product and every quotient is one of the times table, both
// factors (divisor and quotient) at most 9.
enum class Factors { Any, TimesTable };

// Whatever the draws give is redrawn, all letters anew, until every step of
// every form of the group comes out at least 1 and at most `most`, within the
// times table where the row asks for it, and the forms of a group differ in
// their answers. So no number on the way is ever negative or 0.
struct LetteredType {
    TypeFacts facts;
    long long most;
    Factors factors;
    std::vector<Group> groups; // taken in turn down the page
};

constexpr long long unbounded = std::numeric_limits<long long>::max();

using enum Factors;

// The rows stand in the order of the tree: the mixed operations, then the equations.
const LetteredType types[] = {
    // Mixed operations. 简单: two operations in the times table, nothing above
    // 100. 中等: two operations on two-digit numbers. 较难: three operations.
    {{"a1", "加减乘混合运算（简单）",   "二年级下", 8,  0}, 100, TimesTable, {
        {{"a + b × c", "(a + b) × c"}, {{'a', 1, 7}, {'b', 2, 8}, {'c', 2, 9}}},
        {{"a × b - c", "a × (b - c)"}, {{'a', 2, 9}, {'b', 2, 9}, {'c', 1, 8}}},
        {{"a × b + c", "a × (b + c)"}, {{'a', 2, 9}, {'b', 2, 8}, {'c', 1, 7}}}}},
    {{"a1", "加减乘混合运算（中等）",   "三年级上", 15, 1}, 999, Any, {
        {{"a + b × c", "(a + b) × c"}, {{'a', 10, 99}, {'b', 2, 9}, {'c', 2, 9}}},
        {{"a - b × c", "(a - b) × c"}, {{'a', 20, 99}, {'b', 2, 9}, {'c', 2, 9}}},
        {{"a × b + c", "a × (b + c)"}, {{'a', 2, 9}, {'b', 10, 60}, {'c', 10, 49}}},
        {{"a × b - c", "a × (b - c)"}, {{'a', 2, 9}, {'b', 20, 99}, {'c', 10, 89}}}}},
    {{"a1", "加减乘混合运算（较难）",   "三年级上", 25, 2}, 2000, Any, {
        {{"a + b × c - d", "(a + b) × c - d"}, {{'a', 10, 60}, {'b', 2, 9}, {'c', 2, 9}, {'d', 10, 60}}},
        {{"a - b × c + d", "(a - b) × (c + d)"}, {{'a', 20, 99}, {'b', 2, 9}, {'c', 2, 9}, {'d', 2, 9}}},
        {{"a × b + c × d", "a × (b + c) × d"}, {{'a', 2, 9}, {'b', 10, 30}, {'c', 2, 9}, {'d', 2, 5}}},
        {{"a × b - c × d", "a × (b - c) × d"}, {{'a', 2, 9}, {'b', 20, 50}, {'c', 2, 9}, {'d', 2, 5}}},
        {{"a + b × c + d", "(a + b) × (c + d)"}, {{'a', 10, 50}, {'b', 2, 9}, {'c', 2, 9}, {'d', 2, 9}}}}},
    {{"a1", "加减乘除混合运算（简单）", "二年级下", 10, 0}, 100, TimesTable, {
        {{"a + b ÷ c", "(a + b) ÷ c"}, {{'c', 2, 9}, {'a', 1, 8, "c"}, {'b', 1, 8, "c"}}},
        {{"a + b × c", "(a + b) × c"}, {{'a', 1, 7}, {'b', 2, 8}, {'c', 2, 9}}},
        {{"a - b ÷ c", "(a - b) ÷ c"}, {{'c', 2, 9}, {'a', 2, 9, "c"}, {'b', 1, 8, "c"}}},
        {{"a × b - c", "a × (b - c)"}, {{'a', 2, 9}, {'b', 2, 9}, {'c', 1, 8}}}}},
    // Two-digit numbers times or divided by one digit (88 ÷ 8) are 三年级下's;
    // its quotients have two digits, so that it never asks what （简单） asks.
    {{"a1", "加减乘除混合运算（中等）", "三年级下", 18, 1}, 999, Any, {
        {{"a + b ÷ c", "(a + b) ÷ c"}, {{'c', 2, 9}, {'a', 10, 19, "c"}, {'b', 10, 19, "c"}}},
        {{"a × b - c", "a × (b - c)"}, {{'a', 2, 9}, {'b', 20, 99}, {'c', 10, 89}}},
        {{"a - b ÷ c", "(a - b) ÷ c"}, {{'c', 2, 9}, {'a', 11, 19, "c"}, {'b', 10, 18, "c"}}},
        {{"a + b × c", "(a + b) × c"}, {{'a', 10, 99}, {'b', 2, 9}, {'c', 2, 9}}},
        {{"a ÷ b × c", "a ÷ (b × c)"}, {{'b', 2, 4}, {'c', 2, 4}, {'a', 3, 6, "bc"}}}}},
    {{"a1", "加减乘除混合运算（较难）", "三年级下", 30, 2}, 2000, Any, {
        {{"a × b + c ÷ d", "a × (b + c) ÷ d"}, {{'a', 2, 9}, {'d', 2, 9}, {'b', 2, 9, "d"}, {'c', 2, 9, "d"}}},
        {{"a - b ÷ c × d", "(a - b) ÷ c × d"}, {{'c', 2, 9}, {'d', 2, 9}, {'a', 10, 20, "c"}, {'b', 2, 9, "c"}}},
        {{"a + b × c - d", "(a + b) × (c - d)"}, {{'a', 10, 50}, {'b', 2, 9}, {'c', 5, 20}, {'d', 2, 9}}},
        {{"a × b - c ÷ d", "a × (b - c) ÷ d"}, {{'a', 2, 9}, {'d', 2, 9}, {'b', 3, 12, "d"}, {'c', 1, 9, "d"}}},
        {{"a + b ÷ c - d", "(a + b) ÷ c - d"}, {{'c', 2, 9}, {'a', 2, 12, "c"}, {'b', 2, 12, "c"}, {'d', 1, 9}}}}},

    // Equations: the solution x is drawn first and is at least 1 (for x ÷ a, x is
    // made a multiple of a, so the quotient stays whole).
    {{"b1", "方程运算1（简单）",        "五年级上", 8,  0}, 100, Any, {
        {{"x + a"}, {{'x', 1, 99}, {'a', 1, 99}}}}},
    {{"b1", "方程运算1（较难）",        "五年级上", 12, 1}, 999, Any, {
        {{"x + a"}, {{'x', 100, 899}, {'a', 100, 899}}},
        {{"a + x"}, {{'x', 100, 899}, {'a', 100, 899}}}}},
    {{"b1", "方程运算2（简单）",        "五年级上", 8,  0}, unbounded, Any, {
        {{"x - a"}, {{'x', 2, 100}, {'a', 1, 99}}}}},
    {{"b1", "方程运算2（较难）",        "五年级上", 12, 1}, unbounded, Any, {
        {{"a - x"}, {{'x', 1, 99}, {'a', 2, 100}}}}},
    {{"b1", "方程运算3（简单）",        "五年级上", 8,  0}, unbounded, Any, {
        {{"ax"}, {{'x', 2, 12}, {'a', 2, 9}}}}},
    {{"b1", "方程运算3（较难）",        "五年级上", 12, 1}, unbounded, Any, {
        {{"ax"}, {{'x', 2, 40}, {'a', 11, 25}}}}},
    {{"b1", "方程运算4（简单）",        "五年级上", 12, 0}, unbounded, Any, {
        {{"x ÷ a"}, {{'a', 2, 9}, {'x', 2, 12, "a"}}}}},
    {{"b1", "方程运算4（较难）",        "五年级上", 18, 1}, unbounded, Any, {
        {{"ax + b"}, {{'x', 2, 20}, {'a', 2, 9}, {'b', 1, 50}}},
        {{"ax - b"}, {{'x', 2, 20}, {'a', 2, 9}, {'b', 1, 50}}}}},
};

std::size_t slot(char letter)
{
    return std::size_t(letter - 'a');
}

LetterValues drawLetters(const std::vector<Letter>& letters, RandomSource& random)
{
    LetterValues values{};
    for (const Letter& letter : letters) {
        long long value = draw(random, letter.most - letter.least + 1, letter.least);
        for (const char* factor = letter.times; *factor; ++factor)
            value *= values[slot(*factor)];
        values[slot(letter.name)] = value;
    }
    return values;
}

bool withinTimesTable(const Step& step)
{
    if (step.operation == u'×')
        return step.left <= 9 && step.right <= 9;
    if (step.operation == u'÷')
        return step.right <= 9 && step.result <= 9;
    return true;
}

// × 1 and ÷ 1 ask nothing, a bracket that makes 1 (5 × (4 - 3)) least of all.
bool timesOrDividesByOne(const Step& step)
{
    return (step.operation == u'×' || step.operation == u'÷') && (step.left == 1 || step.right == 1);
}

bool keepsTheRules(const LetteredType& type, const WorkedOut& worked)
{
    return std::all_of(worked.steps.begin(), worked.steps.end(), [&](const Step& step) {
        return step.result >= 1 && step.result <= type.most && !timesOrDividesByOne(step)
            && (type.factors == Any || withinTimesTable(step));
    });
}

bool isEquation(QStringView form)
{
    return form.contains(u'x');
}

// The numbers a form shows, in the order it shows them; x is the unknown.
std::vector<ExactNumber> lettersShown(QStringView form, const LetterValues& values)
{
    std::vector<ExactNumber> shown;
    for (const QChar c : form)
        if (c >= u'a' && c <= u'z' && c != u'x')
            shown.push_back(values[slot(char(c.unicode()))]);
    return shown;
}

// The group's questions from one draw, or none when the draw breaks a rule of the type.
std::vector<Question> questionsOf(const LetteredType& type, const Group& group, const LetterValues& values)
{
    std::vector<Question> questions;
    std::vector<long long> answers;
    for (const char* form : group.forms) {
        const QString written = QString::fromUtf8(form);
        const auto worked = workOut(written, values);
        if (!worked || !keepsTheRules(type, *worked)
            || std::find(answers.begin(), answers.end(), worked->value) != answers.end())
            return {};
        answers.push_back(worked->value);
        std::vector<ExactNumber> shown = lettersShown(written, values);
        if (isEquation(written)) {
            shown.push_back(worked->value);
            questions.push_back(operationsQuestion(Family::Equation, AnswerKind::Equation, std::move(shown),
                                                   writeOut(written, values) + QStringLiteral(" = ")
                                                       + decimalText(double(worked->value)) + QStringLiteral("，x = ("),
                                                   values[slot('x')]));
        } else {
            questions.push_back(operationsQuestion(Family::MixedOperations, AnswerKind::Whole, std::move(shown),
                                                   writeOut(written, values) + QStringLiteral(" = ("), worked->value));
        }
    }
    return questions;
}

std::vector<Question> drawGroup(const LetteredType& type, const Group& group, RandomSource& random)
{
    std::vector<Question> questions;
    while (questions.empty())
        questions = questionsOf(type, group, drawLetters(group.letters, random));
    return questions;
}

std::vector<Question> drawPage(const LetteredType& type, RandomSource& random)
{
    std::vector<Question> page(10);
    std::size_t filled = 0;
    auto onThePage = [&](const Question& question) {
        return std::any_of(page.begin(), page.begin() + std::ptrdiff_t(filled),
                           [&](const Question& shown) { return asksTheSame(shown, question); });
    };
    for (std::size_t turn = 0; filled < page.size(); ++turn) {
        const Group& group = type.groups[turn % type.groups.size()];
        std::vector<Question> questions = drawGroup(type, group, random);
        // Groups of forms are drawn whole, so the page's own rule is kept here
        // group by group; its tries fill the smallest types (方程运算3（简单）
        // and 方程运算4（简单）, 88 questions each) without a repeat.
        for (int tries = 1; tries < triesForAFittingQuestion && std::any_of(questions.begin(), questions.end(), onThePage);
             ++tries)
            questions = drawGroup(type, group, random);
        for (std::size_t i = 0; i < questions.size() && filled < page.size(); ++i)
            page[filled++] = questions[i];
    }
    return page;
}

} // namespace

std::vector<ExerciseType> equationAndMixedTypes()
{
    return typesOfTable(6, types, [](const LetteredType& type) { return TypePage{2, QString::fromUtf8(type.facts.name)}; });
}
