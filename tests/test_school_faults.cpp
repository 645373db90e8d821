// No server, no loss: pupils mark pages in tallowby-driver processes against
// a PostgreSQL cluster of the test's own while it stops and starts again, and
// a driver is killed while pages wait; every page marked arrives once.

#include "driver_support.h"
#include "postgres_cluster.h"
#include "school_server.h"
#include "server_record.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString className = QStringLiteral("四年级1班");

} // namespace

class SchoolFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        START_POSTGRES_CLUSTER(cluster);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path()); // where the drivers' pages wait
        QSqlDatabase owner = addServerConnection(*serverAddress(cluster->ownerAddress()), QStringLiteral("owner"));
        QVERIFY(openServer(owner) == FileFault::none);
        std::vector<PupilRow> list;
        for (int number = 1; number <= pupils; ++number)
            list.push_back({number, QStringLiteral("学生%1").arg(number), QString::number(number)});
        const ClassAdded added = addClass(owner, className, list, QDate(2026, 12, 8));
        owner.close();
        owner = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("owner"));
        for (const LoginCard& card : added.cards)
            records.append(recordOf(card));
        QCOMPARE(records.size(), pupils);
    }

    void cleanupTestCase() { cluster.reset(); }

    // The server stops while every pupil marks pages and starts again: each
    // page is stored once, and the drivers are told while pages wait.
    void everyPageArrivesOnceAcrossARestart()
    {
        std::vector<std::unique_ptr<LiveDriver>> drivers;
        for (const QString& record : records) {
            drivers.push_back(std::make_unique<LiveDriver>(QStringList{QStringLiteral("--record"), record}, environment));
            drivers.back()->send(QStringList{command("profile", nameOf(int(drivers.size())))} + markPages(3)
                                 + QStringList{command("mistakes")});
        }
        for (auto& driver : drivers)
            QVERIFY(!driver->answer().contains(QStringLiteral("waiting")));
        QVERIFY(cluster->stop());
        for (auto& driver : drivers)
            driver->send(markPages(3) + QStringList{command("mistakes")});
        for (auto& driver : drivers) {
            const QJsonObject told = driver->answer();
            QCOMPARE(told[u"waiting"].toInt(), 3);
        }
        QVERIFY(cluster->start());
        for (auto& driver : drivers)
            driver->send(markPages(2));
        for (auto& driver : drivers) {
            const QString errors = driver->finish(); // the lines marked while the server was away tell so
            QVERIFY2(errors.contains(QStringLiteral("连不上学校的服务器")) && !errors.contains(QStringLiteral("at the end")),
                     qPrintable(errors));
        }
        for (int pupil = 1; pupil <= pupils; ++pupil)
            QCOMPARE(storedPages(pupil), QStringLiteral("8 8")); // pages, and tokens: none twice
    }

    // A driver killed while its pages wait for the server loses none: the
    // next program on this computer sends them when the server answers.
    void aKilledDriverLosesNothingMarked()
    {
        const QString record = records.front();
        const QString before = storedPages(1);
        QVERIFY(cluster->stop());
        {
            LiveDriver driver(QStringList{QStringLiteral("--record"), record}, environment);
            driver.send(QStringList{command("profile", nameOf(1))} + markPages(4) + QStringList{command("mistakes")});
            QCOMPARE(driver.answer()[u"waiting"].toInt(), 4);
            driver.kill();
        }
        QVERIFY(cluster->start());
        const Run next = drive({command("mistakes")}, {QStringLiteral("--record"), record}, environment);
        QCOMPARE(next.errors, QString());
        const int count = before.section(u' ', 0, 0).toInt() + 4;
        QCOMPARE(storedPages(1), QStringLiteral("%1 %1").arg(count));
    }

    // A driver killed while the server takes its page (held up by a lock on
    // the pages) loses nothing: the page waits in the spill file, and the
    // next program sends it, stored once.
    void aKillWhileAPageGoesUpLosesNothing()
    {
        const QString record = records[1];
        const QString before = storedPages(2);
        QProcess holder; // the owner holds the pages for a few seconds
        holder.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"), cluster->socketFolder(),
                                              QStringLiteral("-p"), QString::number(cluster->serverPort()), QStringLiteral("-U"),
                                              PostgresCluster::owner(), QStringLiteral("-d"), PostgresCluster::database(),
                                              QStringLiteral("-c"),
                                              QStringLiteral("BEGIN; LOCK TABLE pages IN EXCLUSIVE MODE; SELECT pg_sleep(4); COMMIT;")});
        QVERIFY(QTest::qWaitFor([&] { return locksOnPages(QStringLiteral("mode = 'ExclusiveLock' AND granted")) == u"1"; }, 10000));
        {
            LiveDriver driver(QStringList{QStringLiteral("--record"), record}, environment);
            driver.send(QStringList{command("profile", nameOf(2))} + markPages(1));
            QVERIFY(QTest::qWaitFor([&] { return locksOnPages(QStringLiteral("NOT granted")) == u"1"; }, 10000));
            driver.kill();
        }
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(storedPages(2), before);
        const Run next = drive({command("mistakes")}, {QStringLiteral("--record"), record}, environment);
        QCOMPARE(next.errors, QString());
        const int count = before.section(u' ', 0, 0).toInt() + 1;
        QCOMPARE(storedPages(2), QStringLiteral("%1 %1").arg(count));
    }

private:
    // How many locks on the pages table meet the condition.
    QString locksOnPages(const QString& condition) const
    {
        return cluster->psql(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE relation = 'pages'::regclass AND ") + condition)
            .value_or(QString());
    }

    static QString nameOf(int number) { return QStringLiteral("学生%1").arg(number); }

    QString recordOf(const LoginCard& card) const
    {
        ServerAddress gate = *serverAddress(cluster->address());
        gate.user = gateLogin;
        gate.password = gatePassword;
        PupilLogin login;
        {
            QSqlDatabase database = addServerConnection(gate, QStringLiteral("gate"));
            if (database.open())
                login = pupilLogin(database, card.className, card.name, card.pin);
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("gate"));
        return serverAddress(cluster->address())->withLogin(login.login, login.password);
    }

    // "pages tokens" of a pupil, as the owner counts them.
    QString storedPages(int pupil) const
    {
        return cluster
            ->psql(QStringLiteral("SELECT COUNT(*) || ' ' || COUNT(DISTINCT token) FROM pages p JOIN profiles f ON f.id = p.profile"
                                  " WHERE f.name = '%1'")
                       .arg(nameOf(pupil)))
            .value_or(QString());
    }

    static constexpr int pupils = 4;
    QTemporaryDir dataHome;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::unique_ptr<PostgresCluster> cluster;
    QStringList records;
};

QTEST_GUILESS_MAIN(SchoolFaultsTest)
#include "test_school_faults.moc"
