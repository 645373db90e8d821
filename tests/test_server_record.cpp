// The practice record on a school's PostgreSQL server, in a cluster of the
// test's own: the same record layer as a family's file, its layout made by the
// owner, and pages that wait on this computer while the server does not answer.

#include "page_store.h"
#include "postgres_cluster.h"
#include "practice_record.h"
#include "profile_store.h"
#include "record_reader.h"
#include "server_record.h"
#include "test_support.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Page number n is submitted n minutes after 8:00 and takes 30 + n seconds. For n = 1 that gives
// 08:01 and 31 seconds, with a wrong question "1 + 9 =" answered 1 against the key 10, and a clock
// question answered right.
PracticeEntry page(int number, int profile)
{
    PracticeEntry entry{QDateTime(QDate(2026, 12, 7), QTime(8, 0)).addSecs(60 * number), 1, QStringLiteral("20以内加法"),
                        1, 2, 30 + number, {}, profile};
    entry.questions = {{0, QStringLiteral("%1 + 9 =").arg(number), QStringLiteral("%1").arg(number), QString::number(number + 9),
                        false, QStringLiteral("忘了进位"), QStringLiteral("{\"a\":%1,\"b\":9}").arg(number)},
                       {1, QStringLiteral("钟面 7:45"), QStringLiteral("7:45"), QStringLiteral("7:45"), true, {}, {}}};
    return entry;
}

// A failed read comes back as an empty list, so tests that expect pages fail on the size check.
std::vector<PracticeEntry> pagesOf(PracticeRecord& record, int profile)
{
    return record.pages(profile).result().value_or(std::vector<PracticeEntry>{});
}

} // namespace

