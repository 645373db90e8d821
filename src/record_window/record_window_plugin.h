#pragma once

#include "record_entries.h"
#include "strand_levels.h"

#include <QFuture>
#include <QString>
#include <QStringList>
#include <QtPlugin>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

// What the 练习记录 window asks of the record for one profile. Every call
// returns at once; the record answers on its own thread.
struct RecordAccess {
    // The last pages, newest first; without a value when the file cannot be read now.
    std::function<QFuture<std::optional<std::vector<PracticeEntry>>>()> pages;
    // Empties the pages, the mistake book or both; false when the file could not be written.
    std::function<QFuture<bool>(RecordContents)> clear;
    // How the writing goes: the pages that wait, and why.
    std::function<RecordStatus()> status;
    // The name of the child whose record it is.
    std::function<QString()> pupil;
    // 生成周报: asks where to save this week's report of the child, then writes it and says so.
    std::function<void(QWidget* parent)> weeklyReport;
    // Each strand of 智能练习 the child has answered in, with its level by day.
    std::function<QFuture<std::vector<StrandLevels>>()> strandLevels;
};

// The 练习记录 window lives in a plugin: its chart library is loaded only when
// a parent opens the window, not at every start of the program.
class RecordWindowPlugin {
public:
    virtual ~RecordWindowPlugin() = default;
    // A window over the record; tabCaptions names the tabs 1, 2, ... that the
    // pages were practised on. It reads the record each time it is shown.
    virtual QWidget* createRecordWindow(QWidget* parent, RecordAccess record, const QStringList& tabCaptions) = 0;
};

#define RecordWindowPlugin_iid "org.tallowby.RecordWindowPlugin/4"
Q_DECLARE_INTERFACE(RecordWindowPlugin, RecordWindowPlugin_iid)
