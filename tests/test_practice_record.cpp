/*
 * Exercises PracticeRecord against real files in temporary folders. Pages given to add() wait
 * inside the record until flush() or closing stores them. While the file cannot be written they
 * wait in spill files, which a later PracticeRecord on the same path picks up and stores. Reads
 * such as pages(), profiles(), mistakes() and answers() hand back something whose result() is an
 * optional, so a failed read can be told apart from an empty one. Older layouts are built by hand
 * through OtherConnection, and opening must bring them to recordVersion with renames and duplicate
 * profiles folded in exactly once.
 */
#include "practice_record.h"
#include "record_schema.h"
#include "record_test_support.h"
#include "test_support.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Builds a page whose every field follows from its number, so tests can predict what reads back.
// For number 3: submitted 2026-12-04 08:00, right 3 % 11 = 3, ten questions, 33 seconds, a wrong
// first question "3 + 5 =" answered "7" against key "8", and a right second question of its own
// type taking 7.5 seconds.
PracticeEntry page(int number)
{
    // The second value is the one the migration tests call tab, and ExerciseRename matches on it.
    // Questions start empty and are filled in below.
    PracticeEntry entry{QDateTime(QDate(2026, 12, 1), QTime(8, 0)).addDays(number), 1, QStringLiteral("20以内加法"),
                        number % 11, 10, 30 + number, {}};
    // The first question leaves out its own type and seconds. The first test expects those to read
    // back as an empty type and -1 seconds, so -1 marks "no seconds of its own".
    entry.questions = {{0, QStringLiteral("%1 + 5 =").arg(number), QStringLiteral("%1").arg(number + 4),
                        QString::number(number + 5), false, QStringLiteral("（个位满十要向十位进位）"),
                        QStringLiteral("{\"a\":%1,\"b\":5}").arg(number)},
                       {1, QStringLiteral("钟面 7:45"), QStringLiteral("7:45"), QStringLiteral("7:45"), true, {}, {},
                        QStringLiteral("看表读时间（上午）"), 7.5}}; // a question of its own type, as 智能练习 mixes them
    return entry;
}

// A failed read and an empty record both give an empty vector here. A test that must tell them
// apart calls pages() itself and checks has_value().
std::vector<PracticeEntry> pagesOf(PracticeRecord& record, int profile = defaultProfile)
{
    return record.pages(profile).result().value_or(std::vector<PracticeEntry>{});
}

// Dirs is included so that anything matching the pattern counts, whether the record set aside is a
// file or a folder.
QStringList filesIn(const QString& folder, const QString& pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

// The files in which the record's pages wait.
QStringList spillFiles(const QString& recordPath)
{
    return SpillFiles(recordPath).files();
}

} // namespace

