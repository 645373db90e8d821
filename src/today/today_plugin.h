#pragma once

#include "today_plan.h"

#include <QtPlugin>

#include <functional>
#include <vector>

class QWidget;

// 今日练习 lives in a plugin, loaded the first time it is opened.
class TodayPlugin {
public:
    virtual ~TodayPlugin() = default;
    // The window of today's plan; a click on an item calls open with it.
    virtual QWidget* createTodayWindow(QWidget* parent, std::function<void(const PlanItem&)> open) = 0;
    // Shows a plan in a window made above; done[i] ticks item i.
    virtual void showPlan(QWidget* todayWindow, const std::vector<PlanItem>& plan, const std::vector<bool>& done) = 0;
};

#define TodayPlugin_iid "org.tallowby.TodayPlugin/1"
Q_DECLARE_INTERFACE(TodayPlugin, TodayPlugin_iid)
