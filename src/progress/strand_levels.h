#pragma once

// Where a child stood in each strand of 智能练习 over time, as a parent reads
// it: the level in words at the end of each day the child answered in the
// strand, and the level at the start and the end of a period.

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// A strand's level at the end of a day on which the child answered in it.
struct StrandLevelOnDay {
    QDate day;
    int rung = -1; // the highest rung of the ladder the child is likely to get right; -1 below the first
    QString words; // what the child can do on that rung: 两位数加两位数（进位）
};

// One strand's levels on a ladder of `rungs` rungs.
struct StrandLevels {
    QString strand;
    int rungs = 0;
    // Oldest first, each day once: strandsInPeriod() searches them by halves, and charts draw them in this order.
    std::vector<StrandLevelOnDay> days;
};

// A strand over a period: the level before it began and at its end.
struct StrandInPeriod {
    QString strand;
    std::optional<StrandLevelOnDay> atStart; // none when the child had not answered in it before the period
    StrandLevelOnDay atEnd;
    bool practisedInPeriod = false;
    // Rungs climbed in the period (fewer than 0: come down); 0 without a level at its start.
    int rungsClimbed() const { return atStart ? atEnd.rung - atStart->rung : 0; }
};

// The strands the child had answered in by `last`, in the order given, each
// with its level on the eve of `first` and at the end of `last`.
std::vector<StrandInPeriod> strandsInPeriod(const std::vector<StrandLevels>& strands, QDate first, QDate last);

// A level in words; for none, that the child had not practised the strand yet.
QString levelWords(const std::optional<StrandLevelOnDay>& level);
