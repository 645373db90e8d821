// A school's classes on the record's server: class lists, pupils' PINs and
// logins, and PostgreSQL's row-level security, which keeps each pupil to
// their own rows and each teacher to their class, whatever the program does.

#include "postgres_cluster.h"
#include "practice_record.h"
#include "school_server.h"
#include "server_record.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString hostileName = QStringLiteral("'); DROP TABLE pages; --");

// Builds one page for the given profile, submitted at 9:00 on a fixed day. Its fields run in the
// same order as the pages insert further down: tab 1, one answer right, one question, 20 seconds.
// Its single question is wrong: the answer is "12" where the key is "13", and it carries a cause
// and a JSON value. The type argument lets a test put hostile text into the exercise column.
PracticeEntry page(int profile, const QString& type = QStringLiteral("20以内加法"))
{
    return {QDateTime(QDate(2026, 12, 8), QTime(9, 0)), 1, type, 1, 1, 20,
            {{0, QStringLiteral("8 + 5 ="), QStringLiteral("12"), QStringLiteral("13"), false, QStringLiteral("忘了进位"), QStringLiteral("{\"a\":8}")}},
            profile};
}

// A connection of the test's own, closed and removed with it.
class Connection {
public:
    // Registers and opens the connection straight away. The local QSqlDatabase copy ends with the
    // constructor, so the open connection stays in Qt's registry under name until the destructor
    // removes it.
    Connection(const QString& address, const QString& name) : name(name)
    {
        QSqlDatabase database = addServerConnection(*serverAddress(address), name);
        database.open();
    }
    // Qt warns when a name is removed while a QSqlDatabase copy of it still lives. In every use
    // here the caller's copy is declared after the Connection, so that copy is destroyed first.
    ~Connection() { QSqlDatabase::removeDatabase(name); }
    // Passing false fetches the registered connection without opening it again, so callers get
    // whatever state the constructor's open left.
    QSqlDatabase database() const { return QSqlDatabase::database(name, false); }

private:
    // The key in Qt's connection registry. Each test gives its own name ("owner", "gate", "login",
    // "other", "other-gate"), so connections that live side by side do not clash.
    QString name;
};

} // namespace

