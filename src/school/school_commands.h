#pragma once

#include <QStringList>

// A school's commands, each without a window:
//   tallowby --school-setup URI
//   tallowby --class-add URI --class NAME --pupils LIST.csv -o CARDS.pdf
//   tallowby --class-report --record URI --class NAME [--week YYYY-MM-DD] [-o REPORT.pdf] [--csv REPORT.csv]
// URI: postgresql://USER:PASSWORD@HOST[:PORT]/DATABASE, the database owner's
// for the first two, the owner's or the class teacher's for the report.

// Runs the one the command line (the application's arguments) asks for. Returns the exit status: 0 when done (a line on standard output
// says what), 2 for a request that cannot be met (a missing option, a class
// list with bad rows, no such class, an output that is a folder), 1 when the
// server cannot be reached or refuses, or a file cannot be written (a line
// on standard error says why).
int schoolCommandFromArguments(const QStringList& arguments);
