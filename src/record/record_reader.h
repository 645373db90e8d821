#pragma once

// A record opened only to be read, as the weekly report of the command line
// reads one (a file, or a school server's address): read-only, so that nothing is made, changed, migrated, repaired
// or set aside. Its contents are copied into memory and brought up to date
// there, so that a record of an older version reads as one of today's.

#include "record_entries.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

class RecordReader {
public:
    enum class Outcome {
        read,
        missing,    // no file of this name
        notARecord, // not a database, or one without the record's pages
        newer,      // written by a newer program
        unreadable, // a record that fails its check, or one held by another program
    };

    RecordReader(const QString& path, const std::vector<ExerciseRename>& renames);
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    Outcome outcome() const { return result; }
    // Why the record was not read, in one line; empty when it was.
    QString why() const { return reason; }
    // The record's copy in memory, once read.
    QSqlDatabase database() const;

private:
    void copy(QSqlDatabase& file, const std::vector<ExerciseRename>& renames);
    // A record on a school's server is read where it is, in read-only transactions.
    void readServer();
    void refuse(Outcome outcome, const QString& why);

    QString path;
    QString fileConnection;
    QString memoryConnection;
    Outcome result = Outcome::read;
    QString reason;
};
