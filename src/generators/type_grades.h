#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// 一年级上 … 六年级下: the grades and half-years of primary school, in order.
const QStringList& gradeHalfYears();

// Where an exercise type stands in the pupil's year: the half-year in which
// 人教版 textbooks first teach it, and the seconds a fluent pupil of that
// half-year needs for one question of it.
struct TypeGrade {
    int tab = 0;
    QString exerciseType;
    QString grade;        // one of gradeHalfYears()
    int paceSeconds = 0;  // per question
};

namespace TypeGrades {
// Every exercise type of the practice tabs, tab after tab in tree order.
const std::vector<TypeGrade>& all();
// The row of a type on its tab (an old name finds its new one); null when none.
const TypeGrade* find(int tab, const QString& exerciseType);
// The position of a grade in gradeHalfYears(); -1 for a text that is none.
int gradeIndex(const QString& grade);
// The short mark the tree shows: "五年级下" gives "五下"; empty for a text that is no grade.
QString shortMark(const QString& grade);
}
