#pragma once

#include "mastery.h"
#include "record_entries.h"
#include "type_grades.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

// 今日练习: about a quarter of an hour's practice for today, in order:
//   1. the mistakes due, one item for each type that has some (at most
//      mostMistakeItems types, the soonest due first);
//   2. the weakest type the pupil has started among the types of the pupil's
//      half-year (fewest stars, then fewest right on its last pages);
//   3. the first type of that half-year the pupil has not started yet.
// A type appears once. A grade that is not one of gradeHalfYears() gives the
// mistakes alone.
inline constexpr int mostMistakeItems = 3;

struct PlanItem {
    enum class Kind { dueMistakes, weakest, next };
    Kind kind = Kind::next;
    int tab = 0;
    QString exerciseType;
    int mistakes = 0; // due mistakes, for dueMistakes
    QString text;     // as the list shows it: "错题本：20以内加法 3 题"
    int pages = 1;    // pages of the type it asks for, for weakest and next
};

// pages: the profile's marked pages, newest first; mistakes: its mistake
// book, the soonest due first; gradeMap: the types in catalogue order.
std::vector<PlanItem> todayPlan(const QString& grade, const std::vector<PracticeEntry>& pages,
                                const std::vector<Mistake>& mistakes, const std::vector<TypeGrade>& gradeMap,
                                QDate today);

// A plan's quarter of an hour, and the questions of a page, by which the
// type table's pace per question gives a page's time.
inline constexpr int planSeconds = 15 * 60;
inline constexpr int questionsPerPage = 10;

// The time a fluent pupil needs for the plan, at the paces of the type table.
int planTime(const std::vector<PlanItem>& plan, const std::vector<TypeGrade>& gradeMap);
// A plan shorter than planSeconds (a new pupil's, whose record holds little)
// filled up with a page of each of the half-year's other types in catalogue
// order, those not started first, and then with more pages of its types, one
// at a time from its first, until it reaches that time.
void fillToAQuarterHour(std::vector<PlanItem>& plan, const QString& grade, const std::vector<PracticeEntry>& pages,
                        const std::vector<TypeGrade>& gradeMap);

// Done once its pages of the item's type have been marked since the plan was made, on its day.
bool planItemDone(const PlanItem& item, const std::vector<PracticeEntry>& pages, const QDateTime& planMade);
