#pragma once

// The layout of the record's file, numbered by PRAGMA user_version: version 0
// held the pages alone; version 1 adds the profiles, every page's questions and
// the mistake book, and gives the pages of version 0 to the default profile;
// version 2 keeps one profile of a name; version 3 adds each question's own
// exercise type (on a page that mixes types) and the seconds its answer took,
// and each profile's level of challenge in 智能练习.
//
// A file is the record's when SQLite can read it and the tables of ours that
// it holds have the columns we use: tables, indexes and views of its own,
// SQLite's statistics and tables of ours that are missing (made anew) do not
// matter.

#include "record_entries.h"

#include <QSqlDatabase>

#include <vector>

inline constexpr int recordVersion = 3;

enum class FileContents {
    record,      // a record of this version or an older one, or a database without our tables
    notADatabase, // SQLite cannot read it as a database at all
    damaged,     // a database that fails its check
    unusable,    // a table of ours lacks a column we use
    newer,       // a record written by a newer program
};

// Looks at an open file without changing it; throws SqlFailure when SQLite
// cannot read it for another reason (a lock, a full disk).
FileContents inspect(QSqlDatabase& database);

// Whether the file holds the pages table that every record has.
bool hasPages(QSqlDatabase& database);

// Brings a record up to this version, makes the tables and indexes of ours
// that are missing, and writes the renamed exercise types into its pages and
// mistakes, in one transaction, and only when there is something to change: a
// record that is up to date is not written to, so a read-only one can still
// be read. Throws SqlFailure.
void bringUpToDate(QSqlDatabase& database, const std::vector<ExerciseRename>& renames);

// Gives a page's profile back when another program removed it: under the
// first profile's name, or with a number after it when that name is taken.
void restoreProfile(QSqlDatabase& database, int id);
