// The practice record as the pupil meets it in the window: the calm line while
// pages wait, the 练习记录 window that reads without holding up the window,
// and 清空记录 with its question about the mistake book.

#include "record_test_support.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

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
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        {
            PracticeRecord earlier(path);
            QVERIFY(earlier.flush());
        }
        FileLock lock(path);
        QVERIFY(lock.isHeld());
        MainWindow window(buildDir(), path);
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
        lock.release();
        auto* table = shown->findChild<QTableWidget*>(QStringLiteral("recordTable"));
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 1, 30000);
        QVERIFY(!status->isVisible());
        QTRY_VERIFY(!line->isVisible());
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
