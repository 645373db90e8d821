// Time units, intervals, durations and money: one answer per question on page
// 2, two (the larger unit and the smaller) on page 3.

#include "time_and_money.h"

#include "main_form.h"
#include "number_text.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// Int(Rnd × n) + m. With n = 0 it is the fixed value m and takes nothing from
// the random source; the unused draws of a row are such zeros.
struct Draw {
    int n = 0;
    int m = 0;
};
constexpr Draw fixed(int value)
{
    return {0, value};
}

// A type's numbers: as drawn, in order, or as the question shows them, %1 to %4.
using Numbers = std::array<long long, 4>;
using Draws = Draw[4];

// What a type's numbers count as in a key.
constexpr long long minutes(long long h, long long m)
{
    return h * 60 + m;
}
constexpr long long seconds(long long h, long long m, long long s)
{
    return h * 3600 + m * 60 + s;
}
constexpr long long jiao(long long yuan, long long j)
{
    return yuan * 10 + j;
}

// The conditions under which a type keeps its numbers; until they hold, all
// of them are drawn again, in the same order.
bool wholeRatioOfDurations(const Numbers& v)
{
    return minutes(v[0], v[1]) % minutes(v[2], v[3]) == 0;
}
bool wholeRatioOfAmounts(const Numbers& v)
{
    return jiao(v[0], v[1]) % jiao(v[2], v[3]) == 0;
}
bool firstNotShorter(const Numbers& v)
{
    return minutes(v[0], v[1]) >= minutes(v[2], v[3]);
}
// Both times before noon or both after it, the second not earlier: the pupil
// counts within one half of the day.
bool withinOneHalfDay(const Numbers& v)
{
    return v[0] <= v[2] && (v[0] < 12) == (v[2] < 12);
}
bool dividendFrom17Hours(const Numbers& v)
{
    return v[0] >= 17;
}
// At least 15 yuan, and some jiao: an amount of whole yuan would read "120元0角".
// So ÷ 10 never stays, as every multiple of 10 jiao is whole yuan.
bool dividendFrom15YuanWithJiao(const Numbers& v)
{
    return v[0] >= 15 && v[1] > 0;
}

using N = const Numbers&;

Numbers asDrawn(N drawn)
{
    return drawn;
}

// A division drawn quotient first, so that it comes out exactly: the question
// shows the quotient × the divisor, in the larger unit and what remains.
template <int perLargerUnit>
Numbers dividendOfQuotient(N drawn)
{
    const long long quotient = drawn[0];
    const long long divisor = drawn[1];
    const long long dividend = quotient * divisor;
    return {dividend / perLargerUnit, dividend % perLargerUnit, divisor, 0};
}

using enum Family;

// Page 2: the question, the box `gap` twips behind it, the unit label behind the box.
struct OneNumberType {
    const char* name;
    Family family;
    const char* question;
    const char* unit;
    int gap;
    Draws draws;
    long long (*key)(N);
    bool (*keep)(N) = nullptr;
};

