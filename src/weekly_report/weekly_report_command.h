#pragma once

#include <QStringList>

// tallowby --report [--profile NAME] [--week YYYY-MM-DD] [--record FILE] -o FILE.pdf

// Writes the week's report of one child, without a window, reading the record
// read-only. Returns the exit status: 0 when written (one line says so), 2 for
// a request that cannot be met (no such child, no such day, no record, a file
// that is not a record or one of a newer program, no -o, an -o that is the
// record or a folder), 1 when the record cannot be read (damaged, held by
// another program) or the file cannot be written (one line on standard error
// says why; no file is left behind).
int weeklyReportFromArguments(const QStringList& arguments);
