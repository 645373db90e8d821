#include "today_window.h"

#include "catalogue.h"

#include <QLabel>
#include <QListWidget>

#include <algorithm>

TodayWindow::TodayWindow(QWidget* parent, std::function<void(const PlanItem&)> open)
    : ListDialog(parent,
                 {QStringLiteral("todayWindow"), QStringLiteral("今日练习"), QStringLiteral("todaySummary"),
                  QStringLiteral("todayList"), QStringLiteral("今日练习"), QStringLiteral("点一项，就打开这种题目")},
                 440)
    , open(std::move(open))
{
    auto openRow = [this](QListWidgetItem* item) {
        const int row = list->row(item);
        if (row >= 0 && row < int(items.size()))
            stepAsideFor([&] { this->open(items[std::size_t(row)]); });
    };
    connect(list, &QListWidget::itemClicked, this, openRow);
    connect(list, &QListWidget::itemActivated, this, openRow);
}

void TodayWindow::showPlan(const std::vector<PlanItem>& plan, const std::vector<bool>& done)
{
    items = plan;
    list->clear();
    const int finished = int(std::count(done.begin(), done.end(), true));
    if (plan.empty())
        summary->setText(QStringLiteral("今天没有要做的题。"));
    else if (finished == int(plan.size()))
        summary->setText(QStringLiteral("今天的练习都做完了，真棒！"));
    else
        summary->setText(QStringLiteral("今天练大约 15 分钟，点一项就开始："));
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const PlanItem& item = plan[i];
        const bool ticked = i < done.size() && done[i];
        // A type on two tabs (10以内加法, in whole numbers and in decimals) is told apart by its tab.
        auto* row = new QListWidgetItem(QStringLiteral("%1  %2 · %3")
                                            .arg(ticked ? QStringLiteral("✔") : QStringLiteral("○"), item.text,
                                                 ExerciseCatalogue::tab(item.tab).caption),
                                        list);
        row->setForeground(ticked ? QColor(0x2e, 0x7d, 0x32) : palette().color(QPalette::Text));
        row->setData(Qt::AccessibleDescriptionRole, ticked ? QStringLiteral("做完了") : QStringLiteral("还没做"));
    }
    // As tall as its items: a short list in a small window.
    const int rows = std::max(list->count(), 1);
    list->setFixedHeight(listHeightFor(rows) + 8);
    adjustSize();
}
