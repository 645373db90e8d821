#pragma once

// What a parent reads about one week of one child's practice, computed from
// the record's pages and mistakes. Plain values: the report is painted from them.

#include "record_entries.h"
#include "strand_levels.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// One exercise type practised in the week.
struct TypeOfWeek {
    QString exerciseType;
    int pages = 0;
    int right = 0;
    int questions = 0;
    int seconds = 0;
    // Whole percent of the questions answered right, rounded down (a parent
    // should not read 100% for 199 of 200).
    int percentRight() const { return questions > 0 ? right * 100 / questions : 0; }
};

// One day of the week, practised or not.
struct DayOfWeek {
    QDate day;
    int pages = 0;
    int right = 0;
    int questions = 0;
};

// A type whose mastery stars grew in the week.
struct StarGain {
    QString exerciseType;
    int before = 0;
    int after = 0;
};

struct WeeklyReportData {
    Profile pupil;
    QDate monday;
    QDate sunday;
    std::vector<DayOfWeek> days;   // seven, Monday first
    std::vector<TypeOfWeek> types; // the most pages first, then by name
    int daysPractised = 0;
    int minutes = 0; // all the seconds of the week's pages, in minutes rounded up
    int pages = 0;
    int questions = 0;
    int right = 0;
    int mistakesMade = 0;     // questions answered wrong on the week's pages
    int mistakesMastered = 0; // questions that left the mistake book in the week
    int mistakesInBook = 0;   // questions in the book now
    // The types that gained stars in the week: the mastery stars over the pages
    // up to Sunday against those over the pages before Monday. No value when
    // they were not computed: the report then leaves the part out rather than
    // say "none".
    std::optional<std::vector<StarGain>> starsGained;
    // Each strand of 智能练习 the child had answered in by Sunday: the level
    // on the eve of Monday and on Sunday. Filled in by whoever learnt the
    // levels from the record; empty otherwise.
    std::vector<StrandInPeriod> strands;
};

// The week from Monday to Sunday that holds the day.
QDate mondayOf(QDate day);

// The report of the week that holds `day`: pages of the profile in any order
// (others' pages are left out), the mistakes still in its book and those mastered.
WeeklyReportData weeklyReportData(const Profile& pupil, QDate day, const std::vector<PracticeEntry>& pages,
                                  const std::vector<Mistake>& inBook, const std::vector<Mistake>& mastered);
