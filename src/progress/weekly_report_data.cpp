/*
 * Gathers one week's figures for one pupil. weeklyReportData fixes the week with mondayOf, files
 * each of the pupil's pages dated in it under its day and its exercise type, sums the days into
 * the week's totals and counts mistakes mastered in the week and still in the book. Last,
 * starsGainedIn compares starsByType over the pages before Monday with starsByType over those up
 * to Sunday.
 */
#include "weekly_report_data.h"

#include "mastery.h"

#include <algorithm>
#include <map>

// dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday moves back 2 days and a Monday
// stays.
QDate mondayOf(QDate day)
{
    return day.addDays(1 - day.dayOfWeek());
}

namespace {

// The stars of each type over the pupil's pages up to Sunday against those
// over the pages before Monday.
std::vector<StarGain> starsGainedIn(const WeeklyReportData& week, const std::vector<PracticeEntry>& pages)
{
    std::vector<PracticeEntry> beforeMonday;
    std::vector<PracticeEntry> upToSunday;
    for (const PracticeEntry& page : pages) {
        // Pages of the week go only into upToSunday.
        if (page.profile != week.pupil.id || page.submitted.date() > week.sunday)
            continue;
        upToSunday.push_back(page);
        if (page.submitted.date() < week.monday)
            beforeMonday.push_back(page);
    }
    // The stars read the pages newest first.
    const auto newestFirst = [](const PracticeEntry& a, const PracticeEntry& b) { return a.submitted > b.submitted; };
    std::stable_sort(beforeMonday.begin(), beforeMonday.end(), newestFirst);
    std::stable_sort(upToSunday.begin(), upToSunday.end(), newestFirst);
    const std::map<TypeKey, int> before = starsByType(beforeMonday);
    std::vector<StarGain> gains;
    for (const auto& [type, after] : starsByType(upToSunday)) {
        const auto held = before.find(type);
        const int earlier = held == before.end() ? 0 : held->second;
        // Only rises are listed; a type first practised this week rises from 0.
        if (after > earlier)
            gains.push_back({type.second, earlier, after});
    }
    return gains;
}

} // namespace

WeeklyReportData weeklyReportData(const Profile& pupil, QDate day, const std::vector<PracticeEntry>& pages,
                                  const std::vector<Mistake>& inBook, const std::vector<Mistake>& mastered)
{
    WeeklyReportData report;
    report.pupil = pupil;
    report.monday = mondayOf(day);
    report.sunday = report.monday.addDays(6);
    // All seven days exist beforehand, so days without pages still show, and the date check below
    // keeps each page's index in 0 to 6.
    for (int k = 0; k < 7; ++k)
        report.days.push_back({report.monday.addDays(k)});

    std::map<QString, TypeOfWeek> types;
    int seconds = 0;
    for (const PracticeEntry& page : pages) {
        const QDate date = page.submitted.date();
        if (page.profile != pupil.id || date < report.monday || date > report.sunday)
            continue;
        DayOfWeek& ofDay = report.days[report.monday.daysTo(date)];
        ++ofDay.pages;
        ofDay.right += page.right;
        ofDay.questions += page.questionCount;
        TypeOfWeek& type = types[page.exerciseType];
        type.exerciseType = page.exerciseType;
        ++type.pages;
        type.right += page.right;
        type.questions += page.questionCount;
        type.seconds += page.seconds;
        seconds += page.seconds;
        report.mistakesMade += page.questionCount - page.right;
    }
    for (const DayOfWeek& ofDay : report.days) {
        report.daysPractised += ofDay.pages > 0;
        report.pages += ofDay.pages;
        report.right += ofDay.right;
        report.questions += ofDay.questions;
    }
    // Rounded up: a week with a page of 21 seconds says 1 分钟, never 0.
    report.minutes = (seconds + 59) / 60;
    // The map yields types by name, and the stable sort by pages keeps that order among equal
    // counts.
    for (auto& [name, type] : types)
        report.types.push_back(type);
    std::stable_sort(report.types.begin(), report.types.end(),
                     [](const TypeOfWeek& a, const TypeOfWeek& b) { return a.pages > b.pages; });

    // Each mastered mistake of the pupil dated within the week adds 1.
    for (const Mistake& mistake : mastered)
        report.mistakesMastered += mistake.profile == pupil.id && mistake.progress.mastered >= report.monday
            && mistake.progress.mastered <= report.sunday;
    report.mistakesInBook = int(std::count_if(inBook.begin(), inBook.end(),
                                              [&](const Mistake& mistake) { return mistake.profile == pupil.id; }));
    report.starsGained = starsGainedIn(report, pages);
    return report;
}
