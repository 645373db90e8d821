// tallowby --report: the weekly report of a seeded record, read back with
// poppler's pdftotext; two children whose reports never mix; requests it
// refuses and files it cannot write.

#include "practice_record.h"
#include "record_test_support.h"
#include "test_support.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <map>

#include <unistd.h>

namespace {

// Puts --report in front of the arguments. runProgram gives exit code -1 and empty texts when the
// program crashes or does not finish in time.
ProgramRun report(const QStringList& arguments)
{
    return runProgram(QStringList{QStringLiteral("--report")} + arguments);
}

// The PDF's text as laid out (a row of a table on one line), with its blanks
// and line breaks taken out.
QString textOf(const QString& pdf)
{
    // With -layout, pdftotext puts a table row on one line, and "-" sends the text to standard
    // output. Taking out every blank turns a row into cells run together: 2 pages of 9 and 8 right
    // out of 20 become 20以内进位加法217/2085%.
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    tool.waitForFinished();
    return QString::fromUtf8(tool.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
}

// Every file of the folder, its name and its bytes, to see that nothing changed.
QByteArray contentsOf(const QString& folder)
{
    // Each file adds its name, then a NUL byte, then its bytes, in name order. Comparing two
    // snapshots therefore catches a file made, removed, renamed or changed, hidden ones included.
    // Subfolders are not walked.
    QByteArray all;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        QFile file(entry.filePath());
        all += entry.fileName().toUtf8() + '\0';
        // A file that cannot be opened adds only its name.
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

int pagesOf(const QString& pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdfinfo"), {pdf});
    tool.waitForFinished();
    // toInt of an empty capture is 0, so a missing pdfinfo or an unreadable PDF fails any check
    // for 1 page.
    return QRegularExpression(QStringLiteral("Pages:\\s*(\\d+)")).match(QString::fromUtf8(tool.readAllStandardOutput())).captured(1).toInt();
}

// Each page has ten questions, 90 seconds and 17:00 as its time. The slots from right up to 9 are
// the wrong ones, so right = 9 leaves one mistake and right = 8 leaves two.
PracticeEntry page(QDate day, const QString& type, int right, int profile)
{
    PracticeEntry entry{QDateTime(day, QTime(17, 0)), 1, type, right, 10, 90, {}, profile};
    // The given answer is always "0", and each wrong question's text and expected answer differ by
    // slot and day: slot 9 on the 7th reads "9 + 7 =" and expects 16.
    for (int slot = right; slot < 10; ++slot) // the wrong ones, each a mistake of its own
        entry.questions.push_back({slot, QStringLiteral("%1 + %2 =").arg(slot).arg(day.day()), QStringLiteral("0"),
                                   QString::number(slot + day.day()), false, {},
                                   QStringLiteral("[%1,%2]").arg(slot).arg(day.day())});
    return entry;
}

// 安安 practised two types in the week of Monday 2026-12-07, 小贝 another; a
// page of 安安's lies in the week before.
struct SeededRecord {
    // Seeds 安安's pages with 1, 2 and 4 wrong questions in the week of 7 December, which is the 7
    // mistakes her report states.
    SeededRecord()
    {
        PracticeRecord record(path);
        // The rename of the first profile is awaited before a second profile is added.
        record.changeProfile({defaultProfile, QStringLiteral("安安"), QStringLiteral("二年级上")}).waitForFinished();
        // addProfile's result is the new child's profile number, so 小贝's page is filed under it.
        const int bell = record.addProfile(QStringLiteral("小贝"), QStringLiteral("五年级下")).result();
        record.add(page(QDate(2026, 12, 7), QStringLiteral("20以内进位加法"), 9, defaultProfile));
        record.add(page(QDate(2026, 12, 9), QStringLiteral("20以内进位加法"), 8, defaultProfile));
        record.add(page(QDate(2026, 12, 13), QStringLiteral("认识钟表"), 6, defaultProfile));
        record.add(page(QDate(2026, 12, 1), QStringLiteral("10以内减法"), 10, defaultProfile));
        record.add(page(QDate(2026, 12, 8), QStringLiteral("分数加减"), 7, bell));
        // flush runs before the record is destroyed, so the file holds every page before the
        // program opens it.
        record.flush();
    }
    // folder is declared before path, so it exists when path is built from it. It is deleted with
    // the struct, so each row gets a fresh record.
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("record.db"));
};

} // namespace

// Each slot runs the built program as a child process and judges it only by its exit status, its
// lines on standard output and standard error, and the files it leaves.
class WeeklyReportCommandTest : public QObject {
    Q_OBJECT

private slots:
    // Each child's report names the types that child practised in the week,
    // with their accuracy, and nothing of the other child's.
    void eachChildsReportNamesItsOwnTypes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QStringList>("shows");
        QTest::addColumn<QStringList>("hides");
        // The week of 9 December runs from the 7th to the 13th, so 安安 has 3 pages on 3 days. Her
        // page of 1 December and 小贝's 分数加减 stay out.
        QTest::newRow("安安, named") << QStringList{"--profile", "安安", "--week", "2026-12-09"} << "安安"
                                   << QStringList{"安安的一周练习", "二年级上", "2026年12月7日（星期一）至12月13日（星期日）",
                                                  "20以内进位加法217/2085%", "认识钟表16/1060%", "3天", "3页", "这一周做错了7道题",
                                                  "这一周没有得到新星星"}
                                   << QStringList{"分数加减", "10以内减法"};
        // Without --profile the report is 安安's, and Sunday the 13th still picks the week that
        // begins on the 7th.
        QTest::newRow("the first child without --profile") << QStringList{"--week", "2026-12-13"} << "安安"
                                                          << QStringList{"安安的一周练习", "20以内进位加法"}
                                                          << QStringList{"分数加减"};
        QTest::newRow("小贝") << QStringList{"--profile", "小贝", "--week", "2026-12-07"} << "小贝"
                            << QStringList{"小贝的一周练习", "五年级下", "分数加减17/1070%", "1天"}
                            << QStringList{"20以内进位加法", "认识钟表", "安安"};
        // 1 December gives Monday 30 November to Sunday 6 December, whose only page is 10以内减法 with
        // 10 of 10 right.
        QTest::newRow("安安's week before") << QStringList{"--profile", "安安", "--week", "2026-12-01"} << "安安"
                                          << QStringList{"11月30日（星期一）至12月6日（星期日）", "10以内减法110/10100%"}
                                          << QStringList{"20以内进位加法"};
    }
    void eachChildsReportNamesItsOwnTypes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, pupil);
        QFETCH(QStringList, shows);
        QFETCH(QStringList, hides);
        SeededRecord seeded;
        const QString pdf = seeded.folder.filePath(QStringLiteral("周报.pdf"));
        // --record and -o are appended, so the PDF is written into the seeded record's own
        // temporary folder.
        const ProgramRun run = report(arguments + QStringList{QStringLiteral("--record"), seeded.path, QStringLiteral("-o"), pdf});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        // Success is exactly one line on standard output, starting with 写好了 and the child's name.
        QVERIFY2(run.output.startsWith(QStringLiteral("写好了 ") + pupil), qPrintable(run.output));
        QCOMPARE(run.output.count(u'\n'), 1);
        QCOMPARE(pagesOf(pdf), 1);
        const QString text = textOf(pdf);
        for (const QString& shown : shows)
            QVERIFY2(text.contains(shown), qPrintable(shown + QStringLiteral(" not in ") + text));
        for (const QString& hidden : hides)
            QVERIFY2(!text.contains(hidden), qPrintable(hidden + QStringLiteral(" in ") + text));
    }

    // The level of each strand of 智能练习 the child has answered in by the
    // week's Sunday, before Monday and on Sunday; none of a strand not begun.
    void theReportShowsTheStrandsLevels_data()
    {
        QTest::addColumn<QString>("week");
        QTest::addColumn<QStringList>("shows");
        QTest::addColumn<QStringList>("hides");
        // The week of 9 December has answers before its Monday, on the 1st and 2nd, and one in the
        // week, on the 9th.
        QTest::newRow("begun before the week, practised in it")
            << "2026-12-09" << QStringList{"智能练习的水平", "内容这周开始时这周结束时变化", "加法"} << QStringList{"减法", "刚开始"};
        // The week of 1 December begins on 30 November, before the first answer, so the start of
        // the week reads 还没练过.
        QTest::newRow("begun in the week") << "2026-12-01" << QStringList{"智能练习的水平", "加法还没练过", "刚开始"}
                                           << QStringList{"减法"};
        // The week of 16 December holds no answers, but the strand was begun earlier, so it is
        // shown as 这周没练.
        QTest::newRow("not practised in the week") << "2026-12-16" << QStringList{"智能练习的水平", "这周没练"} << QStringList{};
        // The week of 23 November ends before any answer, so the whole section is left out.
        QTest::newRow("before any practice") << "2026-11-23" << QStringList{} << QStringList{"智能练习的水平"};
    }
    void theReportShowsTheStrandsLevels()
    {
        QFETCH(QString, week);
        QFETCH(QStringList, shows);
        QFETCH(QStringList, hides);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        {
            PracticeRecord record(path);
            // Three pages of 10以内加法, all right, on 1, 2 and 9 December. The strand is first
            // answered in the week of 30 November and again in the week of 7 December.
            for (const QDate day : {QDate(2026, 12, 1), QDate(2026, 12, 2), QDate(2026, 12, 9)}) {
                PracticeEntry added{QDateTime(day, QTime(17, 0)), 1, QStringLiteral("10以内加法"), 10, 10, 30, {}, defaultProfile};
                for (int slot = 0; slot < 10; ++slot)
                    added.questions.push_back({slot, QStringLiteral("%1 + 1 =").arg(slot), QString::number(slot + 1),
                                               QString::number(slot + 1), true, {}, {}, {}, 3});
                record.add(added);
            }
            record.flush();
        }
        const QString pdf = folder.filePath(QStringLiteral("周报.pdf"));
        const ProgramRun run = report({QStringLiteral("--week"), week, QStringLiteral("--record"), path, QStringLiteral("-o"), pdf});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QCOMPARE(pagesOf(pdf), 1);
        const QString text = textOf(pdf);
        for (const QString& shown : shows)
            QVERIFY2(text.contains(shown), qPrintable(shown + QStringLiteral(" not in ") + text));
        for (const QString& hidden : hides)
            QVERIFY2(!text.contains(hidden), qPrintable(hidden + QStringLiteral(" in ") + text));
    }

    // A request that cannot be met: status 2, one line that says why, no file.
    void requestsThatCannotBeMet_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        QTest::newRow("a child the record does not know") << QStringList{"--profile", "大宝"} << "没有叫“大宝”的人，有：安安、小贝";
        // 2026-02-30 is a day that does not exist; refusals name the offending option or value.
        QTest::newRow("a day that does not exist") << QStringList{"--week", "2026-02-30"} << "--week";
        QTest::newRow("a week that is no date") << QStringList{"--week", "last"} << "--week";
        QTest::newRow("a week that ends past the year 9999") << QStringList{"--week", "9999-12-31"} << "9999";
        QTest::newRow("no file to write") << QStringList{"-o", ""} << "-o";
        QTest::newRow("a record that is not there") << QStringList{"--record", "missing.db"} << "没有练习记录";
        QTest::newRow("an option the report does not know") << QStringList{"--colour"} << "colour";
        QTest::newRow("a word that is no option") << QStringList{"安安"} << "不认识 安安";
    }
    void requestsThatCannotBeMet()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        SeededRecord seeded;
        QTemporaryDir output;
        // A row that names its own record gets its last argument turned into a path inside the
        // empty output folder, e.g. missing.db becomes a file there that surely does not exist.
        // Otherwise the seeded record is used.
        if (!arguments.contains(QStringLiteral("--record")))
            arguments += {QStringLiteral("--record"), seeded.path};
        else
            arguments.last() = output.filePath(arguments.last());
        // -o is added only when the row does not bring its own, so the empty -o value reaches the
        // program as given.
        if (!arguments.contains(QStringLiteral("-o")))
            arguments += {QStringLiteral("-o"), output.filePath(QStringLiteral("周报.pdf"))};
        const ProgramRun run = report(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errors.contains(says), qPrintable(run.errors));
        QCOMPARE(run.errors.count(u'\n'), 1);
        QCOMPARE(run.output, QString());
        // The output folder must stay empty: no PDF, and for a missing record no database made in
        // its place.
        QVERIFY(QDir(output.path()).isEmpty());
    }

    // A file that cannot be written: status 1, one line, nothing left behind.
    void filesThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("says");
        QTest::newRow("a missing folder") << "missing folder" << "不存在";
        QTest::newRow("a folder without permission") << "read-only folder" << "没有权限";
    }
    void filesThatCannotBeWritten()
    {
        QFETCH(QString, place);
        QFETCH(QString, says);
        SeededRecord seeded;
        QTemporaryDir output;
        QString target = output.filePath(QStringLiteral("周报.pdf"));
        if (place == u"missing folder") {
            target = output.filePath(QStringLiteral("missing/周报.pdf"));
        } else {
            // root can write into a folder whatever its permission bits, so the read-only case
            // cannot be made and is skipped.
            if (geteuid() == 0)
                QSKIP("root writes into any folder; the worksheets' tests cover a read-only disk");
            // Read and search for the owner but no write: the folder can be listed, but no file
            // can be created in it.
            QVERIFY(QFile::setPermissions(output.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        const ProgramRun run = report({QStringLiteral("--record"), seeded.path, QStringLiteral("-o"), target});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.output, QString());
        // The one line on standard error starts with 写不出 and holds the reason.
        QVERIFY2(run.errors.startsWith(QStringLiteral("写不出 ")) && run.errors.contains(says), qPrintable(run.errors));
        QCOMPARE(run.errors.count(u'\n'), 1);
        QVERIFY(QDir(output.path()).isEmpty());
        // Gives write permission back so the temporary folder can be deleted when output is
        // destroyed.
        QFile::setPermissions(output.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // A report only reads. Whatever file --record names, it is left as it
    // was, nothing is made beside it, and a file that is not a record, or one
    // of a newer program, is refused in one line; a record of an older
    // version, or one that lacks a table or holds others, is read as it is.
    void theRecordNamedIsOnlyRead_data()
    {
        QTest::addColumn<QString>("file"); // what --record names
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says"); // in the one line it writes
        QTest::newRow("a PDF") << "pdf" << 2 << "不是练习记录";
        QTest::newRow("a text file") << "text" << 2 << "不是练习记录";
        QTest::newRow("an empty file") << "empty" << 2 << "不是练习记录";
        QTest::newRow("a database of another program") << "foreign" << 2 << "不是练习记录";
        QTest::newRow("a record with a table of another program") << "junk" << 0 << "写好了 安安";
        QTest::newRow("a record with the statistics of ANALYZE") << "analyze" << 0 << "写好了 安安";
        QTest::newRow("a record without its mistake book's table") << "no mistakes" << 0 << "写好了 安安";
        QTest::newRow("a record of version 0, which holds pages alone") << "version 0" << 0 << "写好了 小朋友";
        QTest::newRow("a record of a newer program") << "newer" << 2 << "新版本";
        QTest::newRow("a damaged record") << "damaged" << 1 << "坏了";
    }
    void theRecordNamedIsOnlyRead()
    {
        QFETCH(QString, file);
        QFETCH(int, status);
        QFETCH(QString, says);
        SeededRecord seeded;
        const QString& path = seeded.path;
        // Truncates the seeded record and fills it with the given bytes; true only if every byte
        // was written.
        const auto write = [&](const QByteArray& contents) {
            QFile replaced(path);
            return replaced.open(QIODevice::WriteOnly) && replaced.write(contents) == contents.size();
        };
        // SQL run on the seeded record before the report. For version 0 the indexes are dropped
        // before ALTER TABLE, since SQLite refuses to drop a column that an index uses. That
        // leaves pages alone under user_version 0, and the report then names the child 小朋友.
        const std::map<QString, QStringList> changes{
            {QStringLiteral("junk"), {QStringLiteral("CREATE TABLE junk (x)")}},
            {QStringLiteral("analyze"), {QStringLiteral("ANALYZE")}},
            {QStringLiteral("no mistakes"), {QStringLiteral("DROP TABLE mistakes")}},
            {QStringLiteral("newer"), {QStringLiteral("PRAGMA user_version = 99")}},
            {QStringLiteral("version 0"),
             {QStringLiteral("DROP TABLE questions"), QStringLiteral("DROP TABLE mistakes"), QStringLiteral("DROP TABLE profiles"),
              QStringLiteral("DROP INDEX pages_by_profile"), QStringLiteral("DROP INDEX pages_by_token"),
              QStringLiteral("ALTER TABLE pages DROP COLUMN profile"), QStringLiteral("ALTER TABLE pages DROP COLUMN token"),
              QStringLiteral("PRAGMA user_version = 0")}},
        };
        if (file == u"pdf") {
            // The opening bytes of a PDF, so the file is plainly not a database.
            QVERIFY(write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj << /Type /Catalog >> endobj\n"));
        } else if (file == u"text") {
            QVERIFY(write("安安的作业\n"));
        } else if (file == u"empty") {
            QVERIFY(write(""));
        } else if (file == u"foreign") {
            // QFile::rename does not overwrite an existing file, so the record is removed first
            // and the content database is moved into its place.
            QVERIFY(QFile::remove(path));
            QVERIFY(makeContentDatabase(QStringLiteral("[加法]\n10以内加法\n"), seeded.folder.path()));
            QVERIFY(QFile::rename(seeded.folder.filePath(QStringLiteral("data.db")), path));
        } else if (file == u"damaged") {
            // A page in the middle spoilt, the file's header whole: a record SQLite cannot read.
            QFile spoilt(path);
            // Overwrites 4000 bytes from offset 8192 with 0x7f and leaves the start of the file
            // untouched.
            QVERIFY(spoilt.open(QIODevice::ReadWrite) && spoilt.seek(8192));
            QVERIFY(spoilt.write(QByteArray(4000, '\x7f')) == 4000);
        } else {
            // Each statement goes through a second connection and must succeed, or the row fails
            // before the report runs.
            OtherConnection other(path);
            for (const QString& statement : changes.at(file))
                QVERIFY2(other.exec(statement), qPrintable(statement));
        }
        // The snapshot is taken after the file is prepared and before the report, so only the
        // report's own effects can change it.
        const QByteArray before = contentsOf(seeded.folder.path());
        QTemporaryDir output;
        const ProgramRun run = report({QStringLiteral("--record"), path, QStringLiteral("--week"), QStringLiteral("2026-12-09"),
                                       QStringLiteral("-o"), output.filePath(QStringLiteral("周报.pdf"))});
        QCOMPARE(run.exitCode, status);
        // Success is told on standard output and refusals on standard error, each in exactly one
        // line.
        const QString told = status == 0 ? run.output : run.errors;
        QVERIFY2(told.contains(says), qPrintable(told));
        QCOMPARE(told.count(u'\n'), 1);
        QCOMPARE(contentsOf(seeded.folder.path()), before);
        // A PDF exists only when the report succeeded.
        QCOMPARE(QFileInfo::exists(output.filePath(QStringLiteral("周报.pdf"))), status == 0);
    }
};

QTEST_MAIN(WeeklyReportCommandTest)
#include "test_weekly_report_command.moc"
