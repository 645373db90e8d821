#include "mistake_schedule.h"

#include <array>

namespace {

// The days from one step of a mistake to its next time: after the wrong
// answer, then after each right answer when due. Right when due once more than
// there are steps after the first, and it is mastered.
constexpr std::array<int, 2> daysToNextTime{1, 3};

} // namespace

MistakeProgress freshMistake(QDate today)
{
    return {today.addDays(daysToNextTime[0]), 0, {}};
}

MistakeProgress nextProgress(const MistakeProgress& now, bool right, QDate today)
{
    if (!right)
        return freshMistake(today);
    if (now.mastered.isValid() || today < now.due)
        return now; // too early: remembering yesterday's answer proves nothing yet
    const int rightInRow = now.rightInRow + 1;
    if (rightInRow >= int(daysToNextTime.size()))
        return {now.due, rightInRow, today};
    return {today.addDays(daysToNextTime[rightInRow]), rightInRow, {}};
}
