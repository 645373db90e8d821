/*
 * Builds the 智能练习 dialog on ListDialog: showWaiting disables starting while levels are read,
 * showStrands fills the list and level row and sizes the window, and activating a row or pressing
 * 开始 hands the chosen strand to start through stepAsideFor. shown holds the strands in list order,
 * so a row number indexes it.
 */
#include "adaptive_window.h"

#include "window_size.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Wider than this, a row wraps: the dialog stays inside an 800 pixels wide screen.
constexpr int widestList = 560;

} // namespace

AdaptiveWindow::AdaptiveWindow(QWidget* parent, const QStringList& levels, std::function<void(const QString&)> start,
                               std::function<void(int)> chooseLevel)
    : ListDialog(parent,
                 {QStringLiteral("adaptiveWindow"), QStringLiteral("智能练习"), QStringLiteral("adaptiveSummary"),
                  QStringLiteral("strandList"), QStringLiteral("练哪一样"),
                  QStringLiteral("每一样后面写着你现在能做到哪里；选一样，按 Enter 就开始")},
                 420)
    , start(std::move(start))
{
    // Long rows wrap instead of scrolling sideways.
    list->setWordWrap(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(list, &QListWidget::itemActivated, this, [this] { startChosen(); });

    // The level of challenge: one row of choices, moved through with the arrow keys.
    auto* levelRow = new QHBoxLayout;
    auto* levelLabel = new QLabel(QStringLiteral("难度："), this);
    levelRow->addWidget(levelLabel);
    levelButtons = new QButtonGroup(this);
    // Each button's id is its index in levels, which idClicked hands to chooseLevel.
    for (int level = 0; level < levels.size(); ++level) {
        auto* choice = new QRadioButton(levels[level], this);
        choice->setObjectName(QStringLiteral("level%1").arg(level));
        levelButtons->addButton(choice, level);
        levelRow->addWidget(choice);
    }
    levelRow->addStretch(1);
    layout->addLayout(levelRow);
    connect(levelButtons, &QButtonGroup::idClicked, this, [chooseLevel = std::move(chooseLevel)](int level) { chooseLevel(level); });

    auto* buttons = new QDialogButtonBox(this);
    startButton = buttons->addButton(QStringLiteral("开始"), QDialogButtonBox::AcceptRole);
    startButton->setObjectName(QStringLiteral("startRound"));
    startButton->setDefault(true);
    QPushButton* close = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeAdaptive"));
    connect(startButton, &QPushButton::clicked, this, [this] { startChosen(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void AdaptiveWindow::showWaiting()
{
    summary->setText(QStringLiteral("正在读练习记录，看看你每一样能做到哪里……"));
    startButton->setEnabled(false);
}

void AdaptiveWindow::showStrands(const std::vector<StrandChoice>& strands, int level, const QString& current)
{
    // An explicit current wins; otherwise the strand chosen before the refill stays chosen.
    const QString keep = current.isEmpty() ? chosenStrand() : current;
    summary->setText(QStringLiteral("选一样，按“开始”。会了的少出，正在学的多出。"));
    shown = strands;
    list->clear();
    for (const StrandChoice& strand : strands) {
        // A strand without words is shown by its name.
        auto* row = new QListWidgetItem(strand.words.isEmpty() ? strand.strand : strand.words, list);
        row->setData(Qt::AccessibleTextRole, row->text());
    }
    const auto kept = std::find_if(shown.begin(), shown.end(), [&](const StrandChoice& strand) { return strand.strand == keep; });
    // With no matching strand the first row is chosen.
    list->setCurrentRow(kept == shown.end() ? 0 : int(kept - shown.begin()));
    // A level with no button leaves the previous choice checked.
    if (QAbstractButton* chosen = levelButtons->button(level))
        chosen->setChecked(true);
    startButton->setEnabled(!shown.empty());
    // Every strand in view where the screen has room; a small screen's list scrolls.
    const int rows = std::max(list->count(), 1);
    // The list never shrinks below min(rows, 4) rows: with 6 strands, four times the first row's
    // height plus both frames.
    list->setMinimumHeight(std::min(rows, 4) * list->sizeHintForRow(0) + 2 * list->frameWidth());
    const int wanted = listHeightFor(rows) + 4;
    // Column width plus frames and 8 pixels, capped at 560.
    list->setMinimumWidth(std::min(list->sizeHintForColumn(0) + 2 * list->frameWidth() + 8, widestList));
    adjustSize();
    // adjustSize gives the minimum; the window then grows by what the list lacks of its full
    // height, within the screen, so with 6 rows the list grows from four rows toward all six.
    resizeWithinScreen(this, {width(), height() + std::max(0, wanted - list->height())});
    // Focus on the list so the arrow keys and Enter act on its rows at once.
    list->setFocus();
}

QString AdaptiveWindow::chosenStrand() const
{
    const int row = list->currentRow();
    // Empty when no row is current or the row lies beyond shown.
    return row >= 0 && row < int(shown.size()) ? shown[std::size_t(row)].strand : QString();
}

void AdaptiveWindow::startChosen()
{
    const QString strand = chosenStrand();
    // Nothing to start without a chosen strand.
    if (strand.isEmpty())
        return;
    stepAsideFor([&] { start(strand); });
}
