// 看表读时间: ten clock faces on page 1, whose hands show a time to read.

#include "time_and_money.h"

#include "main_form.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// Int(Rnd × n) + m.
struct Draw {
    int n;
    int m;
};

// One clock type: the hour is drawn first, then the minute, which is drawn
// again, with the redraw rule, until it is a multiple of 5.
struct ClockType {
    const char* name;
    Draw hour;
    Draw minute;
    Draw minuteRedraw;
};

const ClockType clockTypes[] = {
    // name                  hour      minute    redraw
    // A morning redraw runs from −1 to 56: −1 never passes the test, 0 does, so
    // a full hour comes only from a redraw.
    {"看表读时间（上午）", {10, 1},  {58, 1},  {58, -1}},
    // Afternoon and evening hours, read on the 24-hour clock: 13 to 23, since a
    // face at 12 shows noon, not an afternoon. Never a full hour.
    {"看表读时间（下午）", {11, 13}, {58, 1},  {58, 1}},
};

struct Time {
    int hour;
    int minute;
};

Time drawTime(const ClockType& type, RandomSource& random)
{
    const int hour = draw(random, type.hour.n, type.hour.m);
    int minute = draw(random, type.minute.n, type.minute.m);
    // The remainder keeps the sign of the minute, so −1 is drawn again.
    while (minute % 5 != 0)
        minute = draw(random, type.minuteRedraw.n, type.minuteRedraw.m);
    return {hour, minute};
}

// "7:05": the hour without a leading zero, the minute with two digits.
QString timeText(Time time)
{
    return QStringLiteral("%1:%2").arg(time.hour).arg(time.minute, 2, 10, QLatin1Char('0'));
}

Question clockQuestion(Time time)
{
    Question question;
    question.family = Family::ClockReading;
    question.kind = AnswerKind::ClockTime;
    question.result = time.hour * 60 + time.minute;
    question.keys = QStringList{timeText(time)};
    question.text = QStringLiteral("钟面 ") + timeText(time);
    return question;
}

} // namespace

bool buildClockPage(MainForm& form, const QString& name)
{
    const auto type = std::find_if(std::begin(clockTypes), std::end(clockTypes),
                                   [&](const ClockType& t) { return name == QString::fromUtf8(t.name); });
    if (type == std::end(clockTypes))
        return false;
    form.openPage(1, name);
    std::array<Question, 10> questions;
    for (Question& question : questions)
        question = clockQuestion(drawTime(*type, form.random()));
    form.showQuestions(1, questions);
    return true;
}
