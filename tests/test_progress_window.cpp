// The pupil's progress in the real window: the grade and the stars beside each
// type, read after the first frame; "只看我的年级"; and 今日练习, which starts
// with the mistakes due, opens each item's page and ticks what is done.

#include "practice_record.h"
#include "test_support.h"
#include "tree_marks.h"
#include "window_test_support.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

QTreeWidget* treeOf(MainWindow& window)
{
    return static_cast<QTreeWidget*>(window.widget(QStringLiteral("TreeView1")));
}

QTreeWidgetItem* leaf(MainWindow& window, const QString& text)
{
    const auto found = treeOf(window)->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// The leaf's marks as the tree draws them: "一上 ★★★", or "三上" for a type not practised.
QString marksOf(MainWindow& window, const QString& text)
{
    QTreeWidgetItem* item = leaf(window, text);
    if (!item)
        return QStringLiteral("no such leaf");
    const QString stars = item->data(0, treeStarsRole).toString();
    return item->data(0, treeGradeRole).toString() + (stars.isEmpty() ? QString() : u' ' + stars);
}

PracticeEntry pageOn(int daysAgo, int tab, const char* type, int right, int seconds)
{
    return {QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(7, 0)), tab, QString::fromUtf8(type), right, 10, seconds, {}};
}

// A pupil of 二年级上: 10以内加法 mastered, 20以内加法 and 50以内加法 shaky,
// and two questions of mixed operations answered wrong two days ago.
void seedRecord(const QString& path)
{
    PracticeRecord record(path);
    QVERIFY(record.changeProfile({defaultProfile, QStringLiteral("小朋友"), QStringLiteral("二年级上")}).result());
    for (int day = 5; day >= 3; --day)
        record.add(pageOn(day, 1, "10以内加法", 10, 20));
    record.add(pageOn(3, 1, "20以内加法", 8, 60));
    record.add(pageOn(3, 1, "50以内加法", 6, 90));
    PracticeEntry wrong = pageOn(2, 6, "加减乘除混合运算（中等）", 8, 120);
    for (int slot = 0; slot < 2; ++slot)
        wrong.questions.push_back({slot, QStringLiteral("15 + 24 ÷ 3 = ( )"), QStringLiteral("13"), QStringLiteral("23"), false,
                                   {}, QStringLiteral("{\"q\":%1}").arg(slot)});
    record.add(wrong);
    QVERIFY(record.flush());
}

} // namespace

class ProgressWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void marksFollowTheRecordAfterTheFirstFrame()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        seedRecord(path);
        MainWindow window(buildDir(), path);
        QCOMPARE(marksOf(window, QStringLiteral("10以内加法")), QString()); // nothing read before the window is drawn
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(marksOf(window, QStringLiteral("10以内加法")), QStringLiteral("一上 ★★★"));
        QCOMPARE(marksOf(window, QStringLiteral("20以内加法")), QStringLiteral("一上 ★☆☆"));
        QCOMPARE(marksOf(window, QStringLiteral("50以内加法")), QStringLiteral("二上 ☆☆☆"));
        QCOMPARE(marksOf(window, QStringLiteral("1000以内加法")), QStringLiteral("三上"));
        QCOMPARE(leaf(window, QStringLiteral("10以内加法"))->text(0), QStringLiteral("10以内加法"));
        saveScreenshot(&window, QStringLiteral("tree-grades-and-stars.png"));

        // A page marked now shows in the stars at once: 50以内加法 all right at its pace.
        clickNode(window, QStringLiteral("50以内加法"));
        answerAndSubmit(window);
        QTRY_COMPARE(marksOf(window, QStringLiteral("50以内加法")), QStringLiteral("二上 ☆☆☆"));
        QTRY_COMPARE(marksOf(window, QStringLiteral("50以内加法")), QStringLiteral("二上 ★☆☆"));

        // The same name on the decimals tab is another type, of another grade.
        QTest::mouseClick(window.findChild<QTabBar*>(), Qt::LeftButton, {},
                          window.findChild<QTabBar*>()->tabRect(2).center());
        QTRY_COMPARE(marksOf(window, QStringLiteral("10以内加法")), QStringLiteral("三下"));
        window.model().selectTab(6);
        window.render();
        QCOMPARE(marksOf(window, QStringLiteral("加减乘除混合运算（中等）")), QStringLiteral("三下 ★☆☆"));
        saveScreenshot(&window, QStringLiteral("tree-long-names.png"));
    }

    void ownGradeOnlyKeepsTheTypesUpToThePupilsHalfYear()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        seedRecord(path);
        MainWindow window(buildDir(), path);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!marksOf(window, QStringLiteral("10以内加法")).isEmpty());
        auto* own = static_cast<QCheckBox*>(window.widget(QStringLiteral("ownGradeOnly")));
        own->click();
        QVERIFY(!leaf(window, QStringLiteral("10以内加法"))->isHidden());
        QVERIFY(!leaf(window, QStringLiteral("一位数乘法"))->isHidden());    // 二年级上
        QVERIFY(leaf(window, QStringLiteral("直用乘法口诀除法"))->isHidden()); // 二年级下
        QVERIFY(leaf(window, QStringLiteral("1000以内加法"))->isHidden());
        QVERIFY(leaf(window, QStringLiteral("除法"))->isHidden()); // nothing of it is left
        saveScreenshot(&window, QStringLiteral("tree-own-grade.png"));
        // On the fractions tab nothing is for 二年级上 yet; the filter holds from tab to tab.
        window.model().selectTab(5);
        window.render();
        for (int i = 0; i < treeOf(window)->topLevelItemCount(); ++i)
            QVERIFY(treeOf(window)->topLevelItem(i)->isHidden());
        own->click();
        QVERIFY(!leaf(window, QStringLiteral("解比例（简单）"))->isHidden());
    }

    void todayPlanStartsWithDueMistakesAndTicksWhatIsDone()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        seedRecord(path);
        MainWindow window(buildDir(), path);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(static_cast<QPushButton*>(window.widget(QStringLiteral("todayButton"))), Qt::LeftButton);
        QListWidget* list = nullptr;
        QTRY_VERIFY((list = window.findChild<QListWidget*>(QStringLiteral("todayList"))) && list->isVisible());
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows.append(list->item(i)->text());
        // Filled up to a quarter of an hour with more of the half-year's types.
        QCOMPARE(rows.mid(0, 3), QStringList({"○  错题本：加减乘除混合运算（中等） 2 题 · 四则运算", "○  再练一页：50以内加法 · 加减乘除",
                                              "○  学新题：100以内加法 · 加减乘除"}));
        QVERIFY(rows.size() > 3);
        QWidget* today = window.findChild<QWidget*>(QStringLiteral("todayWindow"));
        saveScreenshot(today, QStringLiteral("today-plan.png"));

        // Each item opens its page, and the plan steps out of its way; a page marked ticks its item.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QVERIFY(!today->isVisible());
        QCOMPARE(window.model().form.state.currentTab, 1);
        QCOMPARE(window.windowTitle(), QStringLiteral("快乐学数学 - 50以内加法"));
        answerAndSubmit(window);
        QTRY_VERIFY(list->item(1)->text().startsWith(QStringLiteral("✔")));
        QVERIFY(list->item(0)->text().startsWith(QStringLiteral("○")));
        // Not done while the rest of its quarter of an hour waits.
        QVERIFY(!window.findChild<QLabel*>(QStringLiteral("todaySummary"))->text().contains(QStringLiteral("都做完了")));
        QTest::mouseClick(static_cast<QPushButton*>(window.widget(QStringLiteral("todayButton"))), Qt::LeftButton);
        QTRY_VERIFY(today->isVisible());
        saveScreenshot(today, QStringLiteral("today-plan-ticked.png"));

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(window.model().form.state.currentTab, 6);
        QCOMPARE(window.windowTitle(), QStringLiteral("快乐学数学 - 加减乘除混合运算（中等）"));
    }

    // Without a record, or before the first page makes it, the tree has its
    // grades and 今日练习 starts with its first type, and no file is made for them.
    void withoutARecordTheGradesStillShow_data()
    {
        QTest::addColumn<bool>("keepsRecord");
        QTest::newRow("no record kept") << false;
        QTest::newRow("a record not made yet") << true;
    }

    void withoutARecordTheGradesStillShow()
    {
        QFETCH(bool, keepsRecord);
        QTemporaryDir folder;
        const QString path = keepsRecord ? folder.filePath(QStringLiteral("record.db")) : QString();
        MainWindow window(buildDir(), path);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(marksOf(window, QStringLiteral("四位数减四位数")), QStringLiteral("三上"));
        QTest::mouseClick(static_cast<QPushButton*>(window.widget(QStringLiteral("todayButton"))), Qt::LeftButton);
        auto* list = window.findChild<QListWidget*>(QStringLiteral("todayList"));
        QVERIFY(list);
        QVERIFY(list->count() > 1);
        QVERIFY2(list->item(0)->text().startsWith(QStringLiteral("○  学新题：10以内加法")), qPrintable(list->item(0)->text()));
        QVERIFY(QDir(folder.path()).isEmpty());
    }
};

QTEST_MAIN(ProgressWindowTest)
#include "test_progress_window.moc"