const OneNumberType oneNumberTypes[] = {
    // name                family           question                                     unit    gap  draws, in order                      key; drawn again until `keep` holds
    {"时转分（简单）",   TimeConversion,  "%1小时%2分=（",                             "）分", 100, {{9, 1}, {40, 1}},                    [](N v) { return minutes(v[0], v[1]); }},
    {"时转分（较难）",   TimeConversion,  "%1小时%2分=（",                             "）分", 100, {{89, 12}, {59, 1}},                  [](N v) { return minutes(v[0], v[1]); }},
    {"时转秒（简单）",   TimeConversion,  "%1小时%2分%3秒=（",                         "）秒", 100, {{12, 1}, {59, 1}, {59, 1}},          [](N v) { return seconds(v[0], v[1], v[2]); }},
    {"时转秒（较难）",   TimeConversion,  "%1小时%2分%3秒=（",                         "）秒", 100, {{77, 24}, {59, 1}, {59, 1}},         [](N v) { return seconds(v[0], v[1], v[2]); }},
    // Times of day on the 24-hour clock, here from 6时 to 17时59分. The first
    // minute is at most 30 and the second at least 40, so no hour is borrowed.
    {"时间间隔（简单）", TimeInterval,    "从 %1时%2分 到 %3时%4分，经过了（",          "）分", 100, {{12, 6}, {31, 0}, {12, 6}, {20, 40}}, [](N v) { return minutes(v[2], v[3]) - minutes(v[0], v[1]); }, withinOneHalfDay},
    // From the morning (6时 on) to the afternoon or evening (up to 21时), the
    // second minute below the first: an hour is borrowed.
    {"时间间隔（中等）", TimeInterval,    "从 %1时%2分 到 %3时%4分，经过了（",          "）分", 100, {{6, 6}, {20, 40}, {10, 12}, {31, 0}}, [](N v) { return minutes(v[2], v[3]) - minutes(v[0], v[1]); }},
    // Over midnight: what is left of the first day, then the time of the next.
    {"时间间隔（较难）", TimeInterval,    "从 %1时%2分 到 第二天 %3时%4分，经过了（",   "）分", 100, {{12, 12}, {20, 40}, {12, 1}, {31, 0}}, [](N v) { return 1440 - minutes(v[0], v[1]) + minutes(v[2], v[3]); }},
    // About one draw in 250 divides: an item takes a few hundred draws.
    {"时间计算（除2）",  TimeArithmetic,  "%1小时%2分是%3小时%4分的（",                 "）倍", 0,   {{113, 13}, {60, 0}, {12, 1}, {51, 0}}, [](N v) { return minutes(v[0], v[1]) / minutes(v[2], v[3]); }, wholeRatioOfDurations},
    {"人民币（元转角）", MoneyConversion, "%1元%2角=（",                               "）角", 0,   {{15, 1}, {10, 0}},                   [](N v) { return jiao(v[0], v[1]); }},
    // About one draw in 60 divides.
    {"人民币（除法2）",  MoneyArithmetic, "%1元%2角是%3元%4角的（",                     "）倍", 0,   {{200, 1}, {9, 1}, {15, 1}, {9, 1}},  [](N v) { return jiao(v[0], v[1]) / jiao(v[2], v[3]); }, wholeRatioOfAmounts},
};

// Page 3: the question, then box, middle label, box, closing label. The result
// is counted in the smaller unit; the boxes take it apart into the larger unit
// and what remains.
struct TwoNumberType {
    const char* name;
    Family family;
    const char* question;
    const char* middle;
    const char* closing;
    int perLargerUnit; // 60 minutes to the hour or seconds to the minute, 10 jiao to the yuan
    Draws draws;
    long long (*result)(N); // from the numbers the question shows
    Numbers (*shown)(N) = asDrawn; // the numbers the question shows, made from those drawn
    bool (*keep)(N) = nullptr; // holds for the numbers the question shows
    Draws redraws{}; // the rules of a redraw where they differ from the first draws
    const Draws* drawsByItem = nullptr; // for a type whose draws change down the page: one set per item
};

// 人民币（减法） pays with one note of whole yuan, larger further down the
// page, for a price below it: the note y1 is fixed, y2 and j2 are drawn.
const Draws changeFromANote[10] = {
    {fixed(5), {4, 1}, {9, 1}},    {fixed(5), {4, 1}, {9, 1}},   {fixed(5), {4, 1}, {9, 1}},
    {fixed(10), {9, 1}, {9, 1}},   {fixed(10), {9, 1}, {9, 1}},  {fixed(10), {9, 1}, {9, 1}},
    {fixed(50), {49, 1}, {9, 1}},  {fixed(50), {49, 1}, {9, 1}},
    {fixed(100), {99, 1}, {9, 1}}, {fixed(100), {99, 1}, {9, 1}},
};

