#pragma once

#include "list_dialog.h"
#include "today_plan.h"

#include <functional>
#include <vector>

// 今日练习: today's plan as a short list; a click on an item opens its page,
// and a tick marks the items done.
class TodayWindow final : public ListDialog {
    Q_OBJECT

public:
    TodayWindow(QWidget* parent, std::function<void(const PlanItem&)> open);

    // Shows a plan; done[i] ticks item i.
    void showPlan(const std::vector<PlanItem>& plan, const std::vector<bool>& done);

private:
    std::function<void(const PlanItem&)> open;
    std::vector<PlanItem> items;
};
