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
};

// pages: the profile's marked pages, newest first; mistakes: its mistake
// book, the soonest due first; gradeMap: the types in catalogue order.
std::vector<PlanItem> todayPlan(const QString& grade, const std::vector<PracticeEntry>& pages,
                                const std::vector<Mistake>& mistakes, const std::vector<TypeGrade>& gradeMap,
                                QDate today);

// Done once a page of the item's type has been marked since the plan was made, on its day.
bool planItemDone(const PlanItem& item, const std::vector<PracticeEntry>& pages, const QDateTime& planMade);