const TwoNumberType twoNumberTypes[] = {
    // name                family           question                          middle      closing  per  draws, in order                      result in the smaller unit; how the question shows the draws; redraw
    {"分转时（简单）",   TimeConversion,  "%1分=（",                        "）小时（", "）分",  60, {{901, 100}},                         [](N v) { return v[0]; }},
    {"分转时（较难）",   TimeConversion,  "%1分=（",                        "）小时（", "）分",  60, {{8001, 2000}},                       [](N v) { return v[0]; }},
    {"秒转分（简单）",   TimeConversion,  "%1秒=（",                        "）分（",   "）秒",  60, {{901, 100}},                         [](N v) { return v[0]; }},
    {"秒转分（较难）",   TimeConversion,  "%1秒=（",                        "）分（",   "）秒",  60, {{9899, 1000}},                       [](N v) { return v[0]; }},
    // At most 59 + 28 minutes: one hour is carried at most.
    {"时间计算（加）",   TimeArithmetic,  "%1小时%2分 + %3小时%4分 =（",    "）小时（", "）分",  60, {{15, 1}, {20, 40}, {15, 1}, {29, 0}}, [](N v) { return minutes(v[0], v[1]) + minutes(v[2], v[3]); }},
    // A first time shorter than the second is drawn again, from narrower hours.
    {"时间计算（减）",   TimeArithmetic,  "%1小时%2分 - %3小时%4分 =（",    "）小时（", "）分",  60, {{50, 1}, {60, 0}, {25, 1}, {60, 0}}, [](N v) { return minutes(v[0], v[1]) - minutes(v[2], v[3]); },
                                                                                       asDrawn, firstNotShorter, {{24, 1}, {60, 0}, {15, 1}, {60, 0}}},
    {"时间计算（乘）",   TimeArithmetic,  "%1小时%2分 × %3 =（",            "）小时（", "）分",  60, {{18, 1}, {60, 0}, {15, 1}},          [](N v) { return minutes(v[0], v[1]) * v[2]; }},
    // The quotient, 1小时4分 to 15小时41分, then the divisor; a dividend below 17 hours is drawn again.
    {"时间计算（除1）",  TimeArithmetic,  "%1小时%2分 ÷ %3 =（",            "）小时（", "）分",  60, {{878, 64}, {15, 2}},                 [](N v) { return minutes(v[0], v[1]) / v[2]; },
                                                                                       dividendOfQuotient<60>, dividendFrom17Hours},
    {"人民币（角转元）", MoneyConversion, "%1角=（",                        "）元（",   "）角",  10, {{141, 10}},                          [](N v) { return v[0]; }},
    {"人民币（加法）",   MoneyArithmetic, "%1元%2角 + %3元%4角 =（",        "）元（",   "）角",  10, {{15, 1}, {9, 1}, {15, 1}, {9, 1}},   [](N v) { return jiao(v[0], v[1]) + jiao(v[2], v[3]); }},
    {"人民币（减法）",   MoneyArithmetic, "%1元 - %2元%3角 =（",            "）元（",   "）角",  10, {},                                   [](N v) { return jiao(v[0], 0) - jiao(v[1], v[2]); },
                                                                                       asDrawn, nullptr, {}, changeFromANote},
    {"人民币（乘法）",   MoneyArithmetic, "%1元%2角 × %3 =（",              "）元（",   "）角",  10, {{15, 1}, {9, 1}, {13, 1}},           [](N v) { return jiao(v[0], v[1]) * v[2]; }},
    // The quotient, 1元2角 to 15元4角, then the divisor; the dividend is kept from 15元1角 on.
    {"人民币（除法1）",  MoneyArithmetic, "%1元%2角 ÷ %3 =（",              "）元（",   "）角",  10, {{143, 12}, {12, 2}},                 [](N v) { return jiao(v[0], v[1]) / v[2]; },
                                                                                       dividendOfQuotient<10>, dividendFrom15YuanWithJiao},
};

Numbers drawAll(RandomSource& random, const Draws& draws)
{
    Numbers numbers{};
    for (std::size_t k = 0; k < numbers.size(); ++k)
        numbers[k] = draws[k].n > 0 ? draw(random, draws[k].n, draws[k].m) : draws[k].m;
    return numbers;
}

// Draws a type's numbers and makes the ones the question shows; draws all of
// them again while those do not keep the type's condition.
Numbers drawNumbers(RandomSource& random, const Draws& draws, const Draws& redraws, Numbers (*shown)(N), bool (*keep)(N))
{
    Numbers numbers = shown(drawAll(random, draws));
    while (keep && !keep(numbers))
        numbers = shown(drawAll(random, redraws));
    return numbers;
}

// The question as a teacher writes it: "12小时59分 + 2小时25分 =（", each
// number glued to its unit, the blanks written in the pattern.
QString questionText(const char* pattern, const Numbers& numbers)
{
    QString text = QString::fromUtf8(pattern);
    for (std::size_t k = 0; k < numbers.size(); ++k)
        text.replace(QStringLiteral("%%1").arg(k + 1), decimalText(double(numbers[k])));
    return text;
}

