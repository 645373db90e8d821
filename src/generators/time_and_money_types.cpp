// The types of the 时间换算 tab: clock faces to read, time units, intervals,
// durations and money, on pages 1 to 3 (time_and_money_rules.h).

#include "generator_tables.h"
#include "time_and_money_rules.h"

#include <variant>

namespace {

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
// Longer, not only as long: a − a asks nothing.
bool firstLonger(const Numbers& v)
{
    return minutes(v[0], v[1]) > minutes(v[2], v[3]);
}
// Both times before noon or both after it, the second not earlier: the pupil
// counts within one half of the day.
bool withinOneHalfDay(const Numbers& v)
{
    return v[0] <= v[2] && (v[0] < 12) == (v[2] < 12);
}
bool dividendFrom17HoursWithMinutes(const Numbers& v)
{
    return v[0] >= 17 && v[1] > 0;
}
// At least 15 yuan, and some jiao: an amount of whole yuan would read "120元0角".
// So ÷ 10 never stays, as every multiple of 10 jiao is whole yuan.
bool dividendFrom15YuanWithJiao(const Numbers& v)
{
    return v[0] >= 15 && v[1] > 0;
}

// 人民币（减法） pays with one note of whole yuan, larger further down the
// page, for a price below it: the note y1 is fixed, y2 and j2 are drawn.
const Draws changeFromANote[10] = {
    {fixed(5), {4, 1}, {9, 1}},    {fixed(5), {4, 1}, {9, 1}},   {fixed(5), {4, 1}, {9, 1}},
    {fixed(10), {9, 1}, {9, 1}},   {fixed(10), {9, 1}, {9, 1}},  {fixed(10), {9, 1}, {9, 1}},
    {fixed(50), {49, 1}, {9, 1}},  {fixed(50), {49, 1}, {9, 1}},
    {fixed(100), {99, 1}, {9, 1}}, {fixed(100), {99, 1}, {9, 1}},
};

using enum Family;

// Every amount a question shows has minutes (jiao) besides its hours (yuan):
// a textbook writes 7小时 or 7元, never "7小时0分" or "7元0角", and the
// pattern of a row always writes both. A factor or divisor is 2 at least:
// × 1 asks nothing. A page never asks the same twice (question_page.h).

struct TimeAndMoneyType {
    TypeFacts facts;
    std::variant<ClockFaces, OneBox, TwoBoxes> rule;
};

// Each row: the type's facts, then its rule.
//   ClockFaces: hour, minute, the minute's redraw.
//   OneBox: family, question, unit, gap, draws in order, key; drawn again until `keep` holds.
//   TwoBoxes: family, question, middle, closing, per larger unit, draws in order, result in the smaller
//   unit; how the question shows the draws, what it keeps, the redraws, the draws item by item.
const TimeAndMoneyType types[] = {
    // 上午 is from 6时 to 12时 (before 6时 is 凌晨). A morning redraw runs from
    // −1 to 56: −1 never passes the test, 0 does, so a full hour comes only from
    // a redraw.
    {{"a1", "看表读时间（上午）", "二年级上", 8,  0},
     ClockFaces{{6, 6}, {58, 1}, {58, -1}}},
    // 下午 is from 12时 to 18时 (after it, 晚上), read on the 24-hour clock: 13
    // to 17, since a face at 12 shows noon. Never a full hour.
    {{"a1", "看表读时间（下午）", "三年级下", 8,  0},
     ClockFaces{{5, 13}, {58, 1}, {58, 1}}},
    {{"a1", "时转分（简单）",     "三年级上", 5,  0},
     OneBox{TimeConversion, "%1小时%2分=（", "）分", 100, {{9, 1}, {40, 1}}, [](N v) { return minutes(v[0], v[1]); }}},
    {{"a1", "时转分（较难）",     "三年级上", 10, 1},
     OneBox{TimeConversion, "%1小时%2分=（", "）分", 100, {{89, 12}, {59, 1}}, [](N v) { return minutes(v[0], v[1]); }}},
    {{"a1", "时转秒（简单）",     "三年级上", 8,  0},
     OneBox{TimeConversion, "%1小时%2分%3秒=（", "）秒", 100, {{12, 1}, {59, 1}, {59, 1}}, [](N v) { return seconds(v[0], v[1], v[2]); }}},
    {{"a1", "时转秒（较难）",     "三年级上", 15, 1},
     OneBox{TimeConversion, "%1小时%2分%3秒=（", "）秒", 100, {{12, 13}, {59, 1}, {59, 1}}, [](N v) { return seconds(v[0], v[1], v[2]); }}},
    {{"a1", "分转时（简单）",     "三年级上", 10, 0},
     TwoBoxes{TimeConversion, "%1分=（", "）小时（", "）分", 60, {{901, 100}}, [](N v) { return v[0]; }}},
    {{"a1", "分转时（较难）",     "三年级上", 15, 1},
     TwoBoxes{TimeConversion, "%1分=（", "）小时（", "）分", 60, {{1880, 1001}}, [](N v) { return v[0]; }}},
    {{"a1", "秒转分（简单）",     "三年级上", 10, 0},
     TwoBoxes{TimeConversion, "%1秒=（", "）分（", "）秒", 60, {{901, 100}}, [](N v) { return v[0]; }}},
    {{"a1", "秒转分（较难）",     "三年级上", 15, 1},
     TwoBoxes{TimeConversion, "%1秒=（", "）分（", "）秒", 60, {{9899, 1000}}, [](N v) { return v[0]; }}},
    // Times of day on the 24-hour clock, here from 6时 to 17时59分. The first
    // minute is at most 30 and the second at least 40, so no hour is borrowed.
    {{"b1", "时间间隔（简单）",   "三年级下", 20, 0},
     OneBox{TimeInterval, "从 %1时%2分 到 %3时%4分，经过了（", "）分", 100, {{12, 6}, {30, 1}, {12, 6}, {20, 40}}, [](N v) { return minutes(v[2], v[3]) - minutes(v[0], v[1]); }, withinOneHalfDay}},
    // From the morning (6时 on) to the afternoon or evening (up to 21时), the
    // second minute below the first: an hour is borrowed.
    {{"b1", "时间间隔（中等）",   "三年级下", 25, 1},
     OneBox{TimeInterval, "从 %1时%2分 到 %3时%4分，经过了（", "）分", 100, {{6, 6}, {20, 40}, {10, 12}, {30, 1}}, [](N v) { return minutes(v[2], v[3]) - minutes(v[0], v[1]); }}},
    // Over midnight: what is left of the first day, then the time of the next.
    {{"b1", "时间间隔（较难）",   "三年级下", 30, 2},
     OneBox{TimeInterval, "从 %1时%2分 到 第二天 %3时%4分，经过了（", "）分", 100, {{12, 12}, {20, 40}, {12, 1}, {30, 1}}, [](N v) { return 1440 - minutes(v[0], v[1]) + minutes(v[2], v[3]); }}},
    // At most 59 + 28 minutes: one hour is carried at most.
    {{"c1", "时间计算（加）",     "三年级上", 20, 0},
     TwoBoxes{TimeArithmetic, "%1小时%2分 + %3小时%4分 =（", "）小时（", "）分", 60, {{15, 1}, {20, 40}, {15, 1}, {28, 1}}, [](N v) { return minutes(v[0], v[1]) + minutes(v[2], v[3]); }}},
    // A first time not longer than the second is drawn again, from narrower hours.
    {{"c1", "时间计算（减）",     "三年级上", 25, 0},
     TwoBoxes{TimeArithmetic, "%1小时%2分 - %3小时%4分 =（", "）小时（", "）分", 60, {{50, 1}, {59, 1}, {25, 1}, {59, 1}}, [](N v) { return minutes(v[0], v[1]) - minutes(v[2], v[3]); }, asDrawn, firstLonger, {{24, 1}, {59, 1}, {15, 1}, {59, 1}}}},
    {{"c1", "时间计算（乘）",     "三年级上", 30, 0},
     TwoBoxes{TimeArithmetic, "%1小时%2分 × %3 =（", "）小时（", "）分", 60, {{18, 1}, {59, 1}, {14, 2}}, [](N v) { return minutes(v[0], v[1]) * v[2]; }}},
    // The quotient, 1小时4分 to 15小时41分, then the divisor; a dividend below 17
    // hours, or of whole hours, is drawn again.
    {{"c1", "时间计算（除1）",    "四年级上", 40, 0},
     TwoBoxes{TimeArithmetic, "%1小时%2分 ÷ %3 =（", "）小时（", "）分", 60, {{878, 64}, {15, 2}}, [](N v) { return minutes(v[0], v[1]) / v[2]; }, dividendOfQuotient<60>, dividendFrom17HoursWithMinutes}},
    // About one draw in 250 divides: an item takes a few hundred draws.
    {{"c1", "时间计算（除2）",    "四年级上", 45, 0},
     OneBox{TimeArithmetic, "%1小时%2分是%3小时%4分的（", "）倍", 0, {{113, 13}, {59, 1}, {12, 1}, {50, 1}}, [](N v) { return minutes(v[0], v[1]) / minutes(v[2], v[3]); }, wholeRatioOfDurations}},
    {{"d1", "人民币（元转角）",   "一年级下", 5,  0},
     OneBox{MoneyConversion, "%1元%2角=（", "）角", 0, {{15, 1}, {9, 1}}, [](N v) { return jiao(v[0], v[1]); }}},
    {{"d1", "人民币（角转元）",   "一年级下", 5,  0},
     TwoBoxes{MoneyConversion, "%1角=（", "）元（", "）角", 10, {{141, 10}}, [](N v) { return v[0]; }}},
    {{"d1", "人民币（加法）",     "一年级下", 12, 0},
     TwoBoxes{MoneyArithmetic, "%1元%2角 + %3元%4角 =（", "）元（", "）角", 10, {{15, 1}, {9, 1}, {15, 1}, {9, 1}}, [](N v) { return jiao(v[0], v[1]) + jiao(v[2], v[3]); }}},
    {{"d1", "人民币（减法）",     "一年级下", 12, 0},
     TwoBoxes{MoneyArithmetic, "%1元 - %2元%3角 =（", "）元（", "）角", 10, {}, [](N v) { return jiao(v[0], 0) - jiao(v[1], v[2]); }, asDrawn, nullptr, {}, changeFromANote}},
    {{"d1", "人民币（乘法）",     "三年级下", 25, 0},
     TwoBoxes{MoneyArithmetic, "%1元%2角 × %3 =（", "）元（", "）角", 10, {{15, 1}, {9, 1}, {12, 2}}, [](N v) { return jiao(v[0], v[1]) * v[2]; }}},
    // The quotient, 1元2角 to 15元4角, then the divisor; the dividend is kept from 15元1角 on.
    {{"d1", "人民币（除法1）",    "四年级上", 30, 0},
     TwoBoxes{MoneyArithmetic, "%1元%2角 ÷ %3 =（", "）元（", "）角", 10, {{143, 12}, {12, 2}}, [](N v) { return jiao(v[0], v[1]) / v[2]; }, dividendOfQuotient<10>, dividendFrom15YuanWithJiao}},
    // About one draw in 60 divides.
    {{"d1", "人民币（除法2）",    "四年级上", 40, 0},
     OneBox{MoneyArithmetic, "%1元%2角是%3元%4角的（", "）倍", 0, {{200, 1}, {9, 1}, {15, 1}, {9, 1}}, [](N v) { return jiao(v[0], v[1]) / jiao(v[2], v[3]); }, wholeRatioOfAmounts}},
};

int pageOf(const TimeAndMoneyType& type)
{
    return std::holds_alternative<ClockFaces>(type.rule) ? 1 : std::holds_alternative<OneBox>(type.rule) ? 2 : 3;
}

PageLook lookOf(const TimeAndMoneyType& type)
{
    if (const auto* oneBox = std::get_if<OneBox>(&type.rule))
        return {.spacing = {.boxGap = oneBox->gap}};
    if (const auto* twoBoxes = std::get_if<TwoBoxes>(&type.rule)) {
        // A new page shows the thinking child; the marks of time need its room,
        // those of money are short enough to leave it.
        const bool money = twoBoxes->family == MoneyConversion || twoBoxes->family == MoneyArithmetic;
        return {.spacing = {}, .picture = money ? TypePicture::Shown : TypePicture::ShownUntilMarked};
    }
    return {};
}

std::vector<Question> drawPage(const TimeAndMoneyType& type, RandomSource& random)
{
    return std::visit([&](const auto& rule) { return drawPage(rule, random); }, type.rule);
}

} // namespace

std::vector<ExerciseType> timeAndMoneyTypes()
{
    return typesOfTable(2, types, [](const TimeAndMoneyType& type) {
        return TypePage{pageOf(type), QString::fromUtf8(type.facts.name), lookOf(type)};
    });
}
