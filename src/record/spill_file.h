#pragma once

// Pages that the record file cannot take yet wait in a small file of their
// own: beside the record, or when that cannot be written in the user's cache
// folder, or in the temporary folder. The record reads them back when it opens
// and removes the files once every page is stored.

#include "record_entries.h"

#include <QStringList>

#include <vector>

// A marked page with the token that makes it one page wherever it waited.
struct WaitingPage {
    PracticeEntry page;
    QString token;
};

class SpillFiles {
public:
    explicit SpillFiles(const QString& recordPath);

    // Appends the page to the first place that takes it; false when none does.
    bool keep(const WaitingPage& page);
    // The pages waiting in every place, oldest first, each once.
    std::vector<WaitingPage> read() const;
    void removeAll();
    // The spill files there are now.
    QStringList files() const;

private:
    QStringList places;
};
