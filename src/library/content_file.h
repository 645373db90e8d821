#pragma once

#include "record_set.h"

#include <QString>

#include <vector>

// data.db as the program reads it: read-only, without waiting for a program
// that writes it, and within bounds whatever the file holds. Only text that
// can be a title is taken from it; a cell that cannot be read, or holds
// anything else, costs that cell alone.
struct ContentFile {
    enum class State { Read, Missing, Unreadable };

    // A column of the table "加减乘除" and how many of its first rows to read.
    struct Request {
        QString name;
        int rows;
    };
    struct Column {
        QString name;
        std::vector<RecordSet::Cell> cells; // Null also where the file holds no title
        // Cells that hold something, but not a title: a number, a blob, text
        // that is not UTF-8, blank or too long for a title, or a cell that
        // cannot be read at all.
        int unusableCells = 0;
    };

    // A title is never longer.
    static constexpr int longestTitle = 200;

    State state = State::Read;
    QString detail; // what went wrong, for a developer (SQLite says it in English)
    std::vector<Column> columns; // the columns asked for that the table has, in the order asked
    // Another program held the file's lock, or stopped in the middle of a
    // change and left its journal beside it: what was read may be half of it.
    bool beingWritten = false;

    const Column* column(const QString& name) const;
};

ContentFile readContentFile(const QString& path, const std::vector<ContentFile::Request>& requests);
