#pragma once

#include "mistake_book_types.h"
#include "worksheet_layout.h"

#include <QStringList>

#include <vector>

class Drawings;
class QWidget;

// A type's due mistakes on paper, each question as it was first asked (a
// clock face as a face, fractions stacked), in the shape of the type's page.
// values: the stored questions; one that no longer reads as a question is left out.
std::vector<SheetQuestion> mistakesOnPaper(int tab, const QString& exerciseType, const QStringList& values);

// The questions on as many sheets as they need, in their order.
std::vector<std::vector<SheetQuestion>> fillSheets(const SheetLayout& layout, const std::vector<SheetQuestion>& questions);

// The due questions of these types on sheets with their answers, through the
// print dialog over `window`; a line says so when none can be put on paper.
void printMistakes(QWidget* window, const std::vector<BookType>& due, const Drawings& drawings);