// Each slot makes its own QTemporaryDir, so slots share no record. Only the test mode set in
// initTestCase carries across them.
class PracticeRecordTest : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this once, before every other slot.
    void initTestCase()
    {
        // Spill files that land in the cache folder go to the test's own.
        QStandardPaths::setTestModeEnabled(true);
    }

    // The record is closed and opened again so the checks see what reached the file, not what
    // still waited. Pages come newest first, so pages[0] is page(3) and pages[2] is page(1) with
    // 30 + 1 = 31 seconds.
    void keepsPagesWithTheirQuestionsNewestFirst()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        {
            PracticeRecord record(path);
            for (int number = 1; number <= 3; ++number)
                record.add(page(number));
        } // closing writes what is waiting
        PracticeRecord reopened(path);
        const std::vector<PracticeEntry> pages = pagesOf(reopened);
        QCOMPARE(pages.size(), std::size_t(3));
        QCOMPARE(pages[0].submitted, page(3).submitted);
        // page(3) has 3 % 11 = 3 right.
        QCOMPARE(pages[0].right, 3);
        QCOMPARE(pages[2].exerciseType, QStringLiteral("20以内加法"));
        QCOMPARE(pages[2].questionCount, 10);
        QCOMPARE(pages[2].seconds, 31);
        QCOMPARE(pages[2].profile, defaultProfile);
        const std::vector<RecordedQuestion>& questions = pages[2].questions;
        QCOMPARE(questions.size(), std::size_t(2));
        QCOMPARE(questions[0].text, QStringLiteral("1 + 5 ="));
        // For page(1) the answer is 1 + 4 = 5 and the key is 1 + 5 = 6, which makes the question
        // wrong.
        QCOMPARE(questions[0].answer, QStringLiteral("5"));
        QCOMPARE(questions[0].key, QStringLiteral("6"));
        QVERIFY(!questions[0].right);
        QCOMPARE(questions[0].cause, QStringLiteral("（个位满十要向十位进位）"));
        QCOMPARE(questions[0].value, QStringLiteral("{\"a\":1,\"b\":5}"));
        QCOMPARE(questions[1].slot, 1);
        QVERIFY(questions[1].right);
        QVERIFY(questions[1].value.isEmpty());
        QCOMPARE(questions[0].exerciseType, QString());
        QCOMPARE(questions[0].seconds, -1.0);
        QCOMPARE(questions[1].exerciseType, QStringLiteral("看表读时间（上午）"));
        QCOMPARE(questions[1].seconds, 7.5);
        // Nothing waits and nothing was reported, because the first opening stored all three pages
        // on closing.
        QCOMPARE(reopened.status().waiting, 0);
        QCOMPARE(reopened.status().notice, QString());
        // Pages belong to one profile, and a profile that added none gets none.
        QVERIFY(pagesOf(reopened, defaultProfile + 1).empty());
        // Clearing succeeds here because nothing waits. In storageFaults the same call is refused
        // while pages wait.
        QVERIFY(reopened.clear(defaultProfile, RecordContents::pages).result());
        QVERIFY(pagesOf(reopened).empty());
    }

    // Whatever stands where the file should be, the practice goes on and the
    // page waits until the file can be made.
    void obstacles_data()
    {
        // Each row gives what stands at the path, whether the first flush should store the page,
        // and text expected in the notice or the problem.
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<bool>("storesAtOnce");
        QTest::addColumn<QString>("told");
        QTest::newRow("missing folders are made") << "missing folder" << true << "";
        QTest::newRow("a damaged file is set aside") << "damaged file" << true << "已改名为";
        QTest::newRow("a database of another program takes the record's tables") << "foreign database" << true << "";
        QTest::newRow("a folder where the file should be") << "folder in the way" << false << "打不开";
        QTest::newRow("a device where the file should be, as /dev/null") << "device in the way" << false << "打不开";
        QTest::newRow("a file where the folder should be") << "file in the way" << false << "打不开";
    }
    void obstacles()
    {
        QFETCH(QString, obstacle);
        QFETCH(bool, storesAtOnce);
        QFETCH(QString, told);
        QTemporaryDir folder;
        QString path = folder.filePath(QStringLiteral("record.db"));
        // Nothing exists under the folder yet, so both folders a and b must be made before the
        // file.
        if (obstacle == u"missing folder") {
            path = folder.filePath(QStringLiteral("a/b/record.db"));
        } else if (obstacle == u"damaged file") {
            // The damaged row expects the record to set this file aside under a name matching
            // record.db.damaged-*.
            damage(path);
        } else if (obstacle == u"foreign database") {
            // A database made by another helper is moved into the record's place. The row expects
            // it to be used at once and not set aside.
            QVERIFY(makeContentDatabase(QStringLiteral("[加法]\n10以内加法\n"), folder.path()));
            QVERIFY(QFile::rename(folder.filePath(QStringLiteral("data.db")), path));
        } else if (obstacle == u"folder in the way") {
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("record.db")));
        } else if (obstacle == u"device in the way") {
            // A character device is made with the numbers the row name gives for /dev/null. Making
            // it can fail without root, so the row is skipped.
            if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                QSKIP("Making a device node needs root.");
        } else {
            // An empty plain file named a blocks the folder a that the record path needs.
            QFile file(folder.filePath(QStringLiteral("a")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            path = folder.filePath(QStringLiteral("a/record.db"));
        }
        {
            PracticeRecord record(path);
            record.add(page(1));
            // The first flush tells whether the page reached the file at once.
            QCOMPARE(record.flush(), storesAtOnce);
            const RecordStatus status = record.status();
            // A page that could not be stored is counted as waiting, never as stored.
            QCOMPARE(status.waiting, storesAtOnce ? 0 : 1);
            // The expected text may come as a notice (the file was set aside) or as a problem (it
            // cannot be opened), so both are searched.
            QVERIFY2((status.notice + status.problem).contains(told), qPrintable(status.notice + status.problem));
        }
        if (!storesAtOnce) {
            // The record has been destroyed here, so the single spill file is what carries the
            // page to the next run.
            QCOMPARE(spillFiles(path).size(), 1); // the page outlives the program
            // For the file-in-the-way row the obstacle is the file a, not the record path.
            const QString inTheWay = obstacle == u"file in the way" ? folder.filePath(QStringLiteral("a")) : path;
            // A folder is removed with rmdir, while a plain file or device node is removed with
            // QFile.
            QVERIFY(QFileInfo(inTheWay).isDir() ? QDir().rmdir(inTheWay) : QFile::remove(inTheWay));
            // A fresh record on the same path finds the spill file and stores its page on flush.
            PracticeRecord later(path);
            QVERIFY(later.flush());
            // What a question kept of its own came through the spill file.
            const RecordedQuestion kept = pagesOf(later).at(0).questions.at(1);
            QCOMPARE(kept.exerciseType, QStringLiteral("看表读时间（上午）"));
            QCOMPARE(kept.seconds, 7.5);
        }
        // Every row ends with exactly one stored page, no spill file left, and a set-aside copy
        // only in the damaged row.
        QCOMPARE(storedPages(path), 1);
        QVERIFY(spillFiles(path).isEmpty());
        const bool setAside = told == u"已改名为";
        QCOMPARE(filesIn(QFileInfo(path).path(), QStringLiteral("record.db.damaged-*")).size(), setAside ? 1 : 0);
    }

    // A page marked while the file cannot take it waits, is counted as
    // waiting (never as stored) and arrives once the file can be written
    // again, whether the program is still running then or has been restarted.
    void storageFaults_data()
    {
        // Each fault is lifted either while the same record is still open, or only after that
        // record is gone and another one opens the path.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("liftedWhileRunning");
        QTest::addColumn<QString>("told");
        QTest::newRow("full disk, room made while running") << "full disk" << true << "磁盘满了";
        QTest::newRow("full disk, room made after a restart") << "full disk" << false << "磁盘满了";
        QTest::newRow("read-only file, writable while running") << "read-only file" << true << "只能读";
        QTest::newRow("read-only file, writable after a restart") << "read-only file" << false << "只能读";
        QTest::newRow("locked file, released while running") << "locked file" << true << "占用";
        QTest::newRow("locked file, released after a restart") << "locked file" << false << "占用";
        QTest::newRow("damaged file, set aside") << "damaged file" << false << "";
    }
    void storageFaults()
    {
        QFETCH(QString, fault);
        QFETCH(bool, liftedWhileRunning);
        QFETCH(QString, told);
        QTemporaryDir folder;
        const QString data = folder.filePath(QStringLiteral("data"));
        // StorageFault sets up the fault named in the row under the data folder. A non-empty
        // cannotBeMade() is the reason this machine cannot produce it.
        StorageFault trouble(fault, data);
        if (!trouble.cannotBeMade().isEmpty())
            QSKIP(qPrintable(trouble.cannotBeMade()));
        const QString path = trouble.recordPath();
        // Three pages are stored before the fault, so later counts show whether they survived.
        const int earlier = 3;
        {
            PracticeRecord record(path);
            for (int number = 1; number <= earlier; ++number)
                record.add(page(number));
            // This flush must succeed, because the fault is not imposed until this record is
            // closed.
            QVERIFY(record.flush());
        }
        QVERIFY(trouble.impose());

        // The four marked pages are numbered 10 to 13, so they never collide with the earlier
        // ones.
        const int marked = 4;
        {
            PracticeRecord record(path);
            for (int number = 10; number < 10 + marked; ++number)
                record.add(page(number));
            // A damaged file is set aside and a new one is made, so the flush succeeds. The three
            // earlier pages stay only in the set-aside copy.
            if (fault == u"damaged file") {
                QVERIFY(record.flush());
                QVERIFY(record.status().notice.contains(QStringLiteral("已改名为")));
            } else {
                // The flush fails, and all four pages count as waiting.
                QVERIFY(!record.flush());
                const RecordStatus status = record.status();
                QCOMPARE(status.waiting, marked);
                QVERIFY2(status.problem.contains(told), qPrintable(status.problem));
                QVERIFY(!record.clear(defaultProfile, RecordContents::pages).result()); // the waiting pages belong to it
                // Every fault but the lock has the stored count checked here: the earlier three
                // and none of the marked.
                if (fault != u"locked file")
                    QCOMPARE(storedPages(path), earlier);
                if (liftedWhileRunning) {
                    QVERIFY(trouble.lift());
                    // With the fault lifted, the same running record stores what waited and clears
                    // its problem.
                    QVERIFY2(record.flush(), qPrintable(record.status().problem));
                    QCOMPARE(record.status().waiting, 0);
                    QCOMPARE(record.status().problem, QString());
                }
            }
        }
        // When nothing lifted the fault while running, the pages outlive the record in exactly one
        // spill file until a restarted record stores them.
        if (fault != u"damaged file" && !liftedWhileRunning) {
            QCOMPARE(spillFiles(path).size(), 1);
            QVERIFY(trouble.lift());
            PracticeRecord restarted(path);
            QVERIFY(restarted.flush());
            QCOMPARE(restarted.status().waiting, 0);
        }
        const bool setAside = fault == u"damaged file";
        // For example, lifting the full-disk fault gives 3 + 4 = 7 stored pages. The damaged case
        // keeps only its 4 new ones.
        QCOMPARE(storedPages(path), setAside ? marked : earlier + marked);
        QCOMPARE(filesIn(data, QStringLiteral("record.db.damaged-*")).size(), setAside ? 1 : 0);
        QVERIFY(spillFiles(path).isEmpty());
    }

    // A page that waited in a spill file and reached the record is not
    // stored twice when the spill file could not be removed, nor when it
    // waited in the one file that older versions shared.
    void aSpillFileReadTwiceStoresItsPagesOnce()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        // A folder at the record path makes the flush fail, so both pages go to a spill file.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("record.db")));
        {
            PracticeRecord record(path);
            record.add(page(1));
            record.add(page(2));
            QVERIFY(!record.flush());
        }
        QCOMPARE(spillFiles(path).size(), 1);
        const QString left = spillFiles(path).constFirst();
        QFile spill(left);
        QVERIFY(spill.open(QIODevice::ReadOnly));
        // The spill file's bytes are kept so they can be written back as if the file had never
        // been removed.
        const QByteArray waiting = spill.readAll();
        spill.close();
        // The folder is removed so the next record can make the file.
        QVERIFY(QDir(folder.path()).rmdir(QStringLiteral("record.db")));
        // The same bytes are written under the spill file's name twice, then under the record path
        // plus ".waiting". After each write a new record must flush, leave the count at 2 and
        // remove the file, so pages that have already arrived are recognised rather than added
        // again.
        for (const QString& name : {left, left, path + QStringLiteral(".waiting")}) {
            spill.setFileName(name);
            QVERIFY(spill.open(QIODevice::WriteOnly) && spill.write(waiting) == waiting.size());
            spill.close();
            PracticeRecord record(path);
            QVERIFY(record.flush());
            QCOMPARE(storedPages(path), 2);
            QVERIFY(!spill.exists());
        }
    }

    // Today's files hold pages alone: they become the default profile's, and
    // renamed exercise types take their new names, once.
    void migratesAnOlderRecord()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        {
            // OtherConnection writes a table of an older layout directly, with a tab column and no
            // profile or question tables.
            OtherConnection old(path);
            QVERIFY(old.exec(QStringLiteral("CREATE TABLE pages (id INTEGER PRIMARY KEY, submitted TEXT NOT NULL,"
                                            " tab INTEGER NOT NULL, exercise TEXT NOT NULL, answered_right INTEGER NOT NULL,"
                                            " questions INTEGER NOT NULL, seconds INTEGER NOT NULL)")));
            QVERIFY(old.exec(QStringLiteral("INSERT INTO pages (submitted, tab, exercise, answered_right, questions, seconds)"
                                            " VALUES ('2026-11-02T08:00:00', 1, '两位数除一位数', 7, 10, 60),"
                                            " ('2026-11-03T08:00:00', 2, '两位数除一位数', 8, 10, 50),"
                                            " ('2026-11-04T08:00:00', 7, '最大公约数', 9, 10, 40)")));
        }
        // Each rename gives a tab, an old name and a new name, and only rows of that tab are
        // renamed.
        const std::vector<ExerciseRename> renames{{1, QStringLiteral("两位数除一位数"), QStringLiteral("两位数除以一位数")},
                                                  {7, QStringLiteral("最大公约数"), QStringLiteral("最大公因数")}};
        // The record is opened twice. The second opening finds the migration done and must neither
        // apply the renames again nor change the counts.
        for (int opening = 0; opening < 2; ++opening) {
            PracticeRecord record(path, renames);
            const std::vector<PracticeEntry> pages = pagesOf(record);
            QCOMPARE(pages.size(), std::size_t(3));
            // Newest first, so this is the row of 11-04 on tab 7, now under its new name.
            QCOMPARE(pages[0].exerciseType, QStringLiteral("最大公因数"));
            QCOMPARE(pages[1].exerciseType, QStringLiteral("两位数除一位数")); // the same name on another tab stays
            QCOMPARE(pages[2].exerciseType, QStringLiteral("两位数除以一位数"));
            QCOMPARE(pages[2].right, 7);
            QCOMPARE(pages[2].submitted, QDateTime(QDate(2026, 11, 2), QTime(8, 0)));
            // Migration gives the pages to the one default profile it creates, with the name and
            // grade checked below.
            const std::vector<Profile> profiles = record.profiles().result().value_or(std::vector<Profile>{});
            QCOMPARE(profiles.size(), std::size_t(1));
            QCOMPARE(profiles[0].id, defaultProfile);
            QCOMPARE(profiles[0].name, QStringLiteral("小朋友"));
            QCOMPARE(profiles[0].grade, QStringLiteral("一年级上"));
        }
        OtherConnection migrated(path);
        // After migration user_version equals recordVersion.
        QCOMPARE(migrated.value(QStringLiteral("PRAGMA user_version")).toInt(), recordVersion);
    }

    // A record of version 2 keeps its pages: their questions have no type and
    // no seconds of their own, and every child practises 智能练习 at 适中.
    // From then on a page that mixes types keeps each question's own type and
    // seconds, and files its mistakes under that type.
    void migratesARecordOfVersion2()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        {
            // A current record with one page is written first, then columns are dropped to fake
            // the version 2 layout.
            PracticeRecord record(path);
            record.add(page(1));
            QVERIFY(record.flush());
        }
        {
            OtherConnection old(path);
            for (const char* statement :
                 {"ALTER TABLE questions DROP COLUMN exercise", "ALTER TABLE questions DROP COLUMN seconds",
                  "ALTER TABLE profiles DROP COLUMN challenge", "PRAGMA user_version = 2"})
                QVERIFY2(old.exec(QString::fromUtf8(statement)), statement);
        }
        // Opening the version 2 file migrates it. The page comes back with questions that have no
        // type and -1 seconds, and the profile gets challenge 1.
        PracticeRecord record(path);
        // answers() lists pages oldest first, unlike pages().
        const std::vector<PracticeEntry> old = record.answers().result().value_or(std::vector<PracticeEntry>{});
        QCOMPARE(old.size(), std::size_t(1));
        QCOMPARE(old[0].questions.size(), std::size_t(2));
        QCOMPARE(old[0].questions[1].right, true);
        for (const RecordedQuestion& question : old[0].questions) {
            QCOMPARE(question.exerciseType, QString());
            QCOMPARE(question.seconds, -1.0);
        }
        QCOMPARE(record.profiles().result().value_or(std::vector<Profile>{}).at(0).challenge, 1);

        // The round's page type differs from its questions: the first question has its own type,
        // the second has none but has 4 seconds.
        PracticeEntry round = page(2);
        round.exerciseType = QStringLiteral("两位数加两位数-较难");
        round.questions[0].exerciseType = QStringLiteral("20以内加法");
        round.questions[0].value = QStringLiteral("{\"a\":9,\"b\":5}");
        round.questions[0].seconds = 3.5;
        round.questions[1].exerciseType.clear();
        round.questions[1].seconds = 4;
        record.add(round);
        const std::vector<PracticeEntry> pages = pagesOf(record);
        QCOMPARE(pages.size(), std::size_t(2));
        QCOMPARE(pages[0].questions[0].exerciseType, QStringLiteral("20以内加法"));
        QCOMPARE(pages[0].questions[0].seconds, 3.5);
        QCOMPARE(pages[0].questions[1].exerciseType, QString());
        QCOMPARE(pages[0].questions[1].seconds, 4.0);
        // A summary keeps of a round the questions of other types, so that each counts under its own.
        const std::vector<PracticeEntry> summaries =
            record.pages(defaultProfile, PracticeRecord::recentPages, PageDetail::summary).result().value_or(std::vector<PracticeEntry>{});
        QCOMPARE(summaries.size(), std::size_t(2));
        QCOMPARE(summaries[0].questions.size(), std::size_t(1));
        QCOMPARE(summaries[0].questions[0].exerciseType, QStringLiteral("20以内加法"));
        QCOMPARE(summaries[0].questions[0].seconds, 3.5);
        QVERIFY(summaries[1].questions.empty());
        const std::vector<PracticeEntry> answers = record.answers().result().value_or(std::vector<PracticeEntry>{});
        QCOMPARE(answers.size(), std::size_t(2));
        QCOMPARE(answers[1].exerciseType, QStringLiteral("两位数加两位数-较难")); // oldest first
        QCOMPARE(answers[1].questions[0].seconds, 3.5);
        // There are two wrong questions. page(1)'s has no type and is filed under its page's
        // "20以内加法", and the round's is filed under its own "20以内加法" rather than the round's type.
        // Their values differ, so they stay two.
        const std::vector<Mistake> mistakes = record.mistakes({}).result().value_or(std::vector<Mistake>{});
        QCOMPARE(mistakes.size(), std::size_t(2));
        for (const Mistake& mistake : mistakes)
            QCOMPARE(mistake.exerciseType, QStringLiteral("20以内加法"));

        // The test expects 2 accepted, 3 refused, and an unknown profile 99 refused. The refused
        // calls leave challenge at 2.
        QVERIFY(record.setChallenge(defaultProfile, 2).result());
        QVERIFY(!record.setChallenge(defaultProfile, 3).result());
        QVERIFY(!record.setChallenge(99, 0).result());
        QCOMPARE(record.profiles().result().value_or(std::vector<Profile>{}).at(0).challenge, 2);
        QCOMPARE(OtherConnection(path).value(QStringLiteral("PRAGMA user_version")).toInt(), recordVersion);
    }

    // A renamed type's mistakes follow it; one kept under both names stays one.
    void renamesMistakes()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        // Each page has one wrong question on tab 7, and the value tells mistakes apart.
        const auto wrongPage = [](const QString& type, const QString& value, int day) {
            PracticeEntry entry{QDateTime(QDate(2026, 12, day), QTime(9, 0)), 7, type, 0, 1, 20, {}};
            entry.questions = {{0, QStringLiteral("12和18"), QStringLiteral("3"), QStringLiteral("6"), false, {}, value}};
            return entry;
        };
        {
            PracticeRecord record(path);
            // Two mistakes are kept under the old name and one under the new name. The value
            // [12,18] is kept under both.
            record.add(wrongPage(QStringLiteral("最大公约数"), QStringLiteral("[12,18]"), 1));
            record.add(wrongPage(QStringLiteral("最大公约数"), QStringLiteral("[8,12]"), 1));
            record.add(wrongPage(QStringLiteral("最大公因数"), QStringLiteral("[12,18]"), 2));
        }
        // Opening with the rename on tab 7 moves the old name's mistakes to the new name. The two
        // [12,18] become one, leaving 2.
        PracticeRecord record(path, {{7, QStringLiteral("最大公约数"), QStringLiteral("最大公因数")}});
        const std::vector<Mistake> mistakes = record.mistakes({}).result().value_or(std::vector<Mistake>{});
        QCOMPARE(mistakes.size(), std::size_t(2));
        for (const Mistake& mistake : mistakes)
            QCOMPARE(mistake.exerciseType, QStringLiteral("最大公因数"));
        QCOMPARE(mistakes[0].value, QStringLiteral("[8,12]"));
        // The merged [12,18] mistake keeps the date of the one kept under the new name.
        QCOMPARE(mistakes[1].made, QDate(2026, 12, 2));
    }

    // Two programs (the 谁在练习 windows of two) that each saw no 小明 add one
    // at the same time: one profile, whose id both are given.
    void aNameAddedByTwoProgramsIsOneProfile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        // Two records on one file stand for two running programs, and each sees only the default
        // profile at first.
        PracticeRecord one(path);
        PracticeRecord other(path);
        QCOMPARE(one.profiles().result().value_or(std::vector<Profile>{}).size(), std::size_t(1));
        QCOMPARE(other.profiles().result().value_or(std::vector<Profile>{}).size(), std::size_t(1));
        // addProfile gives the new id, and 0 would mean no profile was added.
        const int added = one.addProfile(QStringLiteral("小明"), QStringLiteral("二年级上")).result();
        QVERIFY(added != 0);
        // The second add of the same name gets the first one's id and leaves its grade unchanged.
        QCOMPARE(other.addProfile(QStringLiteral("小明"), QStringLiteral("三年级下")).result(), added);
        const std::vector<Profile> profiles = other.profiles().result().value_or(std::vector<Profile>{});
        QCOMPARE(profiles.size(), std::size_t(2));
        QCOMPARE(profiles[1].grade, QStringLiteral("二年级上")); // the first one's
    }

    // Two programs that added a child at the same moment left two profiles of
    // one name in a record of version 1: they become one, which keeps the
    // pages and mistakes of both, and the name is taken only once from then on.
    void twoProfilesOfOneNameBecomeOne()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        {
            PracticeRecord record(path);
            // Flushing an empty record is enough to create the file in the current layout.
            QVERIFY(record.flush());
        }
        {
            OtherConnection old(path);
            // The unique index on names is dropped so two profiles named 小明 (ids 2 and 3) can
            // exist. Each gets a page. Mistake [1,2] is in both books and [5,6] only in the book
            // of id 3.
            for (const char* statement :
                 {"DROP INDEX profiles_by_name", "PRAGMA user_version = 1",
                  "INSERT INTO profiles (id, name, grade) VALUES (2, '小明', '二年级上'), (3, '小明', '二年级上')",
                  "INSERT INTO pages (submitted, tab, exercise, answered_right, questions, seconds, profile, token)"
                  " VALUES ('2026-12-01T08:00:00', 1, '20以内加法', 9, 10, 30, 2, 'a'),"
                  " ('2026-12-02T08:00:00', 1, '20以内加法', 8, 10, 30, 3, 'b')",
                  "INSERT INTO mistakes (profile, tab, exercise, value, text, key, answer, cause, made, due, right_in_row)"
                  " VALUES (2, 1, '20以内加法', '[1,2]', '1 + 2 =', '3', '4', '', '2026-12-01', '2026-12-02', 0),"
                  " (3, 1, '20以内加法', '[1,2]', '1 + 2 =', '3', '5', '', '2026-12-02', '2026-12-03', 0),"
                  " (3, 1, '20以内加法', '[5,6]', '5 + 6 =', '11', '12', '', '2026-12-02', '2026-12-03', 0)"})
                QVERIFY2(old.exec(QString::fromUtf8(statement)), statement);
        }
        PracticeRecord record(path);
        const std::vector<Profile> profiles = record.profiles().result().value_or(std::vector<Profile>{});
        QCOMPARE(profiles.size(), std::size_t(2));
        // The lower id 2 survives the merge and holds both pages.
        QCOMPARE(profiles[1].id, 2);
        QCOMPARE(profiles[1].name, QStringLiteral("小明"));
        QCOMPARE(pagesOf(record, 2).size(), std::size_t(2));
        MistakeFilter his;
        his.profile = 2;
        const std::vector<Mistake> mistakes = record.mistakes(his).result().value_or(std::vector<Mistake>{});
        QCOMPARE(mistakes.size(), std::size_t(2));
        // Of the [1,2] question kept by both, the answer of profile 2 is kept. The [5,6] mistake
        // makes the second.
        QCOMPARE(mistakes[0].answer, QStringLiteral("4")); // the first profile's, of a question in both books
        // Once merged, adding the same name returns the existing id instead of a third profile.
        QCOMPARE(record.addProfile(QStringLiteral("小明"), QStringLiteral("二年级上")).result(), 2);
        QCOMPARE(record.profiles().result().value_or(std::vector<Profile>{}).size(), std::size_t(2));
    }

    // A record written by a newer program is neither changed nor set aside.
    void leavesANewerRecordAlone()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        {
            OtherConnection newer(path);
            // user_version 99 is above any version this record knows.
            QVERIFY(newer.exec(QStringLiteral("PRAGMA user_version = 99")));
            QVERIFY(newer.exec(QStringLiteral("CREATE TABLE pages (id INTEGER PRIMARY KEY)")));
        }
        {
            PracticeRecord record(path);
            record.add(page(1));
            // Nothing is written to the newer file. The flush fails and the problem names a newer
            // version.
            QVERIFY(!record.flush());
            QVERIFY(record.status().problem.contains(QStringLiteral("新版本")));
            // The read fails rather than returning an empty list.
            QVERIFY(!record.pages(defaultProfile).result().has_value());
        }
        QCOMPARE(filesIn(folder.path(), QStringLiteral("record.db.damaged-*")).size(), 0);
        QCOMPARE(OtherConnection(path).value(QStringLiteral("PRAGMA user_version")).toInt(), 99);
        // With the newer file gone, the page kept in the spill file is stored in a fresh record.
        QFile::remove(path);
        PracticeRecord fresh(path); // the page waited beside it
        QVERIFY(fresh.flush());
        QCOMPARE(storedPages(path), 1);
    }

    // Killing the program while it writes loses at most the page being written.
    void aKillDuringAWriteLosesAtMostThatPage()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        int written = 0;
        // Each of eight rounds kills the writer later: 60 ms in round 0, up to 60 + 37 × 7 = 319
        // ms in round 7.
        for (int round = 0; round < 8; ++round) {
            QProcess writer;
            writer.start(buildDir() + QStringLiteral("/record-writer"), {path});
            QVERIFY(writer.waitForStarted());
            QTest::qWait(60 + 37 * round);
            ::kill(pid_t(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished());
            // The last non-empty output line is taken as the count the writer reports having
            // written, and it adds to the total carried over.
            const QList<QByteArray> lines = writer.readAllStandardOutput().trimmed().split('\n');
            if (!lines.isEmpty() && !lines.last().isEmpty())
                written += lines.last().toInt();
            PracticeRecord record(path);
            // The huge limit reads every page. value() assumes the read succeeds, which the test
            // requires.
            const std::vector<PracticeEntry> pages = record.pages(defaultProfile, 1000000).result().value();
            QCOMPARE(record.status().notice, QString()); // never damaged
            QVERIFY2(int(pages.size()) >= written, qPrintable(QStringLiteral("%1 < %2").arg(pages.size()).arg(written)));
            for (const PracticeEntry& entry : pages) {
                // The test expects each page the writer leaves to be named after its seconds and
                // to have seconds % 3 questions. For example, 7 seconds gives "第7页" with one
                // question, so a page missing questions shows up here.
                QCOMPARE(entry.exerciseType, QStringLiteral("第%1页").arg(entry.seconds));
                QCOMPARE(int(entry.questions.size()), entry.seconds % 3); // a page comes with all its questions
            }
            // Whatever is stored now becomes the base that the next round must not fall below.
            written = int(pages.size());
        }
        QVERIFY(written > 0);
    }
};

// Runs the tests with a non-GUI application, since no window is shown.
QTEST_GUILESS_MAIN(PracticeRecordTest)
#include "test_practice_record.moc"
