#pragma once

#include "sheet_drawing.h"

#include <QStringList>

#include <optional>
#include <vector>

class QTextStream;

// tallowby --worksheet TYPE[:SHARE] [--worksheet TYPE[:SHARE]...] [--tab N]
//          [--count K] [--questions N] [--seed S] -o FILE.pdf
struct WorksheetRequest {
    std::vector<WorksheetPart> parts;
    int tab = 0;       // 0: each type from the one practice tab that has it
    int count = 1;     // different sheets, each with its answer sheet
    int questions = 0; // on each sheet; 0: as many as fill it
    std::optional<unsigned long long> seed;
    QString output;
};

// Reads the worksheet options of the command line (the application's
// arguments) and writes the worksheets, without a window. Returns the exit status: 0 when written, 2 for a request
// that cannot be met (a type on no tab, an option out of range, an output that
// is a folder or a file the program reads), 1 when the file cannot be
// written. One line on standard output says what was written; one line on
// standard error says why not.
int worksheetsFromArguments(const QStringList& arguments);

// The same, for a request already read.
int writeWorksheets(const WorksheetRequest& request, QTextStream& out, QTextStream& errors);
