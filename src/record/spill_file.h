#pragma once

// Pages that the record file cannot take yet wait in small files of their
// own: beside the record, or when that cannot be written in the user's cache
// folder, or in the temporary folder. Each program writes files of its own and
// holds a lock on them while it runs, so that no other program removes its
// pages; a program that starts takes over the files whose program has ended
// (its lock went with it), and removes them once every page in them is stored.
//
// Beside the record lies a reserve of disk space, made when the record opens
// and given up when a full disk leaves no other room for a waiting page: the
// record, the cache and the temporary folder usually share one disk.

#include "record_entries.h"

#include <QStringList>

#include <map>
#include <vector>

// A marked page with the token that makes it one page wherever it waited.
struct WaitingPage {
    PracticeEntry page;
    QString token;
};

class SpillFiles {
public:
    explicit SpillFiles(const QString& recordPath);
    // Lets go of the files: the pages in them wait for the next program.
    ~SpillFiles();
    SpillFiles(const SpillFiles&) = delete;
    SpillFiles& operator=(const SpillFiles&) = delete;

    // Appends the page to this program's file in the first place that takes
    // it, giving up the reserve when none does; false when no place takes it.
    bool keep(const WaitingPage& page);
    // Takes over the files that no running program holds: their pages, oldest first, each once.
    std::vector<WaitingPage> adopt();
    // Removes this program's files and those it took over: every page in them is stored.
    void removeAll();
    // Makes the reserve whole when there is none, or a part of it was given up.
    void makeReserve();
    // The spill files of the record there are now, whichever program holds them.
    QStringList files() const;

    // The disk space the reserve holds, room for a hundred waiting pages or
    // so, given up a quarter at a time.
    static constexpr long reserveBytes = 256 * 1024;
    static constexpr long reserveStep = reserveBytes / 4;

private:
    // A place's files are named stem.owner; stem alone is the one file older versions shared.
    struct Place {
        QString folder;
        QString stem;
    };
    struct Held {
        QString path;
        int descriptor = -1;
    };

    bool append(std::size_t place, const QByteArray& line);
    // Gives up a part of the reserve; false when none is left.
    bool releaseSomeReserve();
    Held* ownFile(std::size_t place);
    QStringList filesIn(const Place& place) const;
    bool holds(const QString& path) const;

    std::vector<Place> places;
    QString owner; // this program's part of its files' names
    QString reservePath;
    std::map<std::size_t, Held> own; // by place
    std::vector<Held> adopted;
};
