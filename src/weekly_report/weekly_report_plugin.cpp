// The plugin of the weekly report: 生成周报 in the window, and --report.

#include "command_plugin.h"
#include "weekly_report_command.h"
#include "weekly_report_plugin.h"
#include "weekly_report_saving.h"

#include <QObject>

// One object serves both interfaces: the window's 生成周报 and the --report command line.
class WeeklyReport final : public QObject, public WeeklyReportPlugin, public CommandPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WeeklyReportPlugin_iid)
    Q_INTERFACES(WeeklyReportPlugin CommandPlugin)

public:
    // The qualified call reaches the free function of weekly_report_saving.h, not this member of
    // the same name.
    void saveWeeklyReport(QWidget* window, QWidget* parent, PracticeRecord& record, const Profile& pupil,
                          std::function<QFuture<std::vector<StrandLevels>>()> strandLevels) override
    {
        ::saveWeeklyReport(window, parent, record, pupil, std::move(strandLevels));
    }
    // Returns the command's exit status as the process's own.
    int run(const QStringList& arguments) override { return weeklyReportFromArguments(arguments); }
};

#include "weekly_report_plugin.moc"
