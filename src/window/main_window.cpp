#include "main_window.h"

#include "accessible_names.h"
#include "adaptive_practice.h"
#include "control_renderer.h"
#include "page_font.h"
#include "practice_pages.h"
#include "practice_record.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabBar>
#include <QTreeWidget>

MainWindow::MainWindow(const QString& programFolder, const QString& recordPath, const QString& settingsPath)
    : contentReading(std::async(std::launch::async, [programFolder] { return std::make_unique<ContentStore>(programFolder); }))
    , drawings(programFolder, qApp->devicePixelRatio())
    , pageFont(::pageFont())
    , metrics(pageFont)
    , windowModel(metrics, programFolder)
    , settingsPath(settingsPath)
    , recordPath(recordPath)
{
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_StyledBackground);
    QFile style(QStringLiteral(":/window/style.qss"));
    if (style.open(QIODevice::ReadOnly))
        styleSheetAtOne = QString::fromUtf8(style.readAll());

    windowModel.Form_Load(contentReading.get());
    windowModel.form.pageMarked = [this](const MarkedPage& page) { keepRecord(page); };
    placeOnScreen();
    currentZoom = zoomFitting(size());
    setStyleSheet(currentZoom.styleSheet(styleSheetAtOne));
    setFormFont(this, fontOfSize(10.5));
    buildWidgets();
    buildCommands();
    buildBrowserButtons();
    watchProfile();
    buildProgressControls();
    buildStandingLine();
    connect(&clock, &QTimer::timeout, this, [this] {
        // The pupil cannot answer while a dialog (printing, a question) or
        // the help stands over the page: 用时 waits for them.
        if (QApplication::activeModalWidget() || (helpWindow && helpWindow->isVisible()))
            return;
        windowModel.form.Timer1_Timer();
        renderClockLine();
    });
    render();
}

MainWindow::~MainWindow() = default;

QString MainWindow::defaultSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/window.conf");
}


void MainWindow::render()
{
    rendering = true;
    auto renderControls = [this] {
        for (const auto& [control, view] : bindings)
            renderControl(control, view, currentZoom);
        hideCoveredPages();
        layOutMarks();
    };
    renderControls();
    if (buildShownPages())
        renderControls();
    followLibraryPage();
    tabBar->setCurrentIndex(windowModel.form.TabStrip1.selected - 1);
    const Label& problem = windowModel.form.contentNotice;
    notice->setText(problem.caption());
    if (hint->text() != windowModel.form.welcomeHint.caption())
        hint->setText(windowModel.form.welcomeHint.caption());
    setShown(notice, problem.visible);
    setShown(hint, !problem.visible);
    renderTree();
    if (const QString title = windowModel.windowTitle(); windowTitle() != title)
        setWindowTitle(title);
    renderClock();
    renderClockLine();
    renderStandingLine();
    renderAnswerBoxNames();
    renderBrowserButtons();
    if (TextBox* box = std::exchange(windowModel.form.focusRequest, nullptr))
        if (QWidget* view = widgetOf(box))
            view->setFocus(Qt::OtherFocusReason);
    rendering = false;
}

void MainWindow::hideCoveredPages()
{
    // The pages lie on top of each other, under the welcome picture. A page
    // under a higher one or under the picture is not drawn, so that its caption
    // does not show through the caption gap above, nor a screen reader read it.
    const std::vector<Frame>& pages = windowModel.form.Frame1;
    const bool welcome = windowModel.form.Picture14.visible;
    for (size_t lower = 0; lower < pages.size(); ++lower) {
        bool covered = welcome;
        for (size_t upper = lower + 1; upper < pages.size() && !covered; ++upper)
            covered = pages[upper].visible && pages[upper].rect == pages[lower].rect;
        if (pages[lower].visible && covered)
            setShown(widget(QStringLiteral("Frame1(%1)").arg(lower)), false);
    }
}

void MainWindow::renderTree()
{
    const TreeView& model = windowModel.form.TreeView1;
    if (model.revision() != treeRevision)
        rebuildTree();
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == model.selectedIndex() && tree->currentItem() != *it)
            tree->setCurrentItem(*it);
}

void MainWindow::rebuildTree()
{
    // The nodes change with the tab. The widget is rebuilt then, and only then,
    // so that a branch the pupil folds stays folded; and each tab's tree comes
    // back as the pupil left it, since a tree opened at another place puts
    // another type under the pointer. (Its scroll would otherwise carry over
    // from the tab before: clear() keeps it.)
    if (treeTab > 0) {
        TreePlace& left = treePlaces[treeTab];
        left.scroll = tree->verticalScrollBar()->value();
        left.folded.clear();
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->childCount() > 0 && !(*it)->isExpanded())
                left.folded.append((*it)->data(0, nodeKeyRole).toString());
    }
    const TreeView& model = windowModel.form.TreeView1;
    treeRevision = model.revision();
    treeTab = windowModel.form.state.currentTab;
    const TreePlace& place = treePlaces[treeTab];
    tree->clear();
    std::map<QString, QTreeWidgetItem*> itemsByKey;
    for (const int index : model.treeOrder()) {
        const TreeNode& node = model.nodes()[index];
        auto* item = node.parentKey.isEmpty() ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(itemsByKey.at(node.parentKey));
        item->setText(0, node.text);
        item->setData(0, Qt::UserRole, index);
        item->setData(0, nodeKeyRole, node.key);
        itemsByKey[node.key] = item;
    }
    for (const int index : model.treeOrder()) {
        const TreeNode& node = model.nodes()[index];
        itemsByKey.at(node.key)->setExpanded(node.expanded && !place.folded.contains(node.key));
    }
    // The selection first, since choosing an item scrolls to it.
    if (model.selectedIndex() >= 0)
        tree->setCurrentItem(itemsByKey.at(model.nodes()[model.selectedIndex()].key));
    renderTreeMarks();
    tree->doItemsLayout(); // the scroll range of the new rows
    tree->verticalScrollBar()->setValue(place.scroll);
}

void MainWindow::renderClock()
{
    const Timer& model = windowModel.form.Timer1;
    if (model.startCount() == clockStarts)
        return;
    clockStarts = model.startCount();
    if (model.interval() > 0)
        clock.start(model.interval());
    else
        clock.stop();
}

void MainWindow::renderClockLine()
{
    // The seconds the summary will report, counting while a practice page is in
    // view; once the page is marked, its summary tells them.
    const int page = windowModel.form.seenPage();
    const bool practising = page >= 0 && page < practicePageCount && !windowModel.form.state.pageMarked;
    const QString seconds = QStringLiteral("用时 %1 秒").arg(windowModel.form.state.elapsedSeconds);
    if (practising && clockLine->text() != seconds)
        clockLine->setText(seconds);
    setShown(clockLine, practising);
}

void MainWindow::renderAnswerBoxNames()
{
    const int page = windowModel.form.seenPage();
    if (page < 0 || page >= practicePageCount)
        return;
    MainForm& form = windowModel.form;
    const PracticePage controls = practicePage(form, page);
    for (std::size_t part = 0; part < controls.boxes.size(); ++part)
        for (std::size_t i = 0; i < controls.boxes[part].size(); ++i)
            if (QWidget* box = widgetOf(&controls.boxes[part][i])) {
                const QString name = answerBoxName(form, page, int(i), int(part));
                if (box->accessibleName() != name)
                    box->setAccessibleName(name);
            }
}
