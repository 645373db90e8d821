// The practice record and the mistake book through tallowby-driver --record,
// as a script outside the C++ code keeps them.

#include "driver_support.h"
#include "record_test_support.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

// Marks pages in a running driver; how many pages it then says wait for the record.
int waitingAfterMarking(LiveDriver& driver, int pages)
{
    driver.send(markPages(pages) + QStringList{command("mistakes")});
    return driver.answer()[u"waiting"].toInt();
}

// A seeded page of mixed operations (its questions are values), as one day's practice.
struct MixedPage {
    static constexpr int seed = 7;
    const char* type = "加减乘除混合运算（中等）";

    QStringList opening() const { return {command("tab", 6), command("seed", seed), command("click", type)}; }
    QStringList keys() const
    {
        QStringList keys;
        for (const QJsonValue& key : drive(opening() + QStringList{command("dump")}).dumps.value(0)[u"mainKey"].toArray())
            keys.append(key.toString());
        return keys.mid(0, 10);
    }
    // The page answered on a day, wrong (one more than the key) in the first `wrong` questions.
    QStringList answeredOn(const QString& day, const QStringList& keys, int wrong) const
    {
        QStringList lines = QStringList{command("today", day)} + opening();
        for (int i = 0; i < keys.size(); ++i)
            lines.append(command("type", QStringLiteral("Text3(%1)").arg(i),
                                 i < wrong ? QString::number(keys[i].toInt() + 1) : keys[i]));
        return lines + QStringList{command("press", "Command6"), command("mistakes")};
    }
};

// The answer boxes of each practice page, a question's boxes in turn, and its submit button.
struct PageKind {
    QStringList boxes;
    QString submit;
};

PageKind pageKind(int page)
{
    static const QList<QStringList> boxes{{"Text1"}, {"Text2"}, {"Text3"},  {"Text4", "Text5"}, {"Text6"},
                                          {"Text7"}, {"Text8"}, {"Text9", "Text10"}, {"Text11"}};
    return {boxes.value(page), QStringLiteral("Command%1").arg(2 * (page + 1))};
}

// The questions of a dumped page that can be answered: those with keys.
QJsonArray askedQuestions(const QJsonObject& dump)
{
    QJsonArray asked;
    for (const QJsonValue& question : dump[u"questions"].toArray())
        if (!question[u"keys"].toArray().isEmpty())
            asked.append(question);
    return asked;
}

// The lines that answer a dumped page and hand it in: its first `wrong`
// questions wrong (a number no key is), the others right.
QStringList answerPage(const QJsonObject& dump, int page, int wrong)
{
    const PageKind kind = pageKind(page);
    const QJsonArray questions = askedQuestions(dump);
    QStringList lines;
    for (int i = 0; i < questions.size(); ++i) {
        const QJsonArray keys = questions[i][u"keys"].toArray();
        for (int box = 0; box < keys.size() && box < kind.boxes.size(); ++box)
            lines.append(command("type", QStringLiteral("%1(%2)").arg(kind.boxes[box]).arg(i),
                                 i < wrong && box == 0 ? QStringLiteral("98765") : keys[box].toString()));
    }
    return lines + QStringList{command("press", kind.submit)};
}

// The page the driver shows: the visible practice frame with the highest number.
QJsonArray firstOf(const QJsonArray& array, int count)
{
    QJsonArray first;
    for (int i = 0; i < count && i < array.size(); ++i)
        first.append(array[i]);
    return first;
}

QJsonArray bookOf(const Run& run)
{
    return run.dumps.isEmpty() ? QJsonArray() : run.dumps.last()[u"mistakes"].toArray();
}

// The last line a run wrote on standard error.
QString lastLineOf(const QString& errors)
{
    return errors.trimmed().section(u'\n', -1);
}

// A page of 时转分（较难） on 2026-12-01 with one question answered wrong, of this profile.
PracticeEntry pageWithAMistake(int profile)
{
    PracticeEntry page{QDateTime(QDate(2026, 12, 1), QTime(17, 0)), 2, QStringLiteral("时转分（较难）"), 0, 1, 30, {}, profile};
    page.questions = {{0, QStringLiteral("3小时=（ ）分"), QStringLiteral("18"), QStringLiteral("180"), false, {},
                       QStringLiteral("{\"hours\":3}")}};
    return page;
}

