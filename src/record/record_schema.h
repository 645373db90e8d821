#pragma once

// The layout of the record's file, numbered by PRAGMA user_version: version 0
// held the pages alone; version 1 adds the profiles, every page's questions and
// the mistake book, and gives the pages of version 0 to the default profile.

#include "record_entries.h"

#include <QSqlDatabase>

#include <vector>

inline constexpr int recordVersion = 1;

enum class FileContents {
    record,  // a record of this version or an older one (or an empty file)
    damaged, // fails its check, or holds tables that are not a record's
    newer,   // a record written by a newer program
};

// Looks at an open file; throws SqlFailure when SQLite cannot read it.
FileContents inspect(QSqlDatabase& database);

// Brings a record up to this version and writes the renamed exercise types
// into its pages and mistakes, in one transaction, and only when there is
// something to change: a record that is up to date is not written to, so a
// read-only one can still be read. Throws SqlFailure.
void bringUpToDate(QSqlDatabase& database, const std::vector<ExerciseRename>& renames);
