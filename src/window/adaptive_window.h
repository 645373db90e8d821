#pragma once

#include "list_dialog.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QButtonGroup;
class QPushButton;

// One line of learning the child may choose, with where the child stands in it.
struct StrandChoice {
    QString strand; // 加法
    QString words;  // 加法：你已经能做两位数加两位数（进位）了
};

// 智能练习: the strands as a list, each with the child's standing in words,
// and how hard the rounds are. 开始 (or a double click, or Enter on a row)
// opens a round of the chosen strand and steps out of its way.
class AdaptiveWindow final : public ListDialog {
    Q_OBJECT

public:
    // levels: the names of the levels of challenge, easiest first.
    // start: opens a round of the strand; chooseLevel: keeps the child's level.
    AdaptiveWindow(QWidget* parent, const QStringList& levels, std::function<void(const QString&)> start,
                   std::function<void(int)> chooseLevel);

    // While the child's levels are read: the list empty, nothing to start.
    void showWaiting();
    // Shows the strands and the child's level; the row of `current` stays chosen.
    void showStrands(const std::vector<StrandChoice>& strands, int level, const QString& current = {});
    // The strand whose row is chosen; empty when none is.
    QString chosenStrand() const;

private:
    void startChosen();

    std::function<void(const QString&)> start;
    std::vector<StrandChoice> shown;
    QButtonGroup* levelButtons = nullptr;
    QPushButton* startButton = nullptr;
};
