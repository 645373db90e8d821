#pragma once

// Where the record's SQL differs between SQLite (a family's file) and
// PostgreSQL (a school's server). The rest of the record layer writes the
// same statements to both and asks this table for the few that differ.

#include <QSqlDatabase>
#include <QString>

enum class RecordKind { file, server };

struct RecordDialect {
    RecordKind kind;
    // Starts a write. SQLite takes its write lock at once, so that a busy file
    // fails before anything is written.
    QString beginWrite;
    // Inserts a page unless its token is stored; a new page's id comes back
    // as the statement's row when insertReturnsId, else as its last insert id.
    QString insertPage;
    bool insertReturnsId;
    // The day a mistake is due, as an expression: one whose due day is not a
    // date (a record changed by hand) is due since the day it was made, or today.
    QString dueDay;
    // The columns that name one profile: a name, or on a server a name in a class.
    QString profileKey;
    // Run after a profile was inserted with its id given: the server's counter
    // of ids then moves past it, as SQLite's AUTOINCREMENT does by itself.
    QString afterProfileWithId;
};

const RecordDialect& dialectOf(const QSqlDatabase& database);