int objectsNamed(const QString& path, const QString& name)
{
    return OtherConnection(path).value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = '%1'").arg(name)).toInt();
}

} // namespace

class RecordDriverTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Pages marked after ["today", …] carry that day; the record outlives the driver.
    void keepsMarkedPagesWithTheDayGiven()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        Run run = drive(QStringList{command("today", "2026-12-20")} + markPages(2), recordOption(path));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.errors, QString());
        run = drive(QStringList{command("today", "2027-01-04")} + markPages(1), recordOption(path));
        PracticeRecord record(path);
        const std::vector<PracticeEntry> pages = record.pages(defaultProfile).result().value();
        QCOMPARE(pages.size(), std::size_t(3));
        QCOMPARE(pages[0].submitted.date(), QDate(2027, 1, 4));
        QCOMPARE(pages[2].submitted.date(), QDate(2026, 12, 20));
        QCOMPARE(pages[2].tab, 1);
        QCOMPARE(pages[2].exerciseType, QStringLiteral("10以内加法"));
        QCOMPARE(pages[2].questionCount, 10);
        // Each with its questions as they were marked.
        const std::vector<RecordedQuestion>& questions = pages[2].questions;
        QCOMPARE(questions.size(), std::size_t(10));
        QCOMPARE(questions[0].answer, QStringLiteral("0"));
        QVERIFY(questions[0].text.contains(u'+'));
        QVERIFY(!questions[0].key.isEmpty());
        QCOMPARE(questions[9].slot, 9);
        QCOMPARE(questions[9].answer, QString());
        QVERIFY(!questions[9].right);
    }

    void refusesBadLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("says");
        QTest::newRow("a day that does not exist") << command("today", "2026-02-30") << "YYYY-MM-DD";
        QTest::newRow("a date in another form") << command("today", "20.12.2026") << "YYYY-MM-DD";
        QTest::newRow("a number for a date") << command("today", 20261220) << "YYYY-MM-DD";
        QTest::newRow("mistakes with an argument") << command("mistakes", 1) << "unknown command";
    }
    void refusesBadLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, says);
        QTemporaryDir folder;
        const Run run = drive({line, command("mistakes")}, recordOption(folder.filePath(QStringLiteral("record.db"))));
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errors.contains(says), qPrintable(run.errors));
        QCOMPARE(run.dumps.size(), 1);
        QCOMPARE(run.dumps[0], QJsonObject({{"mistakes", QJsonArray()}}));
    }

    // Without --record there is no book; the line still comes, and says why on standard error.
    void noBookWithoutARecord()
    {
        const Run run = drive(markPages(1) + QStringList{command("mistakes")});
        QCOMPARE(run.dumps.size(), 1);
        QCOMPARE(run.dumps[0], QJsonObject({{"mistakes", QJsonArray()}}));
        QVERIFY(run.errors.contains(QStringLiteral("--record")));
    }

    // ["mistakes"] prints the book with each mistake's due day and right answers in a row.
    void printsTheMistakeBook()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        {
            PracticeRecord record(path);
            PracticeEntry page{QDateTime(QDate(2026, 12, 1), QTime(17, 0)), 2, QStringLiteral("看表读时间（上午）"), 1, 2, 30, {}};
            page.questions = {{0, QStringLiteral("钟面 7:45"), QStringLiteral("7:09"), QStringLiteral("7:45"), false, {},
                               QStringLiteral("{\"clock\":\"7:45\"}")},
                              {1, QStringLiteral("钟面 3:00"), QStringLiteral("3:00"), QStringLiteral("3:00"), true, {},
                               QStringLiteral("{\"clock\":\"3:00\"}")}};
            record.add(page);
            PracticeEntry later{QDateTime(QDate(2026, 12, 3), QTime(17, 0)), 1, QStringLiteral("两位数加两位数-简单"), 0, 1, 9, {}};
            later.questions = {{0, QStringLiteral("47 + 38 ="), QStringLiteral("75"), QStringLiteral("85"), false,
                                QStringLiteral("（个位满十要向十位进位）"), QStringLiteral("{\"a\":47,\"b\":38}")}};
            record.add(later);
            page.submitted = QDateTime(QDate(2026, 12, 2), QTime(17, 0));
            page.questions.resize(1);
            page.questions[0].right = true;
            record.add(page);
        }
        const Run run = drive({command("mistakes")}, recordOption(path));
        QCOMPARE(run.dumps.size(), 1);
        const QJsonArray mistakes = run.dumps[0][QStringLiteral("mistakes")].toArray();
        QCOMPARE(mistakes.size(), 2);
        QCOMPARE(mistakes[0].toObject(), QJsonObject({{"tab", 1},
                                                      {"type", "两位数加两位数-简单"},
                                                      {"question", "47 + 38 ="},
                                                      {"key", "85"},
                                                      {"answer", "75"},
                                                      {"due", "2026-12-04"},
                                                      {"right", 0}}));
        QCOMPARE(mistakes[1].toObject(), QJsonObject({{"tab", 2},
                                                      {"type", "看表读时间（上午）"},
                                                      {"question", "钟面 7:45"},
                                                      {"key", "7:45"},
                                                      {"answer", "7:09"},
                                                      {"due", "2026-12-05"},
                                                      {"right", 1}}));
    }

    // Three wrong answers are three mistakes due the next day; answered right
    // on the due days they leave the book. Each day is a run of its own.
    void wrongAnswersGoThroughTheBook()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        const MixedPage page;
        const QStringList keys = page.keys();
        QCOMPARE(keys.size(), 10);

        QJsonArray book = drive(page.answeredOn("2026-12-20", keys, 3), recordOption(path)).dumps.value(0)[u"mistakes"].toArray();
        QCOMPARE(book.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QJsonObject mistake = book[i].toObject();
            QCOMPARE(mistake[u"tab"].toInt(), 6);
            QCOMPARE(mistake[u"type"].toString(), QString::fromUtf8(page.type));
            QVERIFY(mistake[u"question"].toString().contains(u'='));
            QCOMPARE(mistake[u"key"].toString(), keys[i]);
            QCOMPARE(mistake[u"answer"].toString(), QString::number(keys[i].toInt() + 1));
            QCOMPARE(mistake[u"due"].toString(), QStringLiteral("2026-12-21"));
            QCOMPARE(mistake[u"right"].toInt(), 0);
        }
        book = drive(page.answeredOn("2026-12-21", keys, 0), recordOption(path)).dumps.value(0)[u"mistakes"].toArray();
        QCOMPARE(book.size(), 3);
        QCOMPARE(book[0].toObject()[u"due"].toString(), QStringLiteral("2026-12-24"));
        QCOMPARE(book[0].toObject()[u"right"].toInt(), 1);
        book = drive(page.answeredOn("2026-12-24", keys, 0), recordOption(path)).dumps.value(0)[u"mistakes"].toArray();
        QCOMPARE(book, QJsonArray());
    }

    // The review round through the book's days, a run of the driver for each
    // day: the mistakes come back exactly as they were asked, the rest of the
    // page is fresh, and right answers on their due days master them.
    void reviewRoundsMasterTheMistakes_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("page");
        QTest::newRow("page 0: whole numbers") << 1 << "两位数加两位数-较难" << 0;
        QTest::newRow("page 1: clock faces") << 2 << "看表读时间（下午）" << 1;
        QTest::newRow("page 2: hours to minutes") << 2 << "时转分（较难）" << 2;
        QTest::newRow("page 2: an equation") << 6 << "方程运算4（较难）" << 2;
        QTest::newRow("page 3: money, two boxes") << 2 << "人民币（减法）" << 3;
        QTest::newRow("page 4: decimals") << 3 << "10000以上三位数乘三位数" << 4;
        QTest::newRow("page 5: number rows") << 4 << "规律运算（中等）" << 5;
        QTest::newRow("page 7: fractions, two boxes") << 5 << "分子为1加法（中等）" << 7;
        QTest::newRow("page 8: interest") << 7 << "二年整存利息" << 8;
        QTest::newRow("page 8: reading numbers") << 7 << "读数字（简单）" << 8;
        // Page 6 asks one question: it cannot hold three mistakes.
    }
    void reviewRoundsMasterTheMistakes()
    {
        QFETCH(int, tab);
        QFETCH(QString, type);
        QFETCH(int, page);
        QTemporaryDir folder;
        const QStringList record = recordOption(folder.filePath(QStringLiteral("record.db")));
        const QStringList opening{command("tab", tab), command("seed", 7), command("click", type)};
        const QJsonObject first = drive(opening + QStringList{command("dump")}).dumps.value(0);
        QCOMPARE(seenPage(first), page);
        const QJsonArray wrongOnes = firstOf(askedQuestions(first), 3);

        // Three wrong answers: three mistakes, due the next day.
        Run run = drive(QStringList{command("today", "2026-12-20")} + opening + answerPage(first, page, 3)
                            + QStringList{command("mistakes")},
                        record);
        QCOMPARE(run.errors, QString());
        QJsonArray book = bookOf(run);
        QCOMPARE(book.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(book[i][u"question"].toString(), wrongOnes[i][u"text"].toString());
            QVERIFY(book[i][u"answer"].toString().startsWith(QStringLiteral("98765"))); // with its units on page 3
            QCOMPARE(book[i][u"due"].toString(), QStringLiteral("2026-12-21"));
        }

        // Not due yet: no round, and the page in view stays.
        run = drive({command("today", "2026-12-20"), command("review")}, record);
        QVERIFY2(run.errors.contains(QStringLiteral("no mistake is due today")), qPrintable(run.errors));

        // Due days: the round asks those three first, as they were, and seven
        // fresh ones; all right, the mistakes move on, then leave the book.
        const struct {
            const char* day;
            QString review;
            const char* due;
        } days[] = {{"2026-12-21", command("review"), "2026-12-24"},
                    {"2026-12-24", command("review", type, tab), nullptr}};
        for (const auto& day : days) {
            run = drive({command("today", day.day), command("seed", 99), day.review, command("dump")}, record);
            QCOMPARE(run.errors, QString());
            const QJsonObject round = run.dumps.value(0);
            QCOMPARE(seenPage(round), page);
            QCOMPARE(round[u"currentTab"].toInt(), tab);
            const QJsonArray asked = askedQuestions(round);
            QCOMPARE(asked.size(), askedQuestions(first).size());
            QCOMPARE(firstOf(asked, 3), wrongOnes);
            for (int i = 3; i < asked.size(); ++i)
                QVERIFY2(!wrongOnes.contains(asked[i]), qPrintable(QString::number(i)));
            run = drive(QStringList{command("today", day.day), command("seed", 99), day.review}
                            + answerPage(round, page, 0) + QStringList{command("mistakes")},
                        record);
            book = bookOf(run);
            if (!day.due) {
                QCOMPARE(book, QJsonArray());
                continue;
            }
            // The fresh questions, right, add nothing to the book.
            QCOMPARE(book.size(), 3);
            for (const QJsonValue& mistake : book) {
                QCOMPARE(mistake[u"due"].toString(), QString::fromLatin1(day.due));
                QCOMPARE(mistake[u"right"].toInt(), 1);
            }
        }
    }

    void refusesReviewsItCannotOpen_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("says");
        QTest::newRow("a number for a type") << command("review", 7) << "review takes";
        QTest::newRow("a tab that is not whole") << command("review", "时转分（较难）", 2.5) << "review takes";
        QTest::newRow("too many arguments") << command("review", "时转分（较难）", 2, 1) << "review takes";
        QTest::newRow("a type with nothing due") << command("review", "20以内加法") << "no mistake of this type";
        QTest::newRow("a type on another tab") << command("review", "时转分（较难）", 6) << "no mistake of this type";
        QTest::newRow("nothing due at all") << command("review") << "no mistake is due today";
    }
    void refusesReviewsItCannotOpen()
    {
        QFETCH(QString, line);
        QFETCH(QString, says);
        QTemporaryDir folder;
        const Run run = drive({line, command("dump")}, recordOption(folder.filePath(QStringLiteral("record.db"))));
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errors.contains(says), qPrintable(run.errors));
        QCOMPARE(seenPage(run.dumps.value(0)), -1);
    }

    // A stored question that no longer reads as one is not asked: a fresh one
    // takes its place, and the round still comes.
    void anUnreadableMistakeGivesAFreshQuestion()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        {
            PracticeRecord record(path);
            PracticeEntry page{QDateTime(QDate(2026, 12, 1), QTime(17, 0)), 2, QStringLiteral("时转分（较难）"), 0, 1, 30, {}};
            page.questions = {{0, QStringLiteral("3小时=（ ）分"), QStringLiteral("18"), QStringLiteral("180"), false, {},
                               QStringLiteral("{\"hours\":3}")}};
            record.add(page);
        }
        // The round's page is answered while the driver waits for its next line.
        LiveDriver driver(recordOption(path));
        driver.send({command("today", "2026-12-02"), command("review"), command("dump")});
        const QJsonObject round = driver.answer();
        QCOMPARE(seenPage(round), 2);
        QCOMPARE(askedQuestions(round).size(), 10);
        QCOMPARE(driver.finish(), QString());
    }

    void noReviewWithoutARecord()
    {
        const Run run = drive({command("review"), command("dump")});
        QVERIFY(run.errors.contains(QStringLiteral("--record")));
        QCOMPARE(seenPage(run.dumps.value(0)), -1);
    }

    // A page is answered for only once it is written: a driver killed after
    // its answer has lost none of the pages it marked before.
    void aKilledDriverLosesNoPageItAnsweredFor()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        LiveDriver driver(recordOption(path));
        for (int page = 0; page < 3; ++page) {
            driver.send(markAPage(page) + QStringList{command("mistakes")});
            QVERIFY(driver.answer().contains(QStringLiteral("mistakes")));
        }
        driver.kill();
        QCOMPARE(storedPages(path), 3);
    }

    // The record's faults through the driver: the pages marked wait and are
    // told as waiting, and arrive once the file can be written, in the same
    // run or the next one.
    void storageFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("liftedWhileRunning");
        QTest::newRow("full disk, room made while running") << "full disk" << true;
        QTest::newRow("full disk, room made before the next run") << "full disk" << false;
        QTest::newRow("read-only file, writable while running") << "read-only file" << true;
        QTest::newRow("read-only file, writable before the next run") << "read-only file" << false;
        QTest::newRow("locked file, released while running") << "locked file" << true;
        QTest::newRow("locked file, released before the next run") << "locked file" << false;
        QTest::newRow("damaged file, set aside") << "damaged file" << false;
    }
    void storageFaults()
    {
        QFETCH(QString, fault);
        QFETCH(bool, liftedWhileRunning);
        QTemporaryDir folder;
        StorageFault trouble(fault, folder.filePath(QStringLiteral("data")));
        if (!trouble.cannotBeMade().isEmpty())
            QSKIP(qPrintable(trouble.cannotBeMade()));
        const QString path = trouble.recordPath();
        const int earlier = 2;
        QCOMPARE(drive(markPages(earlier), recordOption(path)).errors, QString());
        QVERIFY(trouble.impose());

        const int marked = 3;
        const bool setAside = fault == u"damaged file";
        {
            LiveDriver driver(recordOption(path));
            driver.send(markPages(marked) + QStringList{command("mistakes")});
            const QJsonObject told = driver.answer();
            QVERIFY(told.contains(QStringLiteral("mistakes")));
            QCOMPARE(told[QStringLiteral("waiting")].toInt(), setAside ? 0 : marked);
            if (liftedWhileRunning) {
                QVERIFY(trouble.lift());
                driver.send({command("mistakes")});
                QVERIFY(!driver.answer().contains(QStringLiteral("waiting")));
            }
            const QString errors = driver.finish();
            QCOMPARE(errors.contains(QStringLiteral("wait for the practice record")), !setAside);
            QCOMPARE(errors.contains(QStringLiteral("at the end")), !setAside && !liftedWhileRunning);
        }
        if (!setAside && !liftedWhileRunning) {
            QVERIFY(trouble.lift());
            const QJsonObject told = drive({command("mistakes")}, recordOption(path)).dumps.value(0);
            QVERIFY(told.contains(QStringLiteral("mistakes")) && !told.contains(QStringLiteral("waiting")));
        }
        QCOMPARE(storedPages(path), setAside ? marked : earlier + marked);
    }

    // A record is set aside only when SQLite cannot read it: what another
    // program added to it stays, tables of ours that were lost are made anew,
    // and the next page is stored with its mistakes.
    void aRecordIsSetAsideOnlyWhenSQLiteCannotReadIt_data()
    {
        QTest::addColumn<QStringList>("change"); // SQL on the record between two runs; none: junk over its start
        QTest::addColumn<QString>("kept");       // what must still be in the file
        QTest::addColumn<bool>("setAside");
        QTest::newRow("statistics of ANALYZE") << QStringList{"ANALYZE"} << "sqlite_stat1" << false;
        QTest::newRow("a table of another program")
            << QStringList{"CREATE TABLE junk (x)", "INSERT INTO junk VALUES (1)"} << "junk" << false;
        QTest::newRow("an index and a view of another program")
            << QStringList{"CREATE INDEX junk_index ON pages (seconds)", "CREATE VIEW junk_view AS SELECT * FROM pages"}
            << "junk_view" << false;
        QTest::newRow("the mistake book's table lost") << QStringList{"DROP TABLE mistakes"} << "" << false;
        QTest::newRow("the profiles' table lost") << QStringList{"DROP TABLE profiles"} << "" << false;
        QTest::newRow("the questions' table and an index lost")
            << QStringList{"DROP TABLE questions", "DROP INDEX pages_by_token"} << "" << false;
        QTest::newRow("pages without their columns") << QStringList{"DROP TABLE pages", "CREATE TABLE pages (x)"} << ""
                                                     << true;
        QTest::newRow("junk over its start") << QStringList() << "" << true;
    }
    void aRecordIsSetAsideOnlyWhenSQLiteCannotReadIt()
    {
        QFETCH(QStringList, change);
        QFETCH(QString, kept);
        QFETCH(bool, setAside);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        const int earlier = 2;
        QCOMPARE(drive(markPages(earlier), recordOption(path)).errors, QString());
        if (change.isEmpty()) {
            damage(path);
        } else {
            OtherConnection other(path);
            for (const QString& statement : change)
                QVERIFY2(other.exec(statement), qPrintable(statement));
        }
        const Run run = drive(markPages(1) + QStringList{command("mistakes")}, recordOption(path));
        QCOMPARE(run.errors.count(u'\n'), setAside ? 1 : 0);
        QCOMPARE(run.errors.contains(QStringLiteral("已改名为")), setAside);
        QVERIFY(!bookOf(run).isEmpty()); // the page's wrong answers
        QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("record.db.damaged-*")}).size(), setAside ? 1 : 0);
        QCOMPARE(storedPages(path), setAside ? 1 : earlier + 1);
        if (!kept.isEmpty())
            QCOMPARE(objectsNamed(path, kept), 1);
    }

    // The record, the cache and the temporary folder on one small disk that
    // fills up. The reserve beside the record makes room for the pages marked,
    // in the record or waiting beside it, and those that wait arrive once there
    // is room again; a page that no file can keep is told as lost when the
    // driver ends, never as waiting.
    void aFullDiskOfEverything_data()
    {
        QTest::addColumn<bool>("recordBeforeTheDiskFilled");
        QTest::newRow("filled after the record was made: the reserve keeps the pages") << true;
        QTest::newRow("full before the record was made: the pages are lost, and told so") << false;
    }
    void aFullDiskOfEverything()
    {
        QFETCH(bool, recordBeforeTheDiskFilled);
        QTemporaryDir folder;
        const QString data = folder.filePath(QStringLiteral("data"));
        SmallDisk disk(data);
        if (!disk.isMounted())
            QSKIP(qPrintable(QStringLiteral("a small tmpfs cannot be mounted here (%1)").arg(disk.whyNotMounted())));
        QProcessEnvironment oneDisk = QProcessEnvironment::systemEnvironment();
        oneDisk.insert(QStringLiteral("XDG_CACHE_HOME"), data + QStringLiteral("/cache"));
        oneDisk.insert(QStringLiteral("TMPDIR"), data + QStringLiteral("/tmp"));
        QVERIFY(QDir().mkpath(data + QStringLiteral("/tmp")));
        const QString path = data + QStringLiteral("/record.db");
        const int earlier = recordBeforeTheDiskFilled ? 2 : 0;
        if (recordBeforeTheDiskFilled)
            QCOMPARE(drive(markPages(earlier), recordOption(path), oneDisk).errors, QString());
        QVERIFY(disk.fill());

        const int marked = 10;
        const Run run = drive(markPages(marked) + QStringList{command("mistakes")}, recordOption(path), oneDisk);
        const QJsonObject told = run.dumps.value(0);
        QCOMPARE(told[u"unkept"].toInt(), recordBeforeTheDiskFilled ? 0 : marked);
        QCOMPARE(run.errors.contains(QStringLiteral("lost")), !recordBeforeTheDiskFilled);
        if (!recordBeforeTheDiskFilled) {
            QCOMPARE(told[u"waiting"].toInt(), 0);
            const QString last = lastLineOf(run.errors);
            QVERIFY2(last.startsWith(QStringLiteral("at the end")) && last.contains(QStringLiteral("lost"))
                         && !last.contains(QStringLiteral("wait")),
                     qPrintable(last));
        }

        QVERIFY(disk.makeRoom());
        QCOMPARE(drive({command("mistakes")}, recordOption(path), oneDisk).errors, QString());
        QCOMPARE(storedPages(path), earlier + (recordBeforeTheDiskFilled ? marked : 0));
    }

    // Two drivers on one record whose pages wait, each in files of its own:
    // the first to reach the record writes its own pages and leaves the
    // other's, which arrive even though their driver was killed.
    void anotherDriversWaitingPagesAreLeftAlone()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        QCOMPARE(drive(markPages(1), recordOption(path)).errors, QString());
        FileLock lock(path);
        QVERIFY(lock.isHeld());
        LiveDriver first(recordOption(path));
        LiveDriver second(recordOption(path));
        QCOMPARE(waitingAfterMarking(first, 2), 2);
        QCOMPARE(waitingAfterMarking(second, 3), 3);

        lock.release();
        first.send({command("mistakes")});
        QVERIFY(!first.answer().contains(QStringLiteral("waiting")));
        QCOMPARE(storedPages(path), 1 + 2);
        second.kill();
        // Its last try takes over what the killed one left.
        QVERIFY(!first.finish().contains(QStringLiteral("at the end")));
        QCOMPARE(storedPages(path), 1 + 2 + 3);
        QVERIFY(SpillFiles(path).files().isEmpty());
    }

    // Pages a killed driver left waiting are stored once, though three
    // drivers start at the same moment and each would take them over.
    void pagesLeftWaitingAreStoredOnce()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        QCOMPARE(drive(markPages(1), recordOption(path)).errors, QString());
        {
            FileLock lock(path);
            QVERIFY(lock.isHeld());
            LiveDriver killed(recordOption(path));
            QCOMPARE(waitingAfterMarking(killed, 4), 4);
            killed.kill();
        }
        std::vector<std::unique_ptr<LiveDriver>> drivers;
        for (int i = 0; i < 3; ++i)
            drivers.push_back(std::make_unique<LiveDriver>(recordOption(path)));
        for (const auto& driver : drivers)
            driver->send({command("mistakes")});
        for (const auto& driver : drivers)
            QCOMPARE(driver->finish(), QString());
        QCOMPARE(storedPages(path), 1 + 4);
        QCOMPARE(OtherConnection(path).value(QStringLiteral("SELECT count(DISTINCT page) FROM questions")).toInt(), 1 + 4);
        QVERIFY(SpillFiles(path).files().isEmpty());
    }

    // The review round finds the mistakes due: those of the profile chosen, and
    // one whose due day the file does not hold as a date, which is due at once.
    void reviewRoundsFindTheMistakesDue_data()
    {
        QTest::addColumn<QString>("profile"); // chosen with ["profile", …]; the first when empty
        QTest::addColumn<QString>("due");     // the due day as the file holds it
        QTest::addColumn<QString>("told");    // the due day ["mistakes"] tells
        QTest::newRow("the chosen profile's mistake") << "小明" << "2026-12-02" << "2026-12-02";
        QTest::newRow("a due day that is no date") << "" << "soon" << "2026-12-01";
        QTest::newRow("the chosen profile's mistake, due on a day written another way") << "小明" << "2026/12/02"
                                                                                      << "2026-12-01";
    }
    void reviewRoundsFindTheMistakesDue()
    {
        QFETCH(QString, profile);
        QFETCH(QString, due);
        QFETCH(QString, told);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.db"));
        {
            PracticeRecord record(path);
            const int owner = profile.isEmpty() ? defaultProfile : record.addProfile(profile, QStringLiteral("三年级上")).result();
            QVERIFY(owner != 0);
            record.add(pageWithAMistake(owner));
            QVERIFY(record.flush());
        }
        QVERIFY(OtherConnection(path).exec(QStringLiteral("UPDATE mistakes SET due = '%1'").arg(due)));
        QStringList lines{command("today", "2026-12-20")};
        if (!profile.isEmpty())
            lines.append(command("profile", profile));
        const Run run = drive(lines + QStringList{command("mistakes"), command("review"), command("dump")}, recordOption(path));
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.dumps.size(), 2);
        const QJsonArray book = run.dumps[0][u"mistakes"].toArray();
        QCOMPARE(book.size(), 1);
        QCOMPARE(book[0][u"due"].toString(), told);
        QCOMPARE(seenPage(run.dumps[1]), 2);
    }
};

QTEST_GUILESS_MAIN(RecordDriverTest)
#include "test_record_driver.moc"
