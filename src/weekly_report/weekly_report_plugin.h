#pragma once

#include "strand_levels.h"

#include <QFuture>
#include <QtPlugin>

#include <functional>
#include <vector>

class PracticeRecord;
class QWidget;
struct Profile;

// The weekly report lives in a plugin with --report: its painting is loaded
// only when a parent asks for a report.
class WeeklyReportPlugin {
public:
    virtual ~WeeklyReportPlugin() = default;
    // 生成周报: asks over `parent` where to save the pupil's report of this
    // week, then writes it from the record and says so. The levels of
    // 智能练习 come from `strandLevels`, asked once the place is chosen: the
    // window's, learnt once for all it shows. `window` stands in for `parent`
    // should that be closed meanwhile; the record must outlive it.
    virtual void saveWeeklyReport(QWidget* window, QWidget* parent, PracticeRecord& record, const Profile& pupil,
                                  std::function<QFuture<std::vector<StrandLevels>>()> strandLevels) = 0;
};

#define WeeklyReportPlugin_iid "org.tallowby.WeeklyReportPlugin/2"
Q_DECLARE_INTERFACE(WeeklyReportPlugin, WeeklyReportPlugin_iid)
