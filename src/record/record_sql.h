#pragma once

// The few pieces between the record and Qt's SQL drivers: statements with
// bound values that throw when SQLite refuses them, a write transaction that
// rolls back unless committed, and what a refusal means for the file.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

struct SqlFailure {
    QSqlError error;
};

// Runs one statement with these values bound in order; throws SqlFailure.
QSqlQuery runSql(QSqlDatabase& database, const QString& statement, const QVariantList& values = {});

// Runs one statement that takes no values and that PostgreSQL cannot prepare
// (BEGIN, COMMIT, a script); throws SqlFailure.
void runStatement(QSqlDatabase& database, const QString& statement);

// A value for a text column: a null QString would be bound as NULL.
QVariant textValue(const QString& text);

// Begins a write as the record's dialect does; left without commit() the
// transaction is rolled back.
class WriteTransaction {
public:
    explicit WriteTransaction(QSqlDatabase& database);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    void commit();

private:
    QSqlDatabase& database;
    bool pending = true;
};

// What is wrong with the record's file, from SQLite's answer or the record's own checks.
enum class FileFault {
    none,
    busy,       // another program holds it: wait and try again
    full,       // the disk is full
    readOnly,   // the file or its folder cannot be written
    cannotOpen, // no file can be made there
    damaged,    // not a database, one that fails its check, or tables of ours without their columns: set aside
    newer,      // written by a newer program: left alone
    unreachable, // the school's server does not answer: wait and try again
    refused,     // the school's server refuses this login or this write
    other,
};

FileFault faultOf(const QSqlError& error);

// SQLite's primary result code of a refusal (its extended code's low byte); -1 when it gave none.
int sqliteCode(const QSqlError& error);
inline constexpr int sqliteCorrupt = 11;
inline constexpr int sqliteNotADatabase = 26;
