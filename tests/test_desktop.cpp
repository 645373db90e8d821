// What the program does beside the practice itself: the practice record and its window.

#include "practice_record.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QChartView>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    // A marked page reaches the record; the record window lists it and charts it.
    void recordWindowShowsTheMarkedPages()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        {
            PracticeRecord earlier(path);
            earlier.add({QDateTime::currentDateTime().addDays(-1), 3, QStringLiteral("10以内加法"), 6, 10, 95});
        }
        MainWindow window(buildDir(), path);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        clickNode(window, QStringLiteral("10以内加法"));
        MainForm& form = window.model().form;
        for (int i = 0; i < 10; ++i)
            form.Text1[i].text = form.state.mainKey[i];
        QTest::mouseClick(static_cast<QPushButton*>(window.widget(QStringLiteral("Command2"))), Qt::LeftButton);
        window.showRecord();
        auto* table = window.findChild<QTableWidget*>(QStringLiteral("recordTable"));
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("加减乘除"));
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("10以内加法"));
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("10 / 10"));
        QCOMPARE(table->item(1, 3)->text(), QStringLiteral("6 / 10"));
        auto* chart = window.findChild<QChartView*>(QStringLiteral("recordChart"));
        QVERIFY(chart && chart->chart()->series().size() == 2);
        if (qEnvironmentVariableIsSet("TALLOWBY_SCREENSHOTS"))
            window.findChild<QWidget*>(QStringLiteral("recordWindow"))->grab().save(qEnvironmentVariable("TALLOWBY_SCREENSHOTS"));
    }
};

QTEST_MAIN(DesktopTest)
#include "test_desktop.moc"
