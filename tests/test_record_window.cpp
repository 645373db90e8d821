// The practice record as the pupil meets it in the window: the calm line while
// pages wait, the 练习记录 window that reads without holding up the window,
// and 清空记录 with its question about the mistake book.

#include "record_test_support.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

// Shows the record window afresh, so that it reads the record again.
QWidget* showRecordAfresh(MainWindow& window)
{
    if (auto* shown = window.findChild<QWidget*>(QStringLiteral("recordWindow")))
        shown->hide();
    window.showRecord();
    return window.findChild<QWidget*>(QStringLiteral("recordWindow"));
}

std::vector<Mistake> mistakesIn(const QString& path)
{
    PracticeRecord record(path);
    return record.mistakes({}).result().value_or(std::vector<Mistake>{});
}

QStringList setAsideBeside(const QString& path)
{
    const QFileInfo record(path);
    return record.dir().entryList({record.fileName() + QStringLiteral(".damaged-*")});
}

// Answers the question before quitting, if one comes, with this button; tells whether it came.
class QuitQuestion : public QObject {
public:
    explicit QuitQuestion(const QString& button, const QString& screenshot) : button(button), screenshot(screenshot)
    {
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, this, [this] {
            auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!question)
                return;
            asked = question->text();
            saveScreenshot(question, this->screenshot);
            question->findChild<QPushButton*>(this->button)->click();
        });
        watch.start();
    }

    QString asked; // the question's text, empty when none came

private:
    QString button;
    QString screenshot;
    QTimer watch;
};

} // namespace

class RecordWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Another program holds the record: the page waits, the pupil reads one
    // calm line, the record window says how many pages wait, and once the file
    // is free the page arrives and the line goes.
    void aPageThatWaitsIsToldUntilItArrives()
    {
        HeldRecord record;
        QVERIFY(record.made && record.lock.isHeld());
        MainWindow window(buildDir(), record.path);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* line = window.findChild<QLabel*>(QStringLiteral("recordNotice"));
        QVERIFY(line && !line->isVisible());
        markAPage(window, QStringLiteral("10以内加法"));
        QTRY_VERIFY(line->isVisible());
        QCOMPARE(line->text(), QStringLiteral("练习记录暂时存不进去，答题不受影响"));
        QVERIFY(static_cast<QLineEdit*>(window.widget(QStringLiteral("Text1(0)")))->text().size() > 0); // the page stays
        saveScreenshot(&window, QStringLiteral("record-waiting-main.png"));

        QWidget* shown = showRecordAfresh(window);
        auto* status = shown->findChild<QLabel*>(QStringLiteral("recordStatus"));
        QCOMPARE(status->text(), QStringLiteral("正在读取…"));
        QTRY_VERIFY(status->text().contains(QStringLiteral("还有 1 页练习没存进记录")));
        QVERIFY(status->text().contains(QStringLiteral("占用")));
        saveScreenshot(shown, QStringLiteral("record-waiting-window.png"));

        // The record tries the page again by itself, and the open window shows it when it arrives.
        record.lock.release();
        auto* table = shown->findChild<QTableWidget*>(QStringLiteral("recordTable"));
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 1, 30000);
        QVERIFY(!status->isVisible());
        QTRY_VERIFY(!line->isVisible());
    }

    // The line under the title says when the record was set aside, and where
    // it went; a record that another program only added to is kept, untold.
    void theTopLineTellsOfARecordSetAside_data()
    {
        QTest::addColumn<QString>("change"); // SQL on the record; none: junk over its start
        QTest::addColumn<bool>("setAside");
        QTest::newRow("a damaged record") << "" << true;
        QTest::newRow("a record with the statistics of ANALYZE") << "ANALYZE" << false;
        QTest::newRow("a record with a table of another program") << "CREATE TABLE junk (x)" << false;
    }
    void theTopLineTellsOfARecordSetAside()
    {
        QFETCH(QString, change);
        QFETCH(bool, setAside);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        {
            PracticeRecord earlier(path);
            earlier.add({QDateTime::currentDateTime(), 1, QStringLiteral("10以内加法"), 8, 10, 60, {}});
            QVERIFY(earlier.flush());
        }
        if (change.isEmpty())
            damage(path);
        else
            QVERIFY(OtherConnection(path).exec(change));
        MainWindow window(buildDir(), path);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        markAPage(window, QStringLiteral("10以内加法")); // written before the window goes
        auto* line = window.findChild<QLabel*>(QStringLiteral("recordNotice"));
        if (setAside) {
            QTRY_VERIFY(line->isVisible());
            QCOMPARE(setAsideBeside(path).size(), 1);
            QVERIFY2(line->text().contains(QStringLiteral("已改名为 ") + setAsideBeside(path).constFirst()), qPrintable(line->text()));
            QVERIFY(line->toolTip().contains(folder.path()));
            QVERIFY(line->geometry().right() <= window.widget(QStringLiteral("clockLine"))->geometry().left());
            saveScreenshot(&window, QStringLiteral("record-set-aside-main.png"));
        }
        QTRY_COMPARE(storedPages(path), setAside ? 1 : 2);
        QCOMPARE(line->isVisible(), setAside);
        QCOMPARE(setAsideBeside(path).size(), setAside ? 1 : 0);
    }

    // The record, the cache and the temporary folder on one disk that is full:
    // a page that no file can keep is told at once, and quitting asks first;
    // the pupil may stay until there is room. A page that waits in a file
    // beside the record (the reserve made room for it) needs no question.
    void quittingAsksBeforePagesAreLost_data()
    {
        QTest::addColumn<bool>("recordBeforeTheDiskFilled");
        QTest::addColumn<QString>("answer"); // the button pressed when asked
        QTest::addColumn<bool>("asked");
        QTest::newRow("no room anywhere: the pupil stays, and quits once there is room")
            << false << "stayButton" << true;
        QTest::newRow("no room anywhere: the pupil quits all the same") << false << "quitAnywayButton" << true;
        QTest::newRow("the reserve made room: no question") << true << "" << false;
    }
    void quittingAsksBeforePagesAreLost()
    {
        QFETCH(bool, recordBeforeTheDiskFilled);
        QFETCH(QString, answer);
        QFETCH(bool, asked);
        QTemporaryDir folder;
        const QString data = folder.filePath(QStringLiteral("data"));
        SmallDisk disk(data);
        if (!disk.isMounted())
            QSKIP(qPrintable(QStringLiteral("a small tmpfs cannot be mounted here (%1)").arg(disk.whyNotMounted())));
        const OneDisk oneDisk(data);
        const QString path = data + QStringLiteral("/record.db");
        if (recordBeforeTheDiskFilled)
            QVERIFY(PracticeRecord(path).flush());
        QVERIFY(disk.fill());

        auto window = std::make_unique<MainWindow>(buildDir(), path);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        markAPage(*window, QStringLiteral("10以内加法"));
        auto* line = window->findChild<QLabel*>(QStringLiteral("recordNotice"));
        QTRY_VERIFY(line->isVisible());
        QCOMPARE(line->text().contains(QStringLiteral("现在关掉程序就会丢掉")), asked);
        QWidget* shown = showRecordAfresh(*window);
        auto* status = shown->findChild<QLabel*>(QStringLiteral("recordStatus"));
        QTRY_VERIFY(status->text().contains(asked ? QStringLiteral("有 1 页练习存不到磁盘上") : QStringLiteral("还有 1 页练习没存进记录")));
        if (asked) {
            saveScreenshot(window.get(), QStringLiteral("record-unkept-main.png"));
            saveScreenshot(shown, QStringLiteral("record-unkept-window.png"));
        }
        shown->hide();
        {
            const QuitQuestion question(answer, QStringLiteral("record-quit-question.png"));
            QCOMPARE(window->close(), answer != u"stayButton");
            QCOMPARE(question.asked.contains(QStringLiteral("有 1 页练习还没能存到磁盘上")), asked);
        }
        const bool stayed = window->isVisible();
        QCOMPARE(stayed, answer == u"stayButton");
        if (!stayed)
            window.reset(); // the program ends
        QVERIFY(disk.makeRoom());
        if (stayed) {
            const QuitQuestion none(QStringLiteral("stayButton"), QString());
            QVERIFY(window->close());
            QCOMPARE(none.asked, QString());
            window.reset();
        }
        QVERIFY(PracticeRecord(path).flush()); // takes what waits beside the record
        QCOMPARE(storedPages(path), answer == u"quitAnywayButton" ? 0 : 1);
    }

    // 清空记录 asks whether the mistake book goes too; the book stays unless ticked.
    void clearingAsksAboutTheMistakeBook_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("bookToo");
        QTest::addColumn<int>("pagesLeft");
        QTest::addColumn<int>("mistakesLeft");
        QTest::newRow("the pages, the book stays") << true << false << 0 << 3;
        QTest::newRow("the pages and the book") << true << true << 0 << 0;
        QTest::newRow("not at all") << false << true << 1 << 3;
    }
    void clearingAsksAboutTheMistakeBook()
    {
        QFETCH(bool, yes);
        QFETCH(bool, bookToo);
        QFETCH(int, pagesLeft);
        QFETCH(int, mistakesLeft);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        {
            PracticeRecord earlier(path);
            PracticeEntry page{QDateTime::currentDateTime(), 1, QStringLiteral("10以内加法"), 7, 10, 40, {}};
            for (int slot = 0; slot < 3; ++slot)
                page.questions.push_back({slot, QStringLiteral("%1 + 2 =").arg(slot), QStringLiteral("9"),
                                          QString::number(slot + 2), false, {}, QStringLiteral("[%1,2]").arg(slot)});
            earlier.add(page);
        }
        {
            MainWindow window(buildDir(), path);
            window.show();
            QWidget* shown = showRecordAfresh(window);
            auto* table = shown->findChild<QTableWidget*>(QStringLiteral("recordTable"));
            QTRY_COMPARE(table->rowCount(), 1);
            bool asked = false;
            QTimer::singleShot(0, this, [&] {
                auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(question);
                asked = question->text().contains(QStringLiteral("删掉")) && question->checkBox()
                    && question->checkBox()->text() == QStringLiteral("错题本也一起清空")
                    && !question->checkBox()->isChecked(); // keeping the book is the choice made for the pupil
                saveScreenshot(question, QStringLiteral("record-clear-question.png"));
                question->checkBox()->setChecked(bookToo);
                question->findChild<QPushButton*>(yes ? QStringLiteral("confirmClear") : QStringLiteral("cancelClear"))->click();
            });
            QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("clearRecord")), Qt::LeftButton);
            QVERIFY(asked);
            QTRY_COMPARE(table->rowCount(), pagesLeft);
            QTRY_VERIFY(shown->findChild<QPushButton*>(QStringLiteral("clearRecord"))->isEnabled());
        }
        QCOMPARE(storedPages(path), pagesLeft);
        QCOMPARE(int(mistakesIn(path).size()), mistakesLeft);
    }
};

QTEST_MAIN(RecordWindowTest)
#include "test_record_window.moc"
