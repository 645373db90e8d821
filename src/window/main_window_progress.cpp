// The pupil's progress in the main window: the grade and the stars beside each
// type in the tree, "只看我的年级", and 今日练习. All of it is read from the
// record after the first frame, so that a start never waits for the file.

#include "main_window.h"

#include "page_font.h"
#include "practice_record.h"
#include "today_plugin.h"
#include "type_grades.h"
#include "window_plugins.h"

#include <QCheckBox>
#include <QTreeWidget>

void MainWindow::buildProgressControls()
{
    // Under the tree: the filter of the tree, left of 今日练习 and 智能练习.
    ownGradeOnly = new QCheckBox(QStringLiteral("只看我的年级"), canvas);
    ownGradeOnly->setObjectName(QStringLiteral("ownGradeOnly"));
    ownGradeOnly->setAccessibleDescription(QStringLiteral("树里只留下我这个年级和以前学过的题目"));
    setFormFont(ownGradeOnly, fontOfSize(9));
    place(ownGradeOnly, Rect{135, 7830, 1470, 345});
    connect(ownGradeOnly, &QCheckBox::toggled, this, &MainWindow::renderTreeMarks);
    widgets[ownGradeOnly->objectName()] = ownGradeOnly;
    // Tab goes along the row from left to right, though the buttons are made first.
    setTabOrder(ownGradeOnly, widget(QStringLiteral("todayButton")));
    setTabOrder(widget(QStringLiteral("todayButton")), widget(QStringLiteral("adaptiveButton")));
}

void MainWindow::setUpTreeMarks()
{
    tree->setItemDelegate(new TreeMarkDelegate(tree));
}

void MainWindow::loadProgress()
{
    progress.asked = true;
    progress.marks.grade = whoPractises.profile().grade;
    // No record kept, or none yet: the grades alone.
    if (!recordToRead()) {
        progressRead();
        return;
    }
    PracticeRecord& record = openedRecord();
    // The record answers in order: once the pages are read, so are the mistakes.
    MistakeFilter due;
    due.profile = whoPractises.id();
    due.dueBy = QDate::currentDate();
    QFuture<std::optional<std::vector<Mistake>>> mistakes = record.mistakes(due);
    record.pages(whoPractises.id(), PracticeRecord::recentPages, PageDetail::summary)
        .then(this, [this, mistakes](std::optional<std::vector<PracticeEntry>> pages) mutable {
            progress.pages = pages.value_or(std::vector<PracticeEntry>{});
            progress.mistakes = mistakes.result().value_or(std::vector<Mistake>{});
            progress.marks.stars = starsByType(progress.pages);
            progressRead();
        });
}

void MainWindow::progressRead()
{
    progress.read = true;
    renderTreeMarks();
    if (std::exchange(progress.planWanted, false))
        showTodayPlan();
    else
        renderTodayPlan();
}

void MainWindow::renderTreeMarks()
{
    if (!progress.read || treeTab < 1 || treeTab > practiceTabCount)
        return;
    progress.marks.ownGradeOnly = ownGradeOnly->isChecked();
    showTreeMarks(*tree, treeTab, progress.marks);
}

void MainWindow::showTodayPlan()
{
    if (!progress.read) {
        progress.planWanted = true;
        if (!progress.asked && !progress.profilesPending)
            loadProgress();
        return;
    }
    // One plan a day, so that what is done stays on it, ticked.
    // In whole seconds, as the record keeps the time a page was marked.
    QDateTime now = QDateTime::currentDateTime();
    now = now.addMSecs(-now.time().msec());
    if (!progress.planMade.isValid() || progress.planMade.date() != now.date()) {
        progress.plan = todayPlan(progress.marks.grade, progress.pages, progress.mistakes, TypeGrades::all(), now.date());
        fillToAQuarterHour(progress.plan, progress.marks.grade, progress.pages, TypeGrades::all());
        progress.planMade = now;
    }
    if (!todayWindow) {
        todayPlugin = pluginOrWarning<TodayPlugin>(this, QStringLiteral(TALLOWBY_TODAY_PLUGIN), QStringLiteral("今日练习"),
                                                   QStringLiteral("今日练习窗口"));
        if (!todayPlugin)
            return;
        todayWindow = todayPlugin->createTodayWindow(this, [this](const PlanItem& item) { openPlanItem(item); });
    }
    renderTodayPlan();
    bringForward(todayWindow);
}

void MainWindow::renderTodayPlan()
{
    if (!todayWindow)
        return;
    std::vector<bool> done;
    for (const PlanItem& item : progress.plan)
        done.push_back(planItemDone(item, progress.pages, progress.planMade));
    todayPlugin->showPlan(todayWindow, progress.plan, done);
}

void MainWindow::openPlanItem(const PlanItem& item)
{
    if (item.kind == PlanItem::Kind::dueMistakes)
        openMistakeReview(item.tab, item.exerciseType);
    else
        openExerciseType(item.tab, item.exerciseType);
}

void MainWindow::openMistakeReview(int tab, const QString& exerciseType)
{
    // The plan's mistakes are those due today, read with the plan.
    QStringList values;
    for (const Mistake& mistake : progress.mistakes)
        if (mistake.tab == tab && mistake.exerciseType == exerciseType)
            values.append(mistake.value);
    reviewMistakes(tab, exerciseType, values);
}

void MainWindow::openExerciseType(int tab, const QString& exerciseType)
{
    windowModel.selectTab(tab);
    if (windowModel.form.TreeView1.selectText(exerciseType))
        windowModel.form.TreeView1_Click();
    render();
    focusFirstOpenBox();
    activateWindow();
}
