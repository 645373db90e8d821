#include "today_plugin.h"

#include "today_window.h"

#include <QObject>

class Today final : public QObject, public TodayPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TodayPlugin_iid)
    Q_INTERFACES(TodayPlugin)

public:
    QWidget* createTodayWindow(QWidget* parent, std::function<void(const PlanItem&)> open) override
    {
        return new TodayWindow(parent, std::move(open));
    }
    void showPlan(QWidget* todayWindow, const std::vector<PlanItem>& plan, const std::vector<bool>& done) override
    {
        static_cast<TodayWindow*>(todayWindow)->showPlan(plan, done);
    }
};

#include "today_plugin.moc"
