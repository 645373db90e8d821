#pragma once

#include "mistake_book_types.h"

#include <QFuture>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

// What the 错题本 window asks of the program. Every call returns at once.
struct MistakeBookAccess {
    // Every mistake in the book, the soonest due first; without a value when the file cannot be read now.
    std::function<QFuture<std::optional<std::vector<Mistake>>>()> book;
    // The day the book counts as today.
    std::function<QDate()> today;
    // Starts a review round of a type: its due questions, the soonest due first.
    std::function<void(int tab, const QString& exerciseType, const QStringList& values)> review;
    // Prints the due questions of these types as a worksheet with its answers.
    std::function<void(const std::vector<BookType>& due)> print;
};

// The 错题本 window: per exercise type, how many mistakes and how many are due
// today; the chosen type's last wrong answers (question, the answer given,
// the right one, the likely cause); 今天的错题 starts a review round, Ctrl+P
// prints what is due. It reads the book each time it is shown; tabCaptions
// names the tabs 1, 2, ...
QWidget* createMistakeBookWindow(QWidget* parent, MistakeBookAccess access, const QStringList& tabCaptions);
