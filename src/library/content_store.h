#pragma once

#include "record_set.h"

#include <QString>

#include <vector>

// The content beside the program: the leaf table of the topic tree, read once
// from the SQLite file data.db at start-up, and the folder of the library pages.
// What the file gives is checked against the catalogue: a practice tab takes
// its leaves from the file only when they are the catalogue's exercise types,
// and shows the program's own names otherwise, so that every type can always
// be practised; a library entry that no viewer of its tab knows is left out.
// The file is opened read-only; the program writes nothing.
class ContentStore {
public:
    enum class Problem { None, Missing, Unreadable };

    static QString databaseFileName() { return QStringLiteral("data.db"); }

    // Reads the table "加减乘除" of <programFolder>/data.db into memory.
    explicit ContentStore(const QString& programFolder);

    const QString& programFolder() const { return folder; }
    QString databasePath() const;
    Problem problem() const { return trouble; }
    // What went wrong, for a developer (SQLite says it in English).
    const QString& problemDetail() const { return detail; }
    // The leaves the tree shows, whatever the file held.
    RecordSet& leaves() { return records; }
    // The practice tabs whose leaves in the file are not the catalogue's
    // exercise types (every one when the file is not read): they show the
    // program's own names.
    const std::vector<int>& practiceTabsWithOwnNames() const { return tabsWithOwnNames; }
    // Cells of the library's columns left out: not a title, or a title that no
    // viewer of the tab knows.
    int libraryEntriesLeftOut() const { return entriesLeftOut; }
    // The library tabs that get no entry from the file (every one when it is not read).
    const std::vector<int>& libraryTabsWithoutEntries() const { return emptyLibraryTabs; }
    // Another program was writing the file, or left a change half made.
    bool beingWritten() const { return writing; }
    // Nothing to tell: the file read whole, and every leaf of it used.
    bool allWell() const;

private:
    QString folder;
    Problem trouble = Problem::None;
    QString detail;
    RecordSet records;
    std::vector<int> tabsWithOwnNames;
    int entriesLeftOut = 0;
    std::vector<int> emptyLibraryTabs;
    bool writing = false;
};