// All slots share one cluster. Profiles and pages made by earlier slots stay there for the later
// ones.
class ServerRecordTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path())); // where pages that wait are kept
        START_POSTGRES_CLUSTER(cluster);
    }

    void cleanupTestCase() { cluster.reset(); }

    // The owner's record holds what a family's file holds, and reads it back alike.
    void keepsPagesQuestionsMistakesAndProfiles()
    {
        PracticeRecord record(cluster->ownerAddress());
        const int pupil = record.addProfile(QStringLiteral("小明"), QStringLiteral("二年级上")).result();
        QVERIFY(pupil > 0);
        // Adding the same name and grade again answers the existing id, not a second profile.
        QCOMPARE(record.addProfile(QStringLiteral("小明"), QStringLiteral("二年级上")).result(), pupil);
        for (int number = 1; number <= 3; ++number)
            record.add(page(number, pupil));
        QVERIFY(record.flush());
        const std::vector<PracticeEntry> pages = pagesOf(record, pupil);
        QCOMPARE(pages.size(), std::size_t(3));
        // Pages come back newest first: pages[0] is page 3, and pages[2] is page 1 with its 31
        // seconds.
        QCOMPARE(pages[0].submitted, page(3, pupil).submitted);
        QCOMPARE(pages[2].seconds, 31);
        QCOMPARE(pages[2].questions.size(), std::size_t(2));
        QCOMPARE(pages[2].questions[0].cause, QStringLiteral("忘了进位"));
        QVERIFY(!pages[2].questions[0].right);
        QVERIFY(pages[2].questions[1].right);
        MistakeFilter filter;
        filter.profile = pupil;
        const std::vector<Mistake> book = record.mistakes(filter).result().value_or(std::vector<Mistake>{});
        // Three mistakes, one wrong question for each page. The right clock questions add none.
        QCOMPARE(book.size(), std::size_t(3));
        QCOMPARE(book[0].made, QDate(2026, 12, 7));
        QVERIFY(book[0].progress.due.isValid());
        // The next due day is the first mistake's due day.
        QCOMPARE(record.nextDue(pupil).result().value_or(QDate()), book[0].progress.due);
        const std::vector<Profile> profiles = record.profiles().result().value_or(std::vector<Profile>{});
        QVERIFY(std::any_of(profiles.begin(), profiles.end(), [](const Profile& each) { return each.name == u"小明"; }));
        QVERIFY(record.clear(pupil, RecordContents::pagesAndMistakes).result());
        QVERIFY(pagesOf(record, pupil).empty());
    }

    // A page sent again after its answer was lost is stored once; a page of a
    // profile that is gone brings the profile back, and new profiles never take its number.
    void aPageOfOneTokenIsStoredOnce()
    {
        QSqlDatabase database = addServerConnection(*serverAddress(cluster->ownerAddress()), QStringLiteral("twice"));
        {
            QVERIFY(openServer(database) == FileFault::none);
            // Profile 9000 was never added. Storing its page and reading it back shows the page is
            // kept and the profile is brought back.
            const PracticeEntry lost = page(7, 9000);
            storePage(database, lost, QStringLiteral("token-7"));
            // The same token a second time must not store another page or another set of
            // questions.
            storePage(database, lost, QStringLiteral("token-7"));
            QCOMPARE(readPages(database, 9000, 10).size(), std::size_t(1));
            QSqlQuery count = runSql(database, QStringLiteral("SELECT COUNT(*) FROM questions q JOIN pages p ON p.id = q.page"
                                                              " WHERE p.token = 'token-7'"));
            QVERIFY(count.next());
            // Two questions belong to the single page with this token, not four.
            QCOMPARE(count.value(0).toInt(), 2);
            // A new profile takes a number above 9000, so it cannot take over the restored
            // profile's pages.
            QVERIFY(insertProfile(database, QStringLiteral("新来的"), QStringLiteral("一年级上")) > 9000);
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("twice"));
    }

    // The layout is made once and then only checked; a newer one is left alone.
    void setupIsIdempotentAndANewerRecordIsLeftAlone()
    {
        QSqlDatabase database = addServerConnection(*serverAddress(cluster->ownerAddress()), QStringLiteral("setup"));
        {
            QVERIFY(openServer(database) == FileFault::none);
            // A second bringing-up leaves the version at serverRecordVersion, with nothing made
            // twice.
            bringServerUpToDate(database);
            QCOMPARE(serverVersion(database), serverRecordVersion);
            // Raising the stored version makes the server look newer than this program.
            runSql(database, QStringLiteral("UPDATE record_version SET version = version + 1"));
            QVERIFY(openServer(database) == FileFault::newer);
            {
                PracticeRecord record(cluster->ownerAddress());
                record.add(page(1, 1));
                // The record refuses to write into the newer layout, and its problem says so with
                // 新版本.
                QVERIFY(!record.flush());
                QVERIFY2(record.status().problem.contains(QStringLiteral("新版本")), qPrintable(record.status().problem));
            }
            // Put back so that later slots find the layout at this version again.
            runSql(database, QStringLiteral("UPDATE record_version SET version = version - 1"));
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("setup"));
    }

    // No server, no loss: pages wait on this computer while the server is
    // away, the window is told in a line, and they go up once when it answers.
    void pagesWaitWhileTheServerIsAway()
    {
        PracticeRecord record(cluster->ownerAddress());
        const int pupil = record.addProfile(QStringLiteral("小红"), QStringLiteral("一年级上")).result();
        QVERIFY(pupil > 0);
        // Stopped after the profile is made, so only the pages have to wait.
        QVERIFY(cluster->stop());
        for (int number = 1; number <= 4; ++number)
            record.add(page(number, pupil));
        QVERIFY(!record.flush());
        const RecordStatus away = record.status();
        QCOMPARE(away.waiting, 4);
        QCOMPARE(away.unkept, 0); // in a spill file: a crash now loses nothing
        QVERIFY2(away.problem.contains(QStringLiteral("连不上学校的服务器")), qPrintable(away.problem));
        // The line shown to the window leaves out the owner's password.
        QVERIFY2(!away.problem.contains(PostgresCluster::ownerPassword()), qPrintable(away.problem));
        // Reads fail rather than answer from the waiting pages.
        QVERIFY(!record.pages(pupil).result().has_value());
        QVERIFY(cluster->start());
        // After the restart, one flush sends all four pages and none are left waiting.
        QVERIFY(record.flush());
        QCOMPARE(record.status().waiting, 0);
        QCOMPARE(pagesOf(record, pupil).size(), std::size_t(4));
    }

    // An address that names no server is never opened: the page waits on this computer.
    void anAddressWithoutAServerKeepsThePageWaiting()
    {
        // The address has no host, so serverAddress rejects it (see the "no host" row). The page
        // still waits locally instead of being lost.
        PracticeRecord record(QStringLiteral("postgresql:///nothing"));
        record.add(page(1, 1));
        QVERIFY(!record.flush());
        QCOMPARE(record.status().waiting, 1);
        QCOMPARE(record.status().unkept, 0);
        // The local place follows XDG_DATA_HOME as set in initTestCase.
        QVERIFY(localPlaceOf(QStringLiteral("postgresql:///nothing")).startsWith(dataHome.path()));
    }

    // A server of version 1 that holds pages: the owner's program brings it up
    // to this version once, and its answers stay, without types or seconds of their own.
    void migratesAServerOfVersion1()
    {
        const QString old = QStringLiteral("school_v1");
        // Made as the owner from the postgres database, since the new database does not exist yet.
        QVERIFY(cluster->psql(QStringLiteral("CREATE DATABASE %1").arg(old), PostgresCluster::owner(), {},
                              QStringLiteral("postgres")));
        QFile script(sourceDir() + QStringLiteral("/src/record/server/version_1.sql"));
        QVERIFY(script.open(QIODevice::ReadOnly));
        // The version 1 layout from its own script, plus one profile and one page with one right
        // question, inserted in the same psql call.
        QVERIFY(cluster->psql(
            QString::fromUtf8(script.readAll())
                + QStringLiteral("INSERT INTO record_version VALUES (1);"
                                 " INSERT INTO profiles (id, name, grade) VALUES (1, '小朋友', '二年级上');"
                                 " INSERT INTO pages (id, submitted, tab, exercise, answered_right, questions, seconds, profile)"
                                 " VALUES (1, '2026-12-01T08:00:00', 1, '20以内加法', 1, 1, 12, 1);"
                                 " INSERT INTO questions (page, slot, text, answer, key, answered_right, cause, value)"
                                 " VALUES (1, 0, '8 + 5 =', '13', '13', 1, '', '{}');"),
            PostgresCluster::owner(), {}, old));
        PracticeRecord record(QStringLiteral("postgresql://%1:%2@127.0.0.1:%3/%4")
                                  .arg(PostgresCluster::owner(), PostgresCluster::ownerPassword())
                                  .arg(cluster->serverPort())
                                  .arg(old));
        // Opening the old server as its owner and reading its answers leaves the page's 12 seconds
        // and its right question as they were.
        const std::vector<PracticeEntry> answers = record.answers().result().value_or(std::vector<PracticeEntry>{});
        QCOMPARE(answers.size(), std::size_t(1));
        QCOMPARE(answers[0].seconds, 12);
        QCOMPARE(answers[0].questions.size(), std::size_t(1));
        QCOMPARE(answers[0].questions[0].right, true);
        QCOMPARE(answers[0].questions[0].exerciseType, QString());
        // A question stored under version 1 has no type of its own and reads back -1.0 seconds.
        QCOMPARE(answers[0].questions[0].seconds, -1.0);
        QCOMPARE(record.profiles().result().value_or(std::vector<Profile>{}).at(0).challenge, 1);
        // The stored version is now this program's version.
        QCOMPARE(cluster->psql(QStringLiteral("SELECT version FROM record_version"), PostgresCluster::owner(), {}, old)
                     .value_or(QString()),
                 QString::number(serverRecordVersion));
    }

    void aReportReadsTheServerWithoutWriting()
    {
        const RecordReader reader(cluster->ownerAddress(), {});
        QCOMPARE(reader.outcome(), RecordReader::Outcome::read);
        QSqlDatabase database = reader.database();
        // The reader's connection turns a delete into an SqlFailure exception, so a report cannot
        // change the record.
        QVERIFY_THROWS_EXCEPTION(SqlFailure, runSql(database, QStringLiteral("DELETE FROM pages")));
        // Nothing listens on port 1, so the reader ends unreadable and its reason names the
        // school's server.
        const RecordReader nowhere(QStringLiteral("postgresql://127.0.0.1:1/school"), {});
        QCOMPARE(nowhere.outcome(), RecordReader::Outcome::unreadable);
        QVERIFY2(nowhere.why().contains(QStringLiteral("连不上学校的服务器")), qPrintable(nowhere.why()));
    }

    void readsAddresses_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("shown");
        QTest::newRow("host, port and database") << "postgresql://10.0.0.5:5433/school" << true << "postgresql://10.0.0.5:5433/school";
        // The shown form drops the password and fills in the default port 5432.
        QTest::newRow("the password is never shown") << "postgresql://t:geheim@db/school" << true << "postgresql://t@db:5432/school";
        // An address without a database, without a host, or with a file path gives no
        // ServerAddress at all.
        QTest::newRow("no database") << "postgresql://db" << false << "";
        QTest::newRow("no host") << "postgresql:///school" << false << "";
        QTest::newRow("a file is no address") << "/home/a/record.db" << false << "";
    }
    void readsAddresses()
    {
        QFETCH(QString, place);
        QFETCH(bool, valid);
        QFETCH(QString, shown);
        const std::optional<ServerAddress> address = serverAddress(place);
        QCOMPARE(address.has_value(), valid);
        if (valid)
            QCOMPARE(address->shown(), shown);
    }

private:
    QTemporaryDir dataHome;
    std::unique_ptr<PostgresCluster> cluster;
};

QTEST_GUILESS_MAIN(ServerRecordTest)
#include "test_server_record.moc"
