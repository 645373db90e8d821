#pragma once

#include "record_entries.h"

#include <QStringList>

#include <vector>

// The mistake book type by type, as the 错题本 window lists it and as a review
// round chooses its type.
struct BookType {
    int tab = 0;
    QString exerciseType;
    std::vector<Mistake> mistakes; // in the book's order, the soonest due first
    int due = 0;                   // of them due on the day asked about, or before
    QDate lastWrong;               // the last day one of them was answered wrong

    // The questions a review round asks again: all of them, or those due by dueBy.
    QStringList reviewValues(QDate dueBy = {}) const;
};

// The types of these mistakes: those with the most due first, then those with
// the most mistakes, then the type answered wrong last.
std::vector<BookType> bookByType(const std::vector<Mistake>& book, QDate today);
