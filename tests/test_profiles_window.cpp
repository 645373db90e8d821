// Children who share one record, as the window meets them: "谁在练习？" after
// the first frame when there are several, each marked page kept for the child
// who practises, the 谁在练习 window that adds, changes and removes them, and
// 生成周报 in the 练习记录 window.

#include "practice_record.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A record of two children, 安安 (the first profile, renamed) and 小贝, or of 安安 alone.
struct SharedRecord {
    explicit SharedRecord(bool twoChildren = true)
    {
        PracticeRecord record(path);
        record.changeProfile({defaultProfile, QStringLiteral("安安"), QStringLiteral("二年级上")}).waitForFinished();
        if (twoChildren)
            bell = record.addProfile(QStringLiteral("小贝"), QStringLiteral("一年级下")).result();
    }
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("record.db"));
    int bell = 0;
};

int pagesOf(const QString& path, int profile)
{
    PracticeRecord record(path);
    return int(record.pages(profile).result().value_or(std::vector<PracticeEntry>{}).size());
}

QDialog* picker(MainWindow& window)
{
    return window.findChild<QDialog*>(QStringLiteral("whoPractises"));
}

// The 谁在练习 window of a shown main window, once it has read the record.
QWidget* profileWindow(MainWindow& window, int profiles)
{
    window.showProfiles();
    auto* shown = window.findChild<QWidget*>(QStringLiteral("profileWindow"));
    const bool read = shown && QTest::qWaitFor([&] {
        return shown->findChild<QListWidget*>(QStringLiteral("profileList"))->count() == profiles;
    });
    return read ? shown : nullptr;
}

QString said(QWidget* profiles)
{
    return profiles->findChild<QLabel*>(QStringLiteral("profileMessage"))->text();
}

void press(QWidget* window, const char* button)
{
    QTest::mouseClick(window->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
}

// Answers the question the next press asks, with the button of this name.
void answerNextQuestion(QObject* context, const QString& button)
{
    QTimer::singleShot(0, context, [button] {
        auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(question);
        question->findChild<QPushButton*>(button)->click();
    });
}

} // namespace

class ProfilesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The record is read after the first frame: a window that is never shown
    // asks nothing; one child needs no click; several are asked for.
    void whoPractisesIsAskedOnlyWhenSeveralShareTheRecord_data()
    {
        QTest::addColumn<bool>("twoChildren");
        QTest::newRow("one child") << false;
        QTest::newRow("two children") << true;
    }
    void whoPractisesIsAskedOnlyWhenSeveralShareTheRecord()
    {
        QFETCH(bool, twoChildren);
        SharedRecord shared(twoChildren);
        MainWindow window(buildDir(), shared.path);
        QTest::qWait(200);
        QVERIFY(!picker(window));
        QCOMPARE(window.currentProfile().profile().name, QStringLiteral("小朋友")); // not read yet
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(window.currentProfile().profile().name, QStringLiteral("安安"));
        QCOMPARE(window.widget(QStringLiteral("profileButton"))->property("text").toString(), QStringLiteral("谁在练习：安安"));
        if (!twoChildren) {
            QTest::qWait(100);
            QVERIFY(!picker(window));
            return;
        }
        QTRY_VERIFY(picker(window) && picker(window)->isVisible());
        QCOMPARE(picker(window)->windowTitle(), QStringLiteral("谁在练习？"));
        QVERIFY(picker(window)->isModal());
        saveScreenshot(&window, QStringLiteral("profile-main-window.png"));
        saveScreenshot(picker(window), QStringLiteral("profile-picker.png"));
    }

    // The child chosen keeps every page marked afterwards, and 练习记录 shows
    // that child's pages only.
    void pagesBelongToTheChildWhoPractises()
    {
        SharedRecord shared;
        {
            MainWindow window(buildDir(), shared.path);
            QSignalSpy told(&window.currentProfile(), &CurrentProfile::changed);
            window.show();
            QTRY_VERIFY(picker(window) && picker(window)->isVisible());
            QTest::mouseClick(picker(window)->findChild<QPushButton*>(QStringLiteral("profile%1").arg(shared.bell)), Qt::LeftButton);
            QCOMPARE(window.currentProfile().id(), shared.bell);
            QCOMPARE(told.count(), 2); // the record's first child, then the one chosen
            QTRY_VERIFY(!picker(window));
            markAPage(window, QStringLiteral("10以内加法"));

            window.showRecord();
            auto* record = window.findChild<QWidget*>(QStringLiteral("recordWindow"));
            auto* table = record->findChild<QTableWidget*>(QStringLiteral("recordTable"));
            QTRY_COMPARE(table->rowCount(), 1);
            QCOMPARE(record->windowTitle(), QStringLiteral("练习记录 - 小贝"));
            // Another child chosen while it is open: it shows that child's record.
            window.currentProfile().set({defaultProfile, QStringLiteral("安安"), QStringLiteral("二年级上")});
            QTRY_COMPARE(table->rowCount(), 0);
            QCOMPARE(record->windowTitle(), QStringLiteral("练习记录 - 安安"));
        }
        QCOMPARE(pagesOf(shared.path, shared.bell), 1);
        QCOMPARE(pagesOf(shared.path, defaultProfile), 0);
    }

    // The first "谁在练习？" closed without a choice keeps the child who
    // practised last; another child chosen later finds a fresh page, neither
    // the previous child's marks nor the answers the previous child left.
    void aNewChildFindsAFreshPageAndEscKeepsWhoPractisedLast()
    {
        SharedRecord shared;
        {
            PracticeRecord record(shared.path);
            const QDateTime earlier = QDateTime::currentDateTime().addSecs(-3600);
            record.add({earlier.addDays(-1), 1, QStringLiteral("10以内加法"), 9, 10, 40, {}, defaultProfile});
            record.add({earlier, 1, QStringLiteral("10以内加法"), 8, 10, 50, {}, shared.bell});
            record.flush();
        }
        MainWindow window(buildDir(), shared.path);
        window.show();
        QTRY_VERIFY(picker(window) && picker(window)->isVisible());
        QCOMPARE(window.currentProfile().id(), shared.bell);
        QTest::keyClick(picker(window), Qt::Key_Escape);
        QTRY_VERIFY(!picker(window));
        QCOMPARE(window.currentProfile().id(), shared.bell);

        MainForm& form = window.model().form;
        markAPage(window, QStringLiteral("10以内加法"));
        QVERIFY(form.state.pageMarked);
        window.currentProfile().set({defaultProfile, QStringLiteral("安安"), QStringLiteral("二年级上")});
        QCOMPARE(form.seenPage(), -1);
        QCOMPARE(form.state.questionsPage, -1);

        // Half answered, then another child: nothing of it is marked for anyone, nor shown again.
        clickNode(window, QStringLiteral("10以内加法"));
        auto* box = qobject_cast<QLineEdit*>(window.widget(QStringLiteral("Text1(0)")));
        QTest::keyClicks(box, form.state.mainKey()[0]);
        window.currentProfile().set({shared.bell, QStringLiteral("小贝"), QStringLiteral("一年级下")});
        window.model().selectTab(2);
        window.model().selectTab(1);
        window.render();
        QCOMPARE(form.seenPage(), -1);
        window.close();
        QCOMPARE(pagesOf(shared.path, shared.bell), 2);
        QCOMPARE(pagesOf(shared.path, defaultProfile), 1);
    }

    // An open 错题本 and 今日练习 follow the child too: neither may start one
    // child's round or plan on another child's page.
    void theOpenBookAndPlanAreTheChildWhoPractises()
    {
        SharedRecord shared;
        MainWindow window(buildDir(), shared.path);
        window.show();
        QTRY_VERIFY(picker(window) && picker(window)->isVisible());
        QTest::mouseClick(picker(window)->findChild<QPushButton*>(QStringLiteral("profile%1").arg(shared.bell)), Qt::LeftButton);
        QTRY_VERIFY(!picker(window));
        clickNode(window, QStringLiteral("10以内加法"));
        answerAndSubmit(window, 3);

        window.showMistakeBook();
        auto* book = window.findChild<QWidget*>(QStringLiteral("mistakeBookWindow"));
        QVERIFY(book);
        auto* status = book->findChild<QLabel*>(QStringLiteral("mistakeBookStatus"));
        QTRY_VERIFY2(status->text().startsWith(QStringLiteral("今天没有要重做的错题。")), qPrintable(status->text()));
        QTest::mouseClick(static_cast<QPushButton*>(window.widget(QStringLiteral("todayButton"))), Qt::LeftButton);
        QListWidget* plan = nullptr;
        QTRY_VERIFY((plan = window.findChild<QListWidget*>(QStringLiteral("todayList"))) && plan->isVisible());
        // 小贝 is in 一年级下 and 安安 in 二年级上: each is given a new type of her own half-year.
        const QString bellsPlan = QStringLiteral("○  学新题：两位数加一位数-简单 · 加减乘除");
        QTRY_COMPARE(plan->item(0)->text(), bellsPlan);

        window.currentProfile().set({defaultProfile, QStringLiteral("安安"), QStringLiteral("二年级上")});
        QTRY_COMPARE(status->text(), QStringLiteral("错题本里还没有题。做错的题会自动记在这里，第二天再做一遍。"));
        QTRY_COMPARE(plan->item(0)->text(), QStringLiteral("○  学新题：50以内加法 · 加减乘除"));
        window.currentProfile().set({shared.bell, QStringLiteral("小贝"), QStringLiteral("一年级下")});
        QTRY_VERIFY2(status->text().startsWith(QStringLiteral("今天没有要重做的错题。")), qPrintable(status->text()));
        QTRY_COMPARE(plan->item(0)->text(), bellsPlan);
    }

    // A name must be there and be nobody else's; the window says why not.
    void namesAreRefusedWithAReason_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("says");
        QTest::newRow("add without a name") << "addProfile" << "" << "请先写上名字。";
        QTest::newRow("add only blanks") << "addProfile" << "   " << "请先写上名字。";
        QTest::newRow("add a name that is taken") << "addProfile" << "小贝" << "已经有一个叫“小贝”的了，换一个名字吧。";
        QTest::newRow("add a taken name with blanks around it") << "addProfile" << " 小贝 " << "已经有一个叫“小贝”的了，换一个名字吧。";
        QTest::newRow("rename to another child's name") << "changeProfile" << "小贝" << "已经有一个叫“小贝”的了，换一个名字吧。";
        QTest::newRow("rename to nothing") << "changeProfile" << "" << "请先写上名字。";
    }
    void namesAreRefusedWithAReason()
    {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(QString, says);
        SharedRecord shared;
        MainWindow window(buildDir(), shared.path);
        QWidget* profiles = profileWindow(window, 2);
        QVERIFY(profiles);
        profiles->findChild<QListWidget*>()->setCurrentRow(0); // 安安
        profiles->findChild<QLineEdit*>(QStringLiteral("profileName"))->setText(name);
        press(profiles, button.toLatin1().constData());
        QCOMPARE(said(profiles), says);
        window.close();
        PracticeRecord record(shared.path);
        const std::vector<Profile> kept = record.profiles().result().value();
        QCOMPARE(int(kept.size()), 2);
        QCOMPARE(kept.front().name, QStringLiteral("安安"));
    }

    // Add a child, change the name and grade, choose the child, then remove
    // the child: asked first, the pages written beside the record and the
    // file named; who practises falls back to the one left.
    void aChildIsAddedChangedChosenAndRemoved()
    {
        SharedRecord shared(false);
        MainWindow window(buildDir(), shared.path);
        window.show();
        QWidget* profiles = profileWindow(window, 1);
        QVERIFY(profiles);
        auto* list = profiles->findChild<QListWidget*>(QStringLiteral("profileList"));
        auto* name = profiles->findChild<QLineEdit*>(QStringLiteral("profileName"));
        auto* grade = profiles->findChild<QComboBox*>(QStringLiteral("profileGrade"));
        QCOMPARE(grade->count(), 12);
        QCOMPARE(list->item(0)->text(), QStringLiteral("安安（二年级上）　← 正在练习"));

        name->setText(QStringLiteral("小贝"));
        grade->setCurrentText(QStringLiteral("一年级下"));
        press(profiles, "addProfile");
        QTRY_COMPARE(list->count(), 2);
        QCOMPARE(list->currentItem()->text(), QStringLiteral("小贝（一年级下）"));

        name->setText(QStringLiteral("贝贝"));
        grade->setCurrentText(QStringLiteral("三年级上"));
        press(profiles, "changeProfile");
        QTRY_COMPARE(list->item(1)->text(), QStringLiteral("贝贝（三年级上）"));
        // 就是我 chooses the child and closes the window; a double-click on a name does the same.
        press(profiles, "chooseProfile");
        QCOMPARE(window.currentProfile().profile().name, QStringLiteral("贝贝"));
        QVERIFY(!profiles->isVisible());
        QCOMPARE(profileWindow(window, 2), profiles);
        QTRY_COMPARE(list->item(1)->text(), QStringLiteral("贝贝（三年级上）　← 正在练习"));
        const QPoint first = list->visualItemRect(list->item(0)).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
        QCOMPARE(window.currentProfile().profile().name, QStringLiteral("安安"));
        QVERIFY(!profiles->isVisible());
        QCOMPARE(profileWindow(window, 2), profiles);
        list->setCurrentRow(1);
        press(profiles, "chooseProfile");
        QCOMPARE(window.currentProfile().profile().name, QStringLiteral("贝贝"));
        QCOMPARE(profileWindow(window, 2), profiles);
        QTRY_COMPARE(list->item(1)->text(), QStringLiteral("贝贝（三年级上）　← 正在练习"));
        saveScreenshot(profiles, QStringLiteral("profile-window.png"));
        markAPage(window, QStringLiteral("10以内加法"));
        const int bell = window.currentProfile().id();

        // Not removed when the parent thinks again.
        list->setCurrentRow(1);
        answerNextQuestion(this, QStringLiteral("cancelRemove"));
        press(profiles, "removeProfile");
        QTest::qWait(100);
        QCOMPARE(list->count(), 2);

        list->setCurrentRow(1);
        answerNextQuestion(this, QStringLiteral("confirmRemove"));
        press(profiles, "removeProfile");
        QTRY_COMPARE(list->count(), 1);
        QVERIFY2(said(profiles).startsWith(QStringLiteral("删除了 贝贝。贝贝 的练习记录存在：")), qPrintable(said(profiles)));
        const QString aside = said(profiles).section(QStringLiteral("存在："), 1);
        QCOMPARE(QFileInfo(aside).absolutePath(), shared.folder.path());
        QFile pages(aside);
        QVERIFY(pages.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(pages.readAll()).contains(QStringLiteral("10以内加法")));
        QCOMPARE(window.currentProfile().id(), defaultProfile);
        QCOMPARE(pagesOf(shared.path, bell), 0);

        // The last child stays.
        press(profiles, "removeProfile");
        QCOMPARE(said(profiles), QStringLiteral("至少要留下一个人，不能删除。"));

        // Opened again, the names have the focus, not 删除 pressed last.
        profiles->close();
        QCOMPARE(profileWindow(window, 1), profiles);
        QCOMPARE(profiles->focusWidget(), list);
    }

    // 生成周报 asks where to save, writes the current child's week there and says so.
    void theRecordWindowWritesTheWeeklyReport()
    {
        SharedRecord shared;
        QTemporaryDir output;
        const QString pdf = output.filePath(QStringLiteral("周报.pdf"));
        MainWindow window(buildDir(), shared.path);
        window.show();
        QTRY_VERIFY(picker(window));
        QTest::mouseClick(picker(window)->findChild<QPushButton*>(QStringLiteral("profile%1").arg(shared.bell)), Qt::LeftButton);
        markAPage(window, QStringLiteral("10以内加法"));
        window.showRecord();
        auto* record = window.findChild<QWidget*>(QStringLiteral("recordWindow"));
        QTRY_COMPARE(record->findChild<QTableWidget*>(QStringLiteral("recordTable"))->rowCount(), 1);
        saveScreenshot(record, QStringLiteral("record-window-report-button.png"));
        QTest::mouseClick(record->findChild<QPushButton*>(QStringLiteral("weeklyReport")), Qt::LeftButton);
        auto* where = record->findChild<QFileDialog*>(QStringLiteral("weeklyReportFile"));
        QVERIFY(where);
        QVERIFY(where->selectedFiles().value(0).endsWith(QStringLiteral("周报-小贝-%1.pdf")
                                                             .arg(QDate::currentDate().addDays(1 - QDate::currentDate().dayOfWeek())
                                                                      .toString(Qt::ISODate))));
        where->selectFile(pdf);
        static_cast<QDialog*>(where)->accept(); // as the dialog's own 保存 button does
        QTRY_VERIFY(record->findChild<QMessageBox*>(QStringLiteral("weeklyReportDone")));
        QCOMPARE(record->findChild<QMessageBox*>(QStringLiteral("weeklyReportDone"))->text(),
                 QStringLiteral("小贝的周报写好了：") + pdf);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        const QString report = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(report.contains(QStringLiteral("小贝的一周练习")) && report.contains(QStringLiteral("10以内加法")), qPrintable(report));
        // 加法, begun this week: the level the window learnt for 小贝, from the page just marked.
        QVERIFY2(report.contains(QStringLiteral("还没练过")), qPrintable(report));
    }
};

QTEST_MAIN(ProfilesWindowTest)
#include "test_profiles_window.moc"
