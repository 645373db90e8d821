#pragma once

#include "sheet_drawing.h"

#include <QStringList>

#include <optional>
#include <vector>

class QTextStream;

// The names of the practice types nearest to a name that is none of them, by
// the fewest characters to put in, leave out or change; `count` at most.
QStringList nearestTypeNames(const QString& typed, int count);

// The parts with each type under its name of today (a former name, other
// brackets or blanks are understood) and on its tab: the one tab that has it,
// or, for a type on several tabs, chosenTab (0: none chosen). Says why on
// `errors` when a type is on no tab (with the names nearest to it), or on
// several and chosenTab names none of them, or when chosenTab has none of the types.
std::optional<std::vector<WorksheetPart>> choosingTabs(const std::vector<WorksheetPart>& typed, int chosenTab,
                                                       QTextStream& errors);
