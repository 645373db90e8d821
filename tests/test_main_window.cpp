/*
 * Drives a MainWindow through Qt Test the way a pupil would, by clicking tree nodes and tabs,
 * typing answers and pressing buttons and keys, then reads the result back from the widgets, their
 * accessibility interfaces and the model's form state. Each slot builds its own window from
 * buildDir() or a temporary folder, shows it and waits for it to be exposed before acting, so no
 * test inherits another's state. Widgets are looked up by object name through window.widget();
 * indexed names such as "Text1(3)" address one member of a control array. The helpers in the
 * anonymous namespace wrap the common lookups and capture what the tree shows, so a whole view can
 * be compared in one QCOMPARE. Data-driven slots pair a _data function with a body that fetches
 * one row per run.
 */
#include "main_window.h"
#include "test_support.h"
#include "window_test_support.h"

#include "catalogue.h"
#include "number_text.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMessageBox>
#include <QToolTip>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

namespace {

// The objects a screen reader reaches from `node`, as it walks past what is not shown.
void collectShown(QAccessibleInterface* node, QSet<QObject*>& reached)
{
    // Returning at an invisible node skips its whole subtree, so nothing below a hidden page is
    // collected, whatever its own children report.
    if (!node || node->state().invisible)
        return;
    // Every node that passes the check is recorded before its children, so a set holding a child
    // also holds each visible ancestor on its path.
    reached.insert(node->object());
    for (int child = 0; child < node->childCount(); ++child)
        collectShown(node->child(child), reached);
}

// The cast is unchecked, so the object name must belong to a QTreeWidget; any other widget would
// give a pointer of the wrong type rather than null.
QTreeWidget* treeOf(MainWindow& window)
{
    return static_cast<QTreeWidget*>(window.widget(QStringLiteral("TreeView1")));
}

// The index is formatted into the control-array name, so index 3 looks up "Text1(3)"; the cast
// assumes that widget is a QLineEdit.
QLineEdit* box(MainWindow& window, int index)
{
    return static_cast<QLineEdit*>(window.widget(QStringLiteral("Text1(%1)").arg(index)));
}

// True when a page can be seen: one is visible and the welcome picture is not over it.
bool anyPageSeen(MainWindow& window)
{
    // The welcome picture is checked first because it counts as covering every page, even when a
    // frame beneath it reports itself visible.
    if (window.widget(QStringLiteral("Picture14"))->isVisible())
        return false;
    // The twelve frames Frame1(0) to Frame1(11) are each looked up and dereferenced, so widget()
    // must find all of them.
    for (int page = 0; page < 12; ++page)
        if (window.widget(QStringLiteral("Frame1(%1)").arg(page))->isVisible())
            return true;
    return false;
}

QTabBar* tabsOf(MainWindow& window)
{
    return static_cast<QTabBar*>(window.widget(QStringLiteral("TabStrip1")));
}

// MatchRecursive searches children as well as top-level items, so both groups and types are found;
// with several exact matches the first in tree order wins, and with none the result is nullptr.
QTreeWidgetItem* itemOf(MainWindow& window, const QString& text)
{
    const QList<QTreeWidgetItem*> found = treeOf(window)->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// What the pupil sees of the tree: how far it is scrolled, the type chosen,
// the branches open, and which item lies under each row of the view.
struct TreeSight {
    // The vertical scroll bar's value, in whatever units the view scrolls by.
    int scroll;
    // Text of the current item, or an empty string when there is none.
    QString current;
    // Only top-level items are checked, so this lists the groups that are expanded, in tree order.
    QStringList open;
    // Items sampled down the viewport, each listed once per run of rows it covers.
    QStringList rows;
    // The defaulted comparison compares all four fields in order, so two sights match only when
    // scroll, choice, open groups and visible rows all agree.
    bool operator==(const TreeSight&) const = default;
};

TreeSight sightOf(MainWindow& window)
{
    QTreeWidget* tree = treeOf(window);
    // The two lists start empty and are filled by the loops below.
    TreeSight sight{tree->verticalScrollBar()->value(), tree->currentItem() ? tree->currentItem()->text(0) : QString(), {}, {}};
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->isExpanded())
            sight.open.append(tree->topLevelItem(i)->text(0));
    // The viewport is probed every 8 pixels at x = 10 and repeated hits on the same item collapse,
    // so a row 20 pixels tall, met at y 0, 8 and 16, is listed once; a row shorter than 8 pixels
    // could be stepped over.
    for (int y = 0; y < tree->viewport()->height(); y += 8)
        if (QTreeWidgetItem* item = tree->itemAt(10, y); item && (sight.rows.isEmpty() || sight.rows.last() != item->text(0)))
            sight.rows.append(item->text(0));
    return sight;
}

// QCOMPARE on two TreeSight values uses this overload to print both sides on failure;
// QTest::toString returns a heap string that the test framework frees.
char* toString(const TreeSight& sight)
{
    return QTest::toString(QStringLiteral("scrolled %1, chose %2, open %3, rows %4")
                               .arg(sight.scroll)
                               .arg(sight.current, sight.open.join(u','), sight.rows.join(u',')));
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Checks the window's state straight after showing it, before any input.
    void startsOnTabOneUnderTheWelcomePicture()
    {
        MainWindow window(buildDir());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("快乐学数学"));
        QCOMPARE(static_cast<QTabBar*>(window.widget(QStringLiteral("TabStrip1")))->currentIndex(), 0);
        QTreeWidget* tree = treeOf(window);
        // Tab 1's tree has four groups at the top level, every one of them expanded, with the
        // first type chosen.
        QCOMPARE(tree->topLevelItemCount(), 4);
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("加法"));
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            QVERIFY(tree->topLevelItem(i)->isExpanded());
        QVERIFY(window.widget(QStringLiteral("Picture14"))->isVisible());
        // At start the welcome picture covers the pages and the missing-content notice stays
        // hidden, since buildDir() holds the content.
        QVERIFY(!anyPageSeen(window));
        QVERIFY(!window.widget(QStringLiteral("contentNotice"))->isVisible());
    }

    // One full round with the mouse: open a page, type, submit twice, read the marks, then ask for
    // new questions.
    void aRoundFromClickToMarks()
    {
        MainWindow window(buildDir());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        // The window must be active before focus assertions, since hasFocus() holds only for a
        // widget in the active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        clickNode(window, QStringLiteral("10以内加法"));
        MainForm& form = window.model().form;
        QVERIFY(box(window, 0)->hasFocus()); // new questions: ready to type
        QVERIFY(window.widget(QStringLiteral("Frame1(0)"))->isVisible());
        QVERIFY(!window.widget(QStringLiteral("Picture14"))->isVisible());
        QCOMPARE(static_cast<QGroupBox*>(window.widget(QStringLiteral("Frame1(0)")))->title(),
                 QStringLiteral("10以内加法    填空"));
        // Ten questions per page; each answer box must sit flush against its question label.
        for (int i = 0; i < 10; ++i) {
            auto* question = static_cast<QLabel*>(window.widget(QStringLiteral("Label33(%1)").arg(i)));
            QCOMPARE(question->text(), form.Label33[i].caption());
            // The box stands right behind the question, which is as wide as its text.
            QCOMPARE(box(window, i)->x(), question->x() + question->width());
            QVERIFY(question->width() >= question->fontMetrics().horizontalAdvance(question->text()));
        }

        // Typing the first key answer must reach the model's Text1[0] at once, with no separate
        // step to copy it across.
        QTest::keyClicks(box(window, 0), form.state.mainKey()[0]);
        QCOMPARE(form.Text1[0].text, form.state.mainKey()[0]);
        QTest::keyClick(box(window, 0), Qt::Key_Return);
        QVERIFY(box(window, 1)->hasFocus());
        // A wrong answer goes in box 1 so that the marking below shows one tick and one cross.
        QTest::keyClicks(box(window, 1), QStringLiteral("99"));
        QTest::keyClick(box(window, 1), Qt::Key_Tab);
        QVERIFY(box(window, 2)->hasFocus());
        box(window, 9)->setFocus();
        QTest::keyClick(box(window, 9), Qt::Key_Return);
        QVERIFY(window.widget(QStringLiteral("Command2"))->hasFocus());
        QVERIFY(form.Command2.enabled); // Enter in the last box goes to the button, which it does not press

        // Eight boxes are empty: the first press says so and puts the cursor in the first of them.
        QTest::mouseClick(static_cast<QPushButton*>(window.widget(QStringLiteral("Command2"))), Qt::LeftButton);
        QCOMPARE(static_cast<QLabel*>(window.widget(QStringLiteral("Label2")))->text(),
                 QStringLiteral("还有 8 题没做，再按一次“提交答案”就交卷。"));
        QVERIFY(box(window, 2)->hasFocus());
        QTest::mouseClick(static_cast<QPushButton*>(window.widget(QStringLiteral("Command2"))), Qt::LeftButton);
        // The second press marks the page: each result label, box tone and the summary line follow
        // from the two answers typed.
        QCOMPARE(static_cast<QLabel*>(window.widget(QStringLiteral("Label34(0)")))->text(), QStringLiteral(") √"));
        QCOMPARE(box(window, 0)->property("tone").toString(), QStringLiteral("right"));
        QCOMPARE(box(window, 1)->property("tone").toString(), QStringLiteral("wrong"));
        QCOMPARE(static_cast<QLabel*>(window.widget(QStringLiteral("Label34(1)")))->text(),
                 QStringLiteral(") × 正确答案是") + form.state.mainKey()[1]);
        QVERIFY(static_cast<QLabel*>(window.widget(QStringLiteral("Label2")))->text().startsWith(QStringLiteral("您答对了 1道题")));
        // Once marked, the boxes and the submit button are disabled until new questions are drawn.
        QVERIFY(!box(window, 0)->isEnabled());
        QVERIFY(!window.widget(QStringLiteral("Command2"))->isEnabled());

        // Pressing Command1 draws a fresh page: boxes re-enabled, the cursor back in the first,
        // the marks cleared.
        QTest::mouseClick(static_cast<QPushButton*>(window.widget(QStringLiteral("Command1"))), Qt::LeftButton);
        QVERIFY(box(window, 0)->isEnabled());
        QVERIFY(box(window, 0)->hasFocus());
        QCOMPARE(static_cast<QLabel*>(window.widget(QStringLiteral("Label34(0)")))->text(), QStringLiteral(")"));
    }

    // The same round driven only by keys, then the help window, the about box and quitting with
    // Ctrl+Q.
    void aRoundWithTheKeyboardAlone()
    {
        MainWindow window(buildDir());
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        MainForm& form = window.model().form;
        QTreeWidget* tree = treeOf(window);
        // Tab goes round the window's controls to the tree; Down walks it to a type, Enter opens it.
        for (int step = 0; step < 12 && !tree->hasFocus(); ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(tree->hasFocus());
        // Down is pressed at most forty times to reach the wanted type.
        for (int step = 0; step < 40 && tree->currentItem()->text(0) != QStringLiteral("10以内加法"); ++step)
            QTest::keyClick(tree, Qt::Key_Down);
        QTest::keyClick(tree, Qt::Key_Return);
        QVERIFY(box(window, 0)->hasFocus());

        // Each answer and Enter; from the last box Enter goes to 提交答案, and presses it.
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(QApplication::focusWidget(), box(window, i));
            // Box 4 gets a wrong answer and the other nine the key, which is why the summary below
            // starts with nine right and Label34[4] shows the correct answer.
            QTest::keyClicks(box(window, i), i == 4 ? QStringLiteral("99") : form.state.mainKey()[i]);
            QTest::keyClick(box(window, i), Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget(), window.widget(QStringLiteral("Command2")));
        // Return on the focused submit button presses it, unlike the mouse round where Enter from
        // the last box only moved focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(form.Label2.caption().startsWith(QStringLiteral("您答对了 9道题")));
        QCOMPARE(form.Label34[4].caption(), QStringLiteral(") × 正确答案是") + form.state.mainKey()[4]);

        // Then 出 题 has the keys, and Space presses it: new questions, the cursor in the first box.
        QCOMPARE(QApplication::focusWidget(), window.widget(QStringLiteral("Command1")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(box(window, 0)->hasFocus());
        QVERIFY(form.Command2.enabled);
        QCOMPARE(form.Label34[4].caption(), QStringLiteral(")"));
        // Tab too goes through the boxes and on to 提交答案.
        box(window, 9)->setFocus();
        QTest::keyClick(box(window, 9), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.widget(QStringLiteral("Command2")));

        // F1 opens the help window as a child named helpWindow, found with findChild.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        auto* help = window.findChild<QDialog*>(QStringLiteral("helpWindow"));
        QVERIFY(help && help->isVisible());
        // It explains what the window shows without words of its own.
        const QString explained = help->findChild<QTextBrowser*>(QStringLiteral("helpText"))->toPlainText();
        // Each string is a label that appears elsewhere in the window; the help text must contain
        // every one of them.
        for (const QString& shown : {QStringLiteral("★"), QStringLiteral("“一上”"), QStringLiteral("谁在练习"),
                                     QStringLiteral("今日练习"), QStringLiteral("口算题卡")})
            QVERIFY2(explained.contains(shown), qPrintable(shown));
        // The about box is a child of the help window, not of the main window.
        QTest::mouseClick(help->findChild<QPushButton*>(QStringLiteral("aboutButton")), Qt::LeftButton);
        auto* about = help->findChild<QMessageBox*>(QStringLiteral("aboutBox"));
        QVERIFY(about && about->isVisible());
        QVERIFY(about->text().contains(QStringLiteral("快乐学数学")));
        QVERIFY(about->text().contains(QStringLiteral("5.20.40")));
        QVERIFY(about->informativeText().contains(QStringLiteral("GPL-3.0-or-later")));
        about->close();
        // The about box is closed first, then Escape closes the help window itself.
        QTest::keyClick(help, Qt::Key_Escape);
        QVERIFY(!help->isVisible());

        // Ctrl+Q from whatever holds focus must hide the main window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!window.isVisible());
    }

    // What a screen reader says for each answer box, read through QAccessible as it reads them.
    void answerBoxesAreNamedForTheirQuestions_data()
    {
        // The tab is counted from 1 and is reduced by one before it is set on the tab bar.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        // Each row names a tree type, one answer box on its page, and the accessible name expected
        // for that box; the question text inside a name comes from the seeded draw below.
        QTest::newRow("page 0") << 1 << "10以内加法" << "Text1(2)" << "第3题：7 + 1 =";
        QTest::newRow("page 1, a clock face") << 2 << "看表读时间（上午）" << "Text2(2)" << "第3题：钟面上是几时几分";
        QTest::newRow("page 2, the unit behind the box") << 2 << "时转分（较难）" << "Text3(2)" << "第3题：61小时22分=（ ）分";
        QTest::newRow("page 3, the first of two boxes") << 2 << "人民币（减法）" << "Text4(2)" << "第3题：5元 - 1元6角 =（ ）元（ ）角，填元";
        QTest::newRow("page 3, the second of two boxes") << 2 << "人民币（减法）" << "Text5(2)" << "第3题：5元 - 1元6角 =（ ）元（ ）角，填角";
        QTest::newRow("page 5, the box inside the row") << 4 << "规律运算（中等）" << "Text7(2)" << "第3题：8 , 16 , 24 ,（ ）, 40 , 48";
        QTest::newRow("page 6, the one question") << 4 << "多多少（简单）" << "Text8" << "第1题：答：小狗比小鸟多（ ）只。";
        QTest::newRow("page 7, the numerator") << 5 << "分子为1加法（中等）" << "Text9(2)" << "第3题：1/18 + 1/4 =，填分子";
        QTest::newRow("page 7, the denominator") << 5 << "分子为1加法（中等）" << "Text10(2)" << "第3题：1/18 + 1/4 =，填分母";
        QTest::newRow("page 8, the unit behind the box") << 7 << "五年整存利息" << "Text11(2)" << "第3题：小丽把 29900 元整存整取五年，年利率 2.75%，到期利息（ ）元";
    }
    void answerBoxesAreNamedForTheirQuestions()
    {
        QFETCH(int, tab);
        QFETCH(QString, type);
        QFETCH(QString, box);
        QFETCH(QString, name);
        MainWindow window(buildDir());
        // Seed 3 makes the drawn questions repeat between runs, so the expected names can quote
        // exact question text.
        window.model().form.setRandomSource(std::make_unique<SeededRandom>(3));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        static_cast<QTabBar*>(window.widget(QStringLiteral("TabStrip1")))->setCurrentIndex(tab - 1);
        clickNode(window, type);
        // The interface is read as a screen reader would read it, not from the widget's own
        // properties.
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(window.widget(box));
        QVERIFY(reader);
        QCOMPARE(reader->role(), QAccessible::EditableText);
        QCOMPARE(reader->text(QAccessible::Name), name);
    }

    void theButtonsAndTheTreeSayWhatTheyDo()
    {
        MainWindow window(buildDir());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        clickNode(window, QStringLiteral("10以内加法"));
        // Pairs each control's object name with the accessible name it must expose.
        const struct {
            const char* control;
            const char* name;
        } named[] = {{"TreeView1", "题目类型"},   {"Command1", "出 题"},         {"Command2", "提交答案"},
                     {"printButton", "打印"}, {"recordButton", "练习记录"}, {"helpButton", "帮助"}};
        for (const auto& control : named) {
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(window.widget(QString::fromLatin1(control.control)));
            QVERIFY2(reader, control.control);
            QCOMPARE(reader->text(QAccessible::Name), QString::fromUtf8(control.name));
        }
        // Each of the five buttons must also carry a non-empty accessible description; the
        // interface pointer is used without a null check.
        for (const char* button : {"Command1", "Command2", "printButton", "recordButton", "helpButton"})
            QVERIFY2(!QAccessible::queryAccessibleInterface(window.widget(QString::fromLatin1(button)))
                          ->text(QAccessible::Description)
                          .isEmpty(),
                     button);
    }

    // A screen reader walking the window meets the page in view and no page behind it.
    void hiddenPagesAreNotExposed()
    {
        MainWindow window(buildDir());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Back on tab 1, its page lies under the welcome picture.
        static_cast<QTabBar*>(window.widget(QStringLiteral("TabStrip1")))->setCurrentIndex(2);
        static_cast<QTabBar*>(window.widget(QStringLiteral("TabStrip1")))->setCurrentIndex(0);
        // The model still marks frame 0 visible, yet the accessibility walk must not reach it past
        // the picture.
        QVERIFY(window.model().form.Frame1[0].visible);
        QSet<QObject*> welcomed;
        collectShown(QAccessible::queryAccessibleInterface(&window), welcomed);
        QVERIFY(welcomed.contains(window.widget(QStringLiteral("Picture14"))));
        QVERIFY(!welcomed.contains(window.widget(QStringLiteral("Frame1(0)"))));

        // A page is opened on tab 2, then tab 1's page is opened, so the tab 2 page exists but is
        // out of view.
        static_cast<QTabBar*>(window.widget(QStringLiteral("TabStrip1")))->setCurrentIndex(1);
        clickNode(window, QStringLiteral("人民币（减法）"));
        static_cast<QTabBar*>(window.widget(QStringLiteral("TabStrip1")))->setCurrentIndex(0);
        clickNode(window, QStringLiteral("10以内加法"));
        QSet<QObject*> shown;
        collectShown(QAccessible::queryAccessibleInterface(&window), shown);
        QVERIFY(shown.contains(window.widget(QStringLiteral("Text1(0)"))));
        // Every widget the walk reaches must also report itself visible.
        for (QObject* object : shown)
            if (auto* widget = qobject_cast<QWidget*>(object))
                QVERIFY2(widget->isVisible(), qPrintable(widget->objectName()));
        QVERIFY(!shown.contains(window.widget(QStringLiteral("Frame1(3)"))));
        QVERIFY(!shown.contains(window.widget(QStringLiteral("Text4(0)"))));
    }

    // The line of seconds counts what the summary will report, waits while
    // the help stands over the page, and gives way to the summary.
    void theClockLineCountsTheSeconds()
    {
        // Follows the seconds line through a page, a pause while help is open, and submission.
        MainWindow window(buildDir());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* line = static_cast<QLabel*>(window.widget(QStringLiteral("clockLine")));
        // The line is hidden until a page is opened, then starts at 0 seconds.
        QVERIFY(!line->isVisible());
        clickNode(window, QStringLiteral("10以内加法"));
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), QStringLiteral("用时 0 秒"));
        // Waits up to ten seconds for the first tick.
        QTRY_COMPARE_WITH_TIMEOUT(line->text(), QStringLiteral("用时 1 秒"), 10000);
        MainForm& form = window.model().form;
        // While the help stands over the page the seconds wait.
        window.showHelp();
        // The seconds are read from the model's state after help opens, and 2200 ms is longer than
        // two ticks, so a count that kept running would differ.
        const int before = form.state.elapsedSeconds;
        QTest::qWait(2200);
        QCOMPARE(form.state.elapsedSeconds, before);
        window.findChild<QDialog*>(QStringLiteral("helpWindow"))->close();
        // After the help closes, the count must move on by exactly one from where it stopped.
        QTRY_COMPARE_WITH_TIMEOUT(form.state.elapsedSeconds, before + 1, 10000);
        QCOMPARE(line->text(), QStringLiteral("用时 %1 秒").arg(form.state.elapsedSeconds));
        for (int press = 0; press < 2; ++press) // the second hands in the empty page
            QTest::mouseClick(static_cast<QPushButton*>(window.widget(QStringLiteral("Command2"))), Qt::LeftButton);
        // The summary ends with the same seconds count, and the line is hidden once the summary
        // shows.
        QVERIFY(form.Label2.caption().endsWith(QStringLiteral("用时") + Str(form.state.elapsedSeconds) + QStringLiteral("秒。")));
        QVERIFY(!line->isVisible());
    }

    // Only a title too long for its cell shows a tooltip, and then the whole title.
    void aCutTitleShowsWholeInATooltip()
    {
        // The practice tabs show only the catalogue's names, none of them long;
        // the dictionary takes any title that its viewer's list holds, here
        // three of its entries as one.
        const QString entries = ExerciseCatalogue::dispatchList(20).names;
        // section(u',', 0, 0) takes the first entry; section(u',', 0, 2) takes the first three
        // joined with their commas.
        const QString shortTitle = entries.section(u',', 0, 0);
        const QString longTitle = entries.section(u',', 0, 2);
        QTemporaryDir folder;
        // Builds a content database in a temporary folder with one section header and the two
        // titles, one per line.
        QVERIFY(makeContentDatabase(QStringLiteral("[数学概念]\n") + shortTitle + u'\n' + longTitle + u'\n', folder.path()));
        MainWindow window(folder.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Index 7 is tab 8, the dictionary tab, where these titles are listed in the tree.
        static_cast<QTabBar*>(window.widget(QStringLiteral("TabStrip1")))->setCurrentIndex(7);
        QTreeWidget* tree = treeOf(window);
        // Sends a tooltip help event at the centre of the item's cell and returns the tooltip
        // text, or an empty string when none shows; .first() requires the title to be in the tree.
        auto tooltipOver = [&](const QString& title) {
            const QRect cell = tree->visualItemRect(tree->findItems(title, Qt::MatchExactly | Qt::MatchRecursive).first());
            QHelpEvent event(QEvent::ToolTip, cell.center(), tree->viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(tree->viewport(), &event);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        // The short title fits its cell, so no tooltip appears.
        QCOMPARE(tooltipOver(shortTitle), QString());
        QCOMPARE(tooltipOver(longTitle), longTitle);
    }

    // Switching tabs rebuilds the tree for the new tab, and returning restores the open page along
    // with what was typed.
    void changingTabsRebuildsTheTreeAndKeepsThePage()
    {
        MainWindow window(buildDir());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        clickNode(window, QStringLiteral("20以内加法"));
        QTest::keyClicks(box(window, 3), QStringLiteral("15"));
        auto* tabs = static_cast<QTabBar*>(window.widget(QStringLiteral("TabStrip1")));
        tabs->setCurrentIndex(1);
        // currentTab counts tabs from 1, so tab bar index 1 is stored as 2.
        QCOMPARE(window.model().form.state.currentTab, std::int16_t(2));
        QVERIFY(!anyPageSeen(window));
        QCOMPARE(treeOf(window)->topLevelItem(0)->text(0), QStringLiteral("时间转换"));
        tabs->setCurrentIndex(0);
        QCOMPARE(treeOf(window)->topLevelItem(0)->text(0), QStringLiteral("加法"));
        // Tab 1's first group holds 14 types.
        QCOMPARE(treeOf(window)->topLevelItem(0)->childCount(), 14);
        // The page left open on tab 1 is back, with what was typed and its type chosen in the tree.
        QVERIFY(window.widget(QStringLiteral("Frame1(0)"))->isVisible());
        QVERIFY(!window.widget(QStringLiteral("Picture14"))->isVisible());
        QCOMPARE(box(window, 3)->text(), QStringLiteral("15"));
        QCOMPARE(treeOf(window)->currentItem()->text(0), QStringLiteral("20以内加法"));
    }

    void theTitleSaysWhatIsInView_data()
    {
        // Each step is "tab N" with N counted from 1, the object name of a push button to click,
        // or the text of a tree node to click.
        QTest::addColumn<QStringList>("steps"); // "tab N", or the text of a tree node to click
        QTest::addColumn<QString>("title");
        QTest::newRow("at the start") << QStringList{} << "快乐学数学";
        QTest::newRow("a page of sums") << QStringList{"20以内加法"} << "快乐学数学 - 20以内加法";
        // Submitting and then clicking a group keeps the title of the page that was marked.
        QTest::newRow("a page marked, then a group clicked") << QStringList{"20以内加法", "Command2", "乘法"} << "快乐学数学 - 20以内加法";
        QTest::newRow("a page of another tab") << QStringList{"tab 2", "时转分（较难）"} << "快乐学数学 - 时转分（较难）";
        QTest::newRow("a tab without a page yet") << QStringList{"20以内加法", "tab 2"} << "快乐学数学";
        QTest::newRow("back on the tab of the page") << QStringList{"20以内加法", "tab 2", "tab 1"} << "快乐学数学 - 20以内加法";
        QTest::newRow("the dictionary") << QStringList{"20以内加法", "tab 8"} << "快乐学数学 - 数学字典";
    }
    void theTitleSaysWhatIsInView()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, title);
        MainWindow window(buildDir());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Steps are tried in order: a "tab " prefix selects a tab, then a name that resolves to a
        // QPushButton is clicked, and anything else is clicked as a tree node; "tab 8" sets index
        // 7.
        for (const QString& step : steps) {
            if (step.startsWith(QStringLiteral("tab ")))
                tabsOf(window)->setCurrentIndex(step.mid(4).toInt() - 1);
            else if (auto* button = qobject_cast<QPushButton*>(window.widget(step)))
                QTest::mouseClick(button, Qt::LeftButton);
            else
                clickNode(window, step);
        }
        QCOMPARE(window.windowTitle(), title);
    }

    // Each tab's tree comes back as the pupil left it, so that the type under
    // the pointer is the one that was there.
    void theTreeKeepsItsPlaceOnEachTab_data()
    {
        // An empty string in a text column skips that step.
        QTest::addColumn<QString>("folded");  // a group folded first
        QTest::addColumn<QString>("opened");  // a type clicked
        QTest::addColumn<QString>("chosen");  // then a type chosen with the keys, not opened
        // A value of 0 or more is set directly on the vertical scroll bar.
        QTest::addColumn<int>("scrolled");    // then rows scrolled, -1: as it stands
        QTest::newRow("a page opened at the top, another tab scrolled (the pointer met 100以内加法)")
            << "" << "20以内加法" << "" << -1;
        QTest::newRow("a page opened, then the tree scrolled away from it") << "" << "20以内加法" << "" << 20;
        QTest::newRow("a type chosen far down, not opened") << "" << "" << "10000以上三位数乘两位数" << -1;
        QTest::newRow("a page open, another type chosen") << "" << "一位数乘法" << "10以内减法" << -1;
        QTest::newRow("a group folded") << "减法" << "一位数乘法" << "" << 3;
    }
    void theTreeKeepsItsPlaceOnEachTab()
    {
        QFETCH(QString, folded);
        QFETCH(QString, opened);
        QFETCH(QString, chosen);
        QFETCH(int, scrolled);
        MainWindow window(buildDir());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTreeWidget* tree = treeOf(window);
        // Folding goes through the item itself, not through a click on the node.
        if (!folded.isEmpty())
            itemOf(window, folded)->setExpanded(false);
        if (!opened.isEmpty())
            clickNode(window, opened);
        if (!chosen.isEmpty()) {
            QVERIFY(itemOf(window, chosen));
            // Choosing without opening changes only the current item, which is why no page need be
            // shown for this row.
            tree->setCurrentItem(itemOf(window, chosen)); // as the arrow keys choose it, scrolling to it
            tree->scrollToItem(tree->currentItem());
        }
        if (scrolled >= 0)
            tree->verticalScrollBar()->setValue(scrolled);
        // The tree must have room to scroll, or the scroll positions compared below could not
        // differ.
        QVERIFY(tree->verticalScrollBar()->maximum() > 2);
        const TreeSight onTabOne = sightOf(window);

        // Tab 2 scrolled, a type chosen there.
        tabsOf(window)->setCurrentIndex(1);
        // Tab 2's tree is moved to a scroll value of 2 before a type is clicked there.
        tree->verticalScrollBar()->setValue(2);
        clickNode(window, QStringLiteral("时转分（较难）"));
        const TreeSight onTabTwo = sightOf(window);
        QCOMPARE(onTabTwo.current, QStringLiteral("时转分（较难）"));

        tabsOf(window)->setCurrentIndex(0);
        // Returning to tab 1 must restore its scroll, choice, open groups and visible rows
        // exactly.
        QCOMPARE(sightOf(window), onTabOne);
        // What the tree has chosen is what a click or Enter opens.
        QCOMPARE(window.model().form.TreeView1.selectedText(), onTabOne.current);
        tabsOf(window)->setCurrentIndex(1);
        QCOMPARE(sightOf(window), onTabTwo);
        // A tab seen for the first time opens at its top, its first group chosen.
        tabsOf(window)->setCurrentIndex(2);
        QCOMPARE(tree->verticalScrollBar()->value(), 0);
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
    }

    // A group of the tree opens no page: the welcome picture stays and the line
    // above it says what to click.
    void aCategoryClickShowsTheWelcomeAndAHint()
    {
        // Clicking a group leaves the welcome picture up and puts a hint naming the group in
        // welcomeHint.
        MainWindow window(buildDir());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        clickNode(window, QStringLiteral("乘法"));
        QVERIFY(window.widget(QStringLiteral("Picture14"))->isVisible());
        QVERIFY(!anyPageSeen(window));
        QVERIFY(static_cast<QLabel*>(window.widget(QStringLiteral("welcomeHint")))->text().contains(QStringLiteral("“乘法”是一组题目")));
        // A type under that group then opens a page.
        clickNode(window, QStringLiteral("一位数乘法"));
        QVERIFY(anyPageSeen(window));
    }

    void aFoldedBranchStaysFolded()
    {
        MainWindow window(buildDir());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTreeWidget* tree = treeOf(window);
        // The first group is folded, then a type from another group is opened; the fold must
        // survive.
        tree->topLevelItem(0)->setExpanded(false);
        clickNode(window, QStringLiteral("一位数乘法"));
        QVERIFY(window.widget(QStringLiteral("Frame1(0)"))->isVisible());
        QVERIFY(!tree->topLevelItem(0)->isExpanded());
    }

    // Passes only when the grabbed window shows many colours, not a flat fill.
    void screenshotShowsAPicture()
    {
        MainWindow window(buildDir());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = window.grab().toImage();
        QSet<QRgb> colours;
        // Every seventh pixel in each direction is sampled; more than 200 distinct colours are
        // required.
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 200, qPrintable(QString::number(colours.size())));
    }

    // Every widget that measures or draws words uses the page's family, so the
    // start loads one font file rather than the system's default beside it.
    void everyTextWidgetUsesThePageFamily()
    {
        // Every widget that draws text must resolve to the named family.
        MainWindow window(buildDir());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString family = QStringLiteral("WenQuanYi Micro Hei");
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            // Buttons without text are skipped, since they draw no words.
            const auto* button = qobject_cast<QAbstractButton*>(widget);
            const bool measuresWords = qobject_cast<QLabel*>(widget) || (button && !button->text().isEmpty())
                || qobject_cast<QLineEdit*>(widget) || qobject_cast<QGroupBox*>(widget)
                || qobject_cast<QTabBar*>(widget) || qobject_cast<QAbstractItemView*>(widget)
                || qobject_cast<QHeaderView*>(widget);
            if (measuresWords)
                QVERIFY2(QFontInfo(widget->font()).family() == family,
                         qPrintable(widget->objectName() + u' ' + widget->metaObject()->className() + u' '
                                    + QFontInfo(widget->font()).family()));
        }
    }

    // An empty folder has no data.db, so the window must show the notice naming the expected path.
    void missingContentIsExplainedOnScreen()
    {
        QTemporaryDir empty;
        MainWindow window(empty.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* notice = static_cast<QLabel*>(window.widget(QStringLiteral("contentNotice")));
        QVERIFY(notice->isVisible());
        QVERIFY(notice->text().contains(empty.filePath(QStringLiteral("data.db"))));
        // The tree on tab 1 is still filled with 14 types under its first group when the folder
        // has no content.
        QCOMPARE(treeOf(window)->topLevelItem(0)->childCount(), 14);
    }
};

// QTEST_MAIN creates the application object and runs every private slot in turn; the moc include
// is needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
