/*
 * Cuts each strand's daily levels to a period by binary search, which holds only while each
 * strand's days are oldest first, one entry per day.
 */
#include "strand_levels.h"

#include <algorithm>

std::vector<StrandInPeriod> strandsInPeriod(const std::vector<StrandLevels>& strands, QDate first, QDate last)
{
    std::vector<StrandInPeriod> periods;
    if (!first.isValid() || !last.isValid() || last < first)
        return periods;
    for (const StrandLevels& strand : strands) {
        const std::vector<StrandLevelOnDay>& days = strand.days;
        const auto afterLast = std::upper_bound(days.begin(), days.end(), last, [](QDate day, const auto& level) { return day < level.day; });
        if (afterLast == days.begin())
            continue; // not answered in by the end of the period
        // afterLast is the first day after `last`, fromFirst the first on or after `first`; with
        // days 1, 5, 9 and a period from 4 to 8, atStart is day 1 and atEnd day 5.
        const auto fromFirst = std::lower_bound(days.begin(), afterLast, first, [](const auto& level, QDate day) { return level.day < day; });
        StrandInPeriod period;
        period.strand = strand.strand;
        if (fromFirst != days.begin())
            period.atStart = *(fromFirst - 1);
        period.atEnd = *(afterLast - 1);
        period.practisedInPeriod = fromFirst != afterLast;
        periods.push_back(period);
    }
    return periods;
}

QString levelWords(const std::optional<StrandLevelOnDay>& level)
{
    return level ? level->words : QStringLiteral("还没练过");
}
