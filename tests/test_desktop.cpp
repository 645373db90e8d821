// What the program does beside the practice itself: the command line, the
// practice record and its window.

#include "practice_record.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QChartView>
#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

} // namespace

// Runs the built program as a separate process for the command-line rows, and opens a full
// MainWindow on a temporary record file for the record test.
class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void commandLineOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says"); // on standard output when the status is 0, else in one line on standard error
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "--worksheet 类型";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "-v, --version";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "tallowby " TALLOWBY_VERSION "\n";
        QTest::newRow("-v") << QStringList{"-v"} << 0 << "tallowby " TALLOWBY_VERSION "\n";
        // -style takes fusion as its value and --reverse is one of Qt's own options, so -v is the
        // only one left to the program, and it prints its version.
        QTest::newRow("Qt's own options pass on to Qt") << QStringList{"-style", "fusion", "--reverse", "-v"} << 0 << "tallowby ";
        QTest::newRow("an unknown option") << QStringList{"--colour"} << 2 << "没有 --colour 这个选项";
        // The unknown -x comes before --help and still wins, so the exit status is 2 and no help
        // text is printed.
        QTest::newRow("an unknown short option") << QStringList{"-x", "--help"} << 2 << "没有 -x 这个选项";
        QTest::newRow("an unknown option with a value") << QStringList{"--size=big"} << 2 << "没有 --size 这个选项";
        QTest::newRow("a file") << QStringList{"练习.pdf"} << 2 << "不认识 练习.pdf";
        QTest::newRow("Qt's option without its value") << QStringList{"-platform"} << 2 << "-platform 后面要写一个值";
    }
    // Answered on the terminal without a window: with no display to open one
    // on, the program would fail.
    void commandLineOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        QProcessEnvironment withoutDisplay = QProcessEnvironment::systemEnvironment();
        withoutDisplay.remove(QStringLiteral("DISPLAY"));
        withoutDisplay.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Forcing xcb keeps Qt from picking a platform that works without a display, so any
        // attempt to open a window fails once the display variables are removed.
        withoutDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        const ProgramRun run = runProgram(arguments, withoutDisplay);
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode == 0) {
            QVERIFY2(run.output.contains(says), qPrintable(run.output));
            QCOMPARE(run.errors, QString());
        } else {
            QVERIFY2(run.errors.contains(says), qPrintable(run.errors));
            // The error must fit on exactly one line, ended by its newline.
            QCOMPARE(run.errors.count(u'\n'), 1);
            QCOMPARE(run.output, QString());
        }
    }

    // A marked page reaches the record; the record window lists it and charts it.
    void recordWindowShowsTheMarkedPages()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        {
            // The record is opened in its own scope so it is closed before the window opens the
            // same file; it holds a page from a day earlier that scored 6 of 10.
            PracticeRecord earlier(path);
            earlier.add({QDateTime::currentDateTime().addDays(-1), 3, QStringLiteral("10以内加法"), 6, 10, 95, {}});
        }
        MainWindow window(buildDir(), path);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        markAPage(window, QStringLiteral("10以内加法"));
        window.showRecord();
        auto* table = window.findChild<QTableWidget*>(QStringLiteral("recordTable"));
        QVERIFY(table);
        QTRY_COMPARE(table->rowCount(), 2); // read on the record's thread
        // Newest first: the page marked just now is row 0, and the earlier page from the record is
        // row 1.
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("加减乘除"));
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("10以内加法"));
        // The test expects markAPage to leave a page marked 10 of 10.
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("10 / 10"));
        QCOMPARE(table->item(1, 3)->text(), QStringLiteral("6 / 10"));
        auto* chart = window.findChild<QChartView*>(QStringLiteral("recordChart"));
        // The chart must have two series.
        QVERIFY(chart && chart->chart()->series().size() == 2);
        // A screenshot of the record window is saved only when this variable is set, and its value
        // is used as the image path.
        if (qEnvironmentVariableIsSet("TALLOWBY_SCREENSHOTS"))
            window.findChild<QWidget*>(QStringLiteral("recordWindow"))->grab().save(qEnvironmentVariable("TALLOWBY_SCREENSHOTS"));
    }
};

QTEST_MAIN(DesktopTest)
#include "test_desktop.moc"
