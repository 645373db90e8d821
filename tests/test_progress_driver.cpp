// Profiles, grades and stars through tallowby-driver: ["profile", name]
// chooses who practises, and every leaf of a practice tab in the dump carries
// its half-year and the stars that profile has earned.

#include "driver_support.h"
#include "practice_record.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The dumped leaf with this text, or an empty object.
QJsonObject leaf(const QJsonObject& dump, const QString& text)
{
    // Only the top-level "nodes" array of "TreeView1" is searched, and the first node with that
    // text wins.
    for (const QJsonValue& node : dump[u"TreeView1"].toObject()[u"nodes"].toArray())
        if (node.toObject()[u"text"].toString() == text)
            return node.toObject();
    return {};
}

// A page of mixed operations (its questions are values, which the mistake
// book keeps) answered all wrong, marked by the driver.
QStringList markAWrongPage()
{
    // Seed 7 makes the drawn questions repeatable; 99999 is typed into each of the ten boxes
    // Text3(0) to Text3(9) so every answer is wrong.
    QStringList lines = {command("tab", 6), command("seed", 7), command("click", "加减乘除混合运算（中等）")};
    for (int box = 0; box < 10; ++box)
        lines.append(command("type", QStringLiteral("Text3(%1)").arg(box), "99999"));
    // Going back to tab 1 makes later dumps show tab 1's leaves, where 10以内加法 lives.
    return lines + QStringList{command("press", "Command6"), command("tab", 1)};
}

} // namespace

class ProgressDriverTest : public QObject {
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths at test locations, away from the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void leavesCarryTheirGrade_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<QString>("grade");
        QTest::newRow("whole numbers") << 1 << "20以内加法" << "一年级上";
        QTest::newRow("the same name, in decimals") << 3 << "10以内加法" << "三年级下";
        QTest::newRow("fractions") << 5 << "分子为1加法（简单）" << "五年级下";
        QTest::newRow("a category has none") << 1 << "加法" << "";
        QTest::newRow("a library page has none") << 11 << "名人故事" << "";
    }

    void leavesCarryTheirGrade()
    {
        QFETCH(int, tab);
        QFETCH(QString, leaf);
        QFETCH(QString, grade);
        const Run run = drive({command("tab", tab), command("dump")});
        QCOMPARE(run.dumps.size(), 1);
        const QJsonObject node = ::leaf(run.dumps[0], leaf);
        QVERIFY(!node.isEmpty());
        QCOMPARE(node[u"grade"].toString(), grade);
        // A leaf carries stars exactly when it has a grade.
        QCOMPARE(node.contains(u"stars"), !grade.isEmpty());
    }

    // Two children share the record: each sees only the stars and the mistakes of their own pages.
    void profilesNeverSeeEachOthersRecord()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        {
            PracticeRecord record(path);
            for (int day = 1; day <= 3; ++day)
                record.add({QDateTime(QDate(2026, 12, day), QTime(17, 0)), 1, QStringLiteral("10以内加法"), 10, 10, 20, {}});
        }
        // Today is fixed at 2026-12-05 so the marked page has a known date; " 小明 " with spaces
        // must return to the same profile, which again sees its ten mistakes.
        const QStringList script = QStringList{command("profile", "小明"), command("dump"), command("today", "2026-12-05")}
                                   + markAWrongPage()
                                   + QStringList{command("mistakes"), command("profile", "小朋友"), command("dump"),
                                                 command("mistakes"), command("profile", " 小明 "), command("mistakes")};
        const Run run = drive(script, recordOption(path));
        QCOMPARE(run.errors, QString());
        // Five dumps: one for each dump and each mistakes command in the script.
        QCOMPARE(run.dumps.size(), 5);
        // 小明 sees none of the three seeded pages, while 小朋友 sees all three as three stars and none
        // of 小明's mistakes.
        QCOMPARE(leaf(run.dumps[0], QStringLiteral("10以内加法"))[u"stars"].toInt(), 0);
        QCOMPARE(run.dumps[1][u"mistakes"].toArray().size(), 10);
        QCOMPARE(leaf(run.dumps[2], QStringLiteral("10以内加法"))[u"stars"].toInt(), 3);
        QCOMPARE(run.dumps[3][u"mistakes"].toArray(), QJsonArray());
        QCOMPARE(run.dumps[4][u"mistakes"].toArray().size(), 10);

        PracticeRecord record(path);
        const auto profiles = record.profiles().result();
        QVERIFY(profiles);
        // Only two profiles exist, so the spaced name made no third; 小明's grade is kept as 一年级上.
        QCOMPARE(int(profiles->size()), 2);
        QCOMPARE(profiles->at(1).name, QStringLiteral("小明"));
        QCOMPARE(profiles->at(1).grade, QStringLiteral("一年级上"));
    }

    void refusesBadProfileLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("withRecord");
        QTest::addColumn<QString>("error");
        QTest::newRow("no name") << command("profile") << true << "profile takes a name";
        QTest::newRow("a number") << command("profile", 3) << true << "profile takes a name";
        QTest::newRow("an empty name") << command("profile", "  ") << true << "no profile with an empty name";
        QTest::newRow("no record") << command("profile", "小明") << false << "without --record";
    }

    void refusesBadProfileLines()
    {
        QFETCH(QString, line);
        QFETCH(bool, withRecord);
        QFETCH(QString, error);
        QTemporaryDir folder;
        const QStringList options = withRecord ? recordOption(folder.filePath(QStringLiteral("record.db"))) : QStringList{};
        const Run run = drive({line, command("dump")}, options);
        // A bad line is reported with its line number but does not end the run.
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errors.contains(QStringLiteral("line 1: ")) && run.errors.contains(error), qPrintable(run.errors));
        QCOMPARE(run.dumps.size(), 1); // the driver goes on
    }
};

QTEST_GUILESS_MAIN(ProgressDriverTest)
#include "test_progress_driver.moc"