QString keyText(long long number)
{
    return decimalText(double(number));
}

// How many numbers a question pattern shows: %1 to %4.
int numbersShown(const char* pattern)
{
    return int(QString::fromUtf8(pattern).count(u'%'));
}

// The sign between the quantities of a pattern, where it has one.
char16_t operationIn(const char* pattern)
{
    const QString text = QString::fromUtf8(pattern);
    for (const char16_t sign : {u'+', u'-', u'×', u'÷'})
        if (text.contains(QStringLiteral(" %1 ").arg(QChar(sign))))
            return sign;
    return text.contains(QStringLiteral("的（")) ? u'÷' : 0; // "…是…的（ ）倍" asks for a ratio
}

// A unit label's unit: "）小时（" is 小时.
QString unitOf(const char* label)
{
    return QString::fromUtf8(label).remove(u'）').remove(u'（').trimmed();
}

Question timeOrMoneyQuestion(Family family, const char* pattern, const Numbers& numbers, long long result)
{
    Question question;
    question.family = family;
    question.kind = AnswerKind::Whole;
    question.operation = operationIn(pattern);
    question.operands.assign(numbers.begin(), numbers.begin() + numbersShown(pattern));
    question.result = result;
    question.pieces = QStringList{questionText(pattern, numbers)};
    return question;
}

template <typename Type, std::size_t count>
const Type* typeNamed(const Type (&types)[count], const QString& name)
{
    const auto found = std::find_if(std::begin(types), std::end(types),
                                    [&](const Type& type) { return name == QString::fromUtf8(type.name); });
    return found == std::end(types) ? nullptr : found;
}

void buildOneNumberPage(MainForm& form, const OneNumberType& type)
{
    form.openPage(2, QString::fromUtf8(type.name));
    std::array<Question, 10> questions;
    for (Question& question : questions) {
        const Numbers numbers = drawNumbers(form.random(), type.draws, type.draws, asDrawn, type.keep);
        const long long result = type.key(numbers);
        question = timeOrMoneyQuestion(type.family, type.question, numbers, result);
        question.pieces.append(QString::fromUtf8(type.unit));
        question.units = QStringList{unitOf(type.unit)};
        question.keys = QStringList{keyText(result)};
    }
    form.showQuestions(2, questions, {.boxGap = type.gap});
}

void buildTwoNumberPage(MainForm& form, const TwoNumberType& type)
{
    form.openPage(3, QString::fromUtf8(type.name));
    // A new page shows the thinking child, however it was asked for; marking
    // a time page hides it.
    form.Picture16.visible = true;
    const bool redrawnAlike = std::all_of(std::begin(type.redraws), std::end(type.redraws),
                                          [](Draw d) { return d.n == 0 && d.m == 0; });
    std::array<Question, 10> questions;
    for (int i = 0; i < 10; ++i) {
        const Draws& draws = type.drawsByItem ? type.drawsByItem[i] : type.draws;
        const Numbers numbers = drawNumbers(form.random(), draws, redrawnAlike ? draws : type.redraws, type.shown, type.keep);
        const long long result = type.result(numbers);
        Question& question = questions[i];
        question = timeOrMoneyQuestion(type.family, type.question, numbers, result);
        question.kind = AnswerKind::TwoBoxes;
        question.pieces << QString::fromUtf8(type.middle) << QString::fromUtf8(type.closing);
        question.units = QStringList{unitOf(type.middle), unitOf(type.closing)};
        question.perLargerUnit = type.perLargerUnit;
        question.keys = QStringList{keyText(result / type.perLargerUnit), keyText(result % type.perLargerUnit)};
    }
    form.showQuestions(3, questions);
}

} // namespace

bool buildConversionPage(MainForm& form, const QString& name)
{
    if (const OneNumberType* type = typeNamed(oneNumberTypes, name)) {
        buildOneNumberPage(form, *type);
        return true;
    }
    if (const TwoNumberType* type = typeNamed(twoNumberTypes, name)) {
        buildTwoNumberPage(form, *type);
        return true;
    }
    return false;
}