// One cluster, started in initTestCase, serves every slot, and the slots run in declaration order.
// Pages stored by one slot are therefore still there in the next. For example, B's hostile page
// from the program test is the single page that the psql test counts.
class SchoolServerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set before the cluster starts and before any record is opened, so that pages waiting on
        // this computer go under the temporary folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path())); // where pages that wait are kept
        START_POSTGRES_CLUSTER(cluster);
        Connection owner(cluster->ownerAddress(), QStringLiteral("owner"));
        QSqlDatabase database = owner.database();
        // openServer has to lay out or accept the owner's database before any class can be added
        // to it.
        QVERIFY(openServer(database) == FileFault::none);
        const QDate day(2026, 12, 8);
        // The third pupil carries the hostile name and is ownClass.cards[2]. The fourth, 小锁, is
        // the one the gate test locks out, so the other tests use only cards 0 and 1.
        ownClass = addClass(database, QStringLiteral("三年级2班"),
                            {{2, QStringLiteral("小明"), QStringLiteral("01")},
                             {3, QStringLiteral("小红"), QStringLiteral("02")},
                             {4, hostileName, QStringLiteral("03")},
                             {5, QStringLiteral("小锁"), QStringLiteral("04")}},
                            day);
        // A second class with one pupil. The teacher test uses it to show that one class's teacher
        // cannot see it and cannot reuse another teacher's password.
        otherClass = addClass(database, QStringLiteral("三年级3班"), {{2, QStringLiteral("小刚"), QStringLiteral("01")}}, day);
        QCOMPARE(ownClass.cards.size(), std::size_t(4));
        QVERIFY(!ownClass.teacherPassword.isEmpty());
        // Closed while the Connection still holds the name, so removing it at the end of the scope
        // finds no open handle.
        database.close();
    }

    void cleanupTestCase() { cluster.reset(); }

    void readsAClassList_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("refusals");
        // The first line is a heading: with the byte order mark stripped it reads 姓名,学号 and is not
        // taken as a pupil. CRLF line ends leave no stray carriage return in the names.
        QTest::newRow("heading, byte order mark, CRLF") << QByteArray("\xEF\xBB\xBF姓名,学号\r\n小明,01\r\n小红,02\r\n")
                                                      << QStringList{"小明", "小红"} << QStringList{};
        // A blank line is skipped. A quoted field keeps its comma, so 王,一 is one name and not
        // three columns.
        QTest::newRow("no heading, a blank line, quoted comma") << QByteArray("小明,01\n\n\"王,一\",02\n")
                                                                << QStringList{"小明", "王,一"} << QStringList{};
        QTest::newRow("bad rows are refused with their line numbers")
            << QByteArray("姓名,学号\n小明\n,02\n小红,\n小明,01\n小明,05\n甲,1,2\n")
            << QStringList{"小明"}
            << QStringList{"第 2 行：要两栏：姓名,学号", "第 3 行：没有姓名", "第 4 行：没有学号",
                           "第 6 行：小明 在名单里出现了两次", "第 7 行：要两栏：姓名,学号"};
        // The hostile text takes the name column and 09 the number column. It is read as a name
        // like any other.
        QTest::newRow("a name of SQL is a name") << QByteArray("'); DROP TABLE pages; --,09\n") << QStringList{hostileName}
                                                 << QStringList{};
    }
    // Compares the accepted names in order and the refusal texts in full, so both the order and
    // the wording of each message are fixed by these rows.
    void readsAClassList()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, names);
        QFETCH(QStringList, refusals);
        const PupilList list = readPupilList(csv);
        QStringList read;
        for (const PupilRow& pupil : list.pupils)
            read.append(pupil.name);
        QCOMPARE(read, names);
        QCOMPARE(list.refusals, refusals);
    }

    void aClassTellsItsHalfYear_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("grade");
        // A December date falls in the first half-year (上), and a March date in the second (下).
        // The grade is taken from the class name.
        QTest::newRow("autumn") << "三年级2班" << QDate(2026, 12, 8) << "三年级上";
        QTest::newRow("spring") << "六年级1班" << QDate(2027, 3, 1) << "六年级下";
        // When the class name holds no grade, the answer falls back to 一年级, with the half-year
        // still taken from the date.
        QTest::newRow("no grade in the name") << "兴趣小组" << QDate(2026, 12, 8) << "一年级上";
    }
    void aClassTellsItsHalfYear()
    {
        QFETCH(QString, className);
        QFETCH(QDate, day);
        QFETCH(QString, grade);
        QCOMPARE(gradeOfClass(className, day), grade);
    }

    // Names stay text: the hostile one is a pupil, and the tables are all there.
    void theGateListsNamesAndChecksPins()
    {
        Connection gate(gateAddress(), QStringLiteral("gate"));
        QSqlDatabase database = gate.database();
        // The gate lists the class's names in the order the class was added, the hostile name
        // among them as plain text.
        QCOMPARE(classPupils(database, QStringLiteral("三年级2班")),
                 (QStringList{QStringLiteral("小明"), QStringLiteral("小红"), hostileName, QStringLiteral("小锁")}));
        const LoginCard hostile = ownClass.cards[2];
        QCOMPARE(pupilLogin(database, hostile.className, hostile.name, hostile.pin).outcome, PupilLogin::Outcome::ok);
        QCOMPARE(pupilLogin(database, QStringLiteral("三年级2班"), QStringLiteral("没这人"), QStringLiteral("1234")).outcome,
                 PupilLogin::Outcome::unknown);
        // As the owner, the pages table still answers and holds no rows. The hostile name passed
        // through the class list and the login without running as SQL.
        QCOMPARE(cluster->psql(QStringLiteral("SELECT COUNT(*) FROM pages")).value_or(QString()), QStringLiteral("0"));

        const LoginCard locked = ownClass.cards[3];
        // Picks a PIN that differs from the real one whatever the real one is. If the card's PIN
        // were 0000, a wrong guess of 0000 would log in.
        const QString wrong = locked.pin == u"0000" ? QStringLiteral("0001") : QStringLiteral("0000");
        // The first four wrong PINs each answer wrongPin. The fifth answers lockedOut, and so does
        // every attempt after it.
        for (int attempt = 1; attempt <= 4; ++attempt)
            QCOMPARE(pupilLogin(database, locked.className, locked.name, wrong).outcome, PupilLogin::Outcome::wrongPin);
        QCOMPARE(pupilLogin(database, locked.className, locked.name, wrong).outcome, PupilLogin::Outcome::lockedOut);
        // Locked out: the right PIN does not open it either, so 10 000 PINs cannot be tried.
        QCOMPARE(pupilLogin(database, locked.className, locked.name, locked.pin).outcome, PupilLogin::Outcome::lockedOut);
        // The gate itself reads no row of the record.
        QVERIFY(!cluster->psql(QStringLiteral("SELECT COUNT(*) FROM pages"), gateLogin, gatePassword));
        // The gate login can call the login functions but is refused both the pages and the stored
        // PINs when it queries them directly.
        QVERIFY(!cluster->psql(QStringLiteral("SELECT COUNT(*) FROM pupil_pins"), gateLogin, gatePassword));
    }

    // Through the program: a pupil's record is the pupil's alone.
    void aPupilKeepsToTheirOwnRowsThroughTheProgram()
    {
        const PupilLogin a = login(ownClass.cards[0]);
        const PupilLogin b = login(ownClass.cards[1]);
        QVERIFY(a.outcome == PupilLogin::Outcome::ok && b.outcome == PupilLogin::Outcome::ok);
        int aId = 0;
        int bId = 0;
        {
            // B writes in its own scope, and the exercise text is the hostile name. Further down,
            // the owner reads that text back byte for byte.
            PracticeRecord record(recordOf(b));
            // B's login sees only its own profile, so the one row found is B's and gives bId.
            const std::vector<Profile> own = record.profiles().result().value_or(std::vector<Profile>{});
            QCOMPARE(own.size(), std::size_t(1));
            bId = own[0].id;
            record.add(page(bId, hostileName)); // an input of SQL is stored as text
            QVERIFY(record.flush());
        }
        PracticeRecord record(recordOf(a));
        const std::vector<Profile> own = record.profiles().result().value_or(std::vector<Profile>{});
        QCOMPARE(own.size(), std::size_t(1));
        QCOMPARE(own[0].name, QStringLiteral("小明"));
        QCOMPARE(own[0].grade, QStringLiteral("三年级上"));
        aId = own[0].id;
        record.add(page(aId));
        QVERIFY(record.flush());
        QCOMPARE(record.pages(aId).result().value_or(std::vector<PracticeEntry>{}).size(), std::size_t(1));
        // The fallback holds one element, so a failed read (no value) fails the check. Only a read
        // that succeeds and finds no rows of B's passes.
        QVERIFY(record.pages(bId).result().value_or(std::vector<PracticeEntry>{{}}).empty());
        MistakeFilter theirs;
        theirs.profile = bId;
        QVERIFY(record.mistakes(theirs).result().value_or(std::vector<Mistake>{{}}).empty());
        // A pupil's login cannot add a profile; addProfile answers 0 instead of an id.
        QCOMPARE(record.addProfile(QStringLiteral("冒名"), QStringLiteral("三年级上")).result(), 0);
        // A page that names B is stored as A's: A's login writes no row of B's.
        record.add(page(bId));
        QVERIFY(record.flush());
        // A now has two pages: the first, and the one that named B's profile but was stored under
        // A.
        QCOMPARE(record.pages(aId).result().value_or(std::vector<PracticeEntry>{}).size(), std::size_t(2));
        QCOMPARE(cluster->psql(QStringLiteral("SELECT exercise FROM pages WHERE profile = %1").arg(bId)).value_or(QString()),
                 hostileName);
        // B still has exactly the one page it wrote itself.
        QCOMPARE(cluster->psql(QStringLiteral("SELECT COUNT(*) FROM pages WHERE profile = %1").arg(bId)).value_or(QString()),
                 QStringLiteral("1"));
    }

    // Through psql with a pupil's own login: the server, not the program, keeps the rows apart.
    void aPupilKeepsToTheirOwnRowsThroughPsql()
    {
        const PupilLogin a = login(ownClass.cards[0]);
        const PupilLogin b = login(ownClass.cards[1]);
        // Read as the owner, who sees every profile, to get B's id for A's queries.
        const QString bId = cluster->psql(QStringLiteral("SELECT id FROM profiles WHERE role_name = '%1'").arg(b.login)).value_or(QString());
        QVERIFY(!bId.isEmpty());
        const auto asA = [&](const QString& sql) { return cluster->psql(sql, a.login, a.password); };
        // A sees none of B's pages, though the owner counts one on the last line.
        QCOMPARE(asA(QStringLiteral("SELECT COUNT(*) FROM pages WHERE profile = %1").arg(bId)).value_or(QString()), QStringLiteral("0"));
        QCOMPARE(asA(QStringLiteral("SELECT COUNT(*) FROM profiles")).value_or(QString()), QStringLiteral("1"));
        // The fallback "refused" tells a failed statement from one that runs and prints nothing.
        // This update runs, but row-level security hides B's rows from it, so it changes none; the
        // owner's count below confirms this.
        QCOMPARE(asA(QStringLiteral("UPDATE pages SET seconds = 0 WHERE profile = %1").arg(bId)).value_or(QStringLiteral("refused")), QString());
        QCOMPARE(asA(QStringLiteral("DELETE FROM mistakes WHERE profile = %1").arg(bId)).value_or(QStringLiteral("refused")), QString());
        // An insert that names B's profile is refused outright rather than filtered, unlike the
        // update and the delete above.
        QVERIFY(!asA(QStringLiteral("INSERT INTO pages (submitted, tab, exercise, answered_right, questions, seconds, profile)"
                                    " VALUES ('2026-12-08T09:00:00', 1, 'x', 1, 1, 1, %1)").arg(bId)));
        QVERIFY(!asA(QStringLiteral("SELECT COUNT(*) FROM pupil_pins")));
        QVERIFY(!asA(QStringLiteral("SELECT * FROM pupil_login('三年级2班', '小红', '0000')")));
        QVERIFY(!asA(QStringLiteral("SELECT pupil_password('%1')").arg(b.login)));
        QVERIFY(!asA(QStringLiteral("UPDATE profiles SET role_name = '%1'").arg(a.login)));
        // A's login name with a PIN-like password is refused, so only the generated password opens
        // the login.
        QVERIFY(!cluster->psql(QStringLiteral("SELECT 1"), a.login, QStringLiteral("1234")));
        // Checked as the owner after every attempt above: B's single page is still there.
        QCOMPARE(cluster->psql(QStringLiteral("SELECT COUNT(*) FROM pages WHERE profile = %1").arg(bId)).value_or(QString()), QStringLiteral("1"));
    }

    // 智能练习 on the server: a pupil's pages keep each question's own type
    // and seconds, the pupil reads their own answers alone, and changes their
    // own level of challenge and nothing else of any profile.
    void aPupilChoosesTheirOwnChallengeOnly()
    {
        const PupilLogin a = login(ownClass.cards[0]);
        const PupilLogin b = login(ownClass.cards[1]);
        QVERIFY(a.outcome == PupilLogin::Outcome::ok && b.outcome == PupilLogin::Outcome::ok);
        const auto idOf = [&](const PupilLogin& pupil) {
            return cluster->psql(QStringLiteral("SELECT id FROM profiles WHERE role_name = '%1'").arg(pupil.login))
                .value_or(QString());
        };
        const QString aId = idOf(a), bId = idOf(b);
        {
            PracticeRecord theirs(recordOf(b));
            theirs.add(page(bId.toInt()));
            QVERIFY(theirs.flush());
        }
        PracticeRecord record(recordOf(a));
        // The page's type differs from its question's type. Reading it back shows the question
        // keeps its own type and its 6.5 seconds, rather than taking the page's.
        PracticeEntry round = page(aId.toInt(), QStringLiteral("两位数加两位数-较难"));
        round.questions[0].exerciseType = QStringLiteral("20以内加法");
        round.questions[0].seconds = 6.5;
        record.add(round);
        QVERIFY(record.flush());
        const std::vector<PracticeEntry> answers = record.answers().result().value_or(std::vector<PracticeEntry>{});
        QVERIFY(!answers.empty());
        // Every answer returned belongs to A, B's page among them excluded.
        for (const PracticeEntry& answered : answers)
            QCOMPARE(answered.profile, aId.toInt());
        QCOMPARE(answers.back().questions.at(0).exerciseType, QStringLiteral("20以内加法"));
        QCOMPARE(answers.back().questions.at(0).seconds, 6.5);

        QVERIFY(record.setChallenge(aId.toInt(), 2).result());
        QCOMPARE(record.profiles().result().value_or(std::vector<Profile>{}).at(0).challenge, 2);
        // Setting B's challenge through A's record fails. Further down, the owner still sees B's
        // value as 1.
        QVERIFY(!record.setChallenge(bId.toInt(), 0).result());
        const auto asA = [&](const QString& sql) { return cluster->psql(sql, a.login, a.password); };
        QVERIFY(!asA(QStringLiteral("UPDATE profiles SET name = '冒名' WHERE id = %1").arg(aId)));
        // Through psql, A may not set a challenge of 5, although 2 was accepted through the
        // program above.
        QVERIFY(!asA(QStringLiteral("UPDATE profiles SET challenge = 5 WHERE id = %1").arg(aId)));
        // As with the pupil update above, this statement runs, finds none of B's rows and prints
        // nothing. B's challenge stays 1, as the owner's read confirms.
        QCOMPARE(asA(QStringLiteral("UPDATE profiles SET challenge = 0 WHERE id = %1").arg(bId)).value_or(QStringLiteral("refused")),
                 QString());
        // A teacher's login cannot change any pupil's challenge.
        QVERIFY(!cluster->psql(QStringLiteral("UPDATE profiles SET challenge = 0"), ownClass.teacherLogin,
                               ownClass.teacherPassword));
        QCOMPARE(cluster->psql(QStringLiteral("SELECT challenge FROM profiles WHERE id = %1").arg(bId)).value_or(QString()),
                 QStringLiteral("1"));
        QCOMPARE(cluster->psql(QStringLiteral("SELECT name FROM profiles WHERE id = %1").arg(aId)).value_or(QString()),
                 QStringLiteral("小明"));
    }

    // A class's teacher reads the class and writes nothing; another class stays closed to them.
    void aTeacherReadsTheirClassOnly()
    {
        const auto asTeacher = [&](const QString& sql) {
            return cluster->psql(sql, ownClass.teacherLogin, ownClass.teacherPassword);
        };
        // The teacher sees exactly their four pupils, ordered by number, which is the order the
        // class was added in.
        QCOMPARE(asTeacher(QStringLiteral("SELECT string_agg(name, ',' ORDER BY number) FROM profiles")).value_or(QString()),
                 QStringLiteral("小明,小红,") + hostileName + QStringLiteral(",小锁"));
        // The other class's pupil 小刚 has no pages visible to this teacher.
        QCOMPARE(asTeacher(QStringLiteral("SELECT COUNT(*) FROM pages p JOIN profiles f ON f.id = p.profile"
                                          " WHERE f.name = '小刚'")).value_or(QString()), QStringLiteral("0"));
        // The subquery must find exactly one class for the comparison to run. A count of 0 means
        // every profile the teacher sees belongs to that one class.
        QCOMPARE(asTeacher(QStringLiteral("SELECT COUNT(*) FROM profiles WHERE class_id <> (SELECT id FROM classes)"))
                     .value_or(QString()), QStringLiteral("0"));
        QVERIFY(!asTeacher(QStringLiteral("DELETE FROM pages")));
        QCOMPARE(otherClass.cards.size(), std::size_t(1));
        // The other class's teacher login does not accept this class's teacher password, so each
        // class has its own.
        QVERIFY(!cluster->psql(QStringLiteral("SELECT 1"), otherClass.teacherLogin, ownClass.teacherPassword));
    }

    // Login roles are the cluster's: a second school's database on the same
    // server makes logins of its own, which read nothing of the first school.
    void twoSchoolsOnOneServerShareNoLogin()
    {
        // Made in the same cluster, so both schools' databases share one set of login roles.
        QVERIFY(cluster->psql(QStringLiteral("CREATE DATABASE other_school")));
        ServerAddress otherSchool = *serverAddress(cluster->ownerAddress());
        otherSchool.database = QStringLiteral("other_school");
        // The owner's address with only the database swapped, giving the second school an owner
        // connection of its own.
        const QString other = otherSchool.withLogin(otherSchool.user, otherSchool.password);
        ClassAdded added;
        {
            Connection owner(other, QStringLiteral("other"));
            QSqlDatabase database = owner.database();
            QVERIFY(openServer(database) == FileFault::none);
            // The same class name and pupil name as the first school, so only the database keeps
            // the two logins apart.
            added = addClass(database, QStringLiteral("三年级2班"), {{2, QStringLiteral("小明"), QStringLiteral("01")}}, QDate(2026, 12, 8));
            database.close();
        }
        const PupilLogin here = login(ownClass.cards[0]);
        PupilLogin there;
        {
            Connection gate(serverAddress(other)->withLogin(gateLogin, gatePassword), QStringLiteral("other-gate"));
            QSqlDatabase database = gate.database();
            there = pupilLogin(database, QStringLiteral("三年级2班"), QStringLiteral("小明"), added.cards[0].pin);
            database.close();
        }
        QCOMPARE(there.outcome, PupilLogin::Outcome::ok);
        // The two 小明 get different login roles, although they have the same class and name.
        QVERIFY(there.login != here.login);
        // psql without a database argument runs in the first school's database, and a failure
        // would give the empty fallback instead of "0". So these zeros show that the second
        // school's pupil connects there and reads none of its rows.
        QCOMPARE(cluster->psql(QStringLiteral("SELECT COUNT(*) FROM profiles"), there.login, there.password).value_or(QString()),
                 QStringLiteral("0"));
        QCOMPARE(cluster->psql(QStringLiteral("SELECT COUNT(*) FROM pages"), there.login, there.password).value_or(QString()),
                 QStringLiteral("0"));
    }

private:
    QString gateAddress() const { return serverAddress(cluster->address())->withLogin(gateLogin, gatePassword); }

    // Opens a fresh gate connection for each call. The outcome is read before the connection's
    // copy and name are released.
    PupilLogin login(const LoginCard& card) const
    {
        Connection gate(gateAddress(), QStringLiteral("login"));
        QSqlDatabase database = gate.database();
        return pupilLogin(database, card.className, card.name, card.pin);
    }

    // The record's address is the cluster's address with the pupil's generated login and password
    // put in.
    QString recordOf(const PupilLogin& pupil) const
    {
        return serverAddress(cluster->address())->withLogin(pupil.login, pupil.password);
    }

    // Declared before cluster, so it is destroyed after the cluster has stopped.
    QTemporaryDir dataHome;
    std::unique_ptr<PostgresCluster> cluster;
    // Filled in by initTestCase and read by later slots for cards, teacher login and teacher
    // password.
    ClassAdded ownClass;
    ClassAdded otherClass;
};

QTEST_GUILESS_MAIN(SchoolServerTest)
#include "test_school_server.moc"
