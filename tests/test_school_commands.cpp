// tallowby --school-setup, --class-add and --class-report against a
// PostgreSQL cluster of the test's own: login cards and the class report read
// back with poppler's pdftotext, the report's CSV read as rows, and requests
// the commands refuse.

#include "class_report.h"
#include "postgres_cluster.h"
#include "practice_record.h"
#include "school_server.h"
#include "server_record.h"
#include "test_support.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The PDF's text with its blanks and line breaks taken out; only that of sheet `sheet` when one is given.
QString textOf(const QString& pdf, int sheet = 0)
{
    QStringList arguments{QStringLiteral("-layout"), pdf, QStringLiteral("-")};
    // -f and -l name the same sheet, so only that one sheet is read.
    if (sheet > 0)
        arguments << QStringLiteral("-f") << QString::number(sheet) << QStringLiteral("-l") << QString::number(sheet);
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), arguments);
    tool.waitForFinished();
    // Every blank and line break is stripped, so the expected strings below run table cells
    // together with no spaces; if pdftotext cannot run, the output read is empty and every check
    // on it fails.
    return QString::fromUtf8(tool.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when the file opened and every byte went out.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A page of ten questions of which `right` are right; the wrong ones forgot a carry.
PracticeEntry page(QDate day, int right, int profile)
{
    // Each page takes 120 seconds at five in the afternoon. The wrong questions fill slots right
    // to 9: with right 9, slot 9 asks "12 + 8 =", and the two answers are 10 and 20, the smaller
    // being the sum with the carry dropped.
    PracticeEntry entry{QDateTime(day, QTime(17, 0)), 1, QStringLiteral("20以内进位加法"), right, 10, 120, {}, profile};
    for (int slot = right; slot < 10; ++slot)
        entry.questions.push_back({slot, QStringLiteral("%1 + 8 =").arg(slot + 3), QString::number(slot + 1), QString::number(slot + 11),
                                   false, QStringLiteral("个位相加满十，要向十位进1（别忘了进位）"), QStringLiteral("{\"a\":%1}").arg(slot)});
    return entry;
}

const QDate monday(2026, 12, 7);

} // namespace

class SchoolCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Points the XDG data folder into the test's temporary folder, so data written there stays
        // out of the user's home.
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.path()));
        START_POSTGRES_CLUSTER(cluster);
    }

    // Releases the cluster once every test has run.
    void cleanupTestCase() { cluster.reset(); }

    void setupRunsTwiceAndRefusesAPupil()
    {
        // Setup must succeed on a record it already prepared.
        for (int run = 0; run < 2; ++run) {
            const ProgramRun setup = runProgram({QStringLiteral("--school-setup"), cluster->ownerAddress()});
            QVERIFY2(setup.exitCode == 0, qPrintable(setup.errors));
            QVERIFY(setup.output.contains(QStringLiteral("准备好了")));
            // The owner's password must never be echoed to the output.
            QVERIFY(!setup.output.contains(PostgresCluster::ownerPassword()));
        }
        const ProgramRun gate = runProgram({QStringLiteral("--school-setup"),
                                            serverAddress(cluster->address())->withLogin(gateLogin, gatePassword)});
        QCOMPARE(gate.exitCode, 0); // the record is there; the gate only looks
        const ProgramRun wrong = runProgram({QStringLiteral("--school-setup"),
                                             serverAddress(cluster->address())->withLogin(PostgresCluster::owner(), QStringLiteral("nope"))});
        // A wrong password gives exit code 1 and a message naming the login.
        QCOMPARE(wrong.exitCode, 1);
        QVERIFY2(wrong.errors.contains(QStringLiteral("用户名或密码不对")), qPrintable(wrong.errors));
    }

    // A list with a bad row changes nothing; a good one gives every pupil a card with a PIN.
    void classAddWritesLoginCards()
    {
        const QString list = folder.filePath(QStringLiteral("名单.csv"));
        const QString cards = folder.filePath(QStringLiteral("登录卡.pdf"));
        // Row 3 (the header is row 1) has a number but no name; the whole list is refused with
        // exit 2, no cards are written and no profile is added.
        QVERIFY(write(list, QByteArray("姓名,学号\n小明,01\n,02\n")));
        const ProgramRun refused = classAdd(list, cards);
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.errors.contains(QStringLiteral("第 3 行：没有姓名")), qPrintable(refused.errors));
        QVERIFY(!QFile::exists(cards));
        QCOMPARE(cluster->psql(QStringLiteral("SELECT COUNT(*) FROM profiles")).value_or(QString()), QStringLiteral("0"));

        // A byte-order mark and CRLF line ends; the numbers are zero-padded to two digits, so
        // pupil 1 gets "01".
        QByteArray csv("\xEF\xBB\xBF姓名,学号\r\n");
        for (int number = 1; number <= 12; ++number)
            csv += QStringLiteral("学生%1,%2\r\n").arg(number).arg(number, 2, 10, QChar(u'0')).toUtf8();
        QVERIFY(write(list, csv));
        const ProgramRun added = classAdd(list, cards);
        QVERIFY2(added.exitCode == 0, qPrintable(added.errors));
        // Capture 1 is the teacher's login name and capture 2 its password, taken from what
        // class-add prints.
        const QRegularExpressionMatch teacherLogin =
            QRegularExpression(QStringLiteral("登录名 (\\S+)，密码 (\\S+)（")).match(added.output);
        const QString teacherPassword = teacherLogin.captured(2);
        QVERIFY2(!teacherPassword.isEmpty(), qPrintable(added.output));
        const QString text = textOf(cards);
        for (int number = 1; number <= 12; ++number)
            QVERIFY2(text.contains(QStringLiteral("学生%1").arg(number)), qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("班级：三年级2班")), 12);
        // Neither the teacher's password nor the owner's may appear on the pupils' cards.
        QVERIFY(!text.contains(teacherPassword));
        QVERIFY(!text.contains(PostgresCluster::ownerPassword()));
        // PINs are collected in card order; markPages takes pins[card] as the PIN of 学生card+1, so
        // that order must match the list.
        QRegularExpressionMatchIterator pins = QRegularExpression(QStringLiteral("PIN：(\\d{4})")).globalMatch(text);
        while (pins.hasNext())
            this->pins.append(pins.next().captured(1));
        QCOMPARE(this->pins.size(), 12);
        // Later tests need this address, so they rely on this test having run before them.
        teacher = serverAddress(cluster->address())->withLogin(teacherLogin.captured(1), teacherPassword);
    }

    // Three pupils practise: one well, one badly; the others do not.
    void classReportTellsWhoPractisedAndWhy()
    {
        QVERIFY(!teacher.isEmpty());
        // Pupil 1 scores 9 and 10 on two days, pupil 2 scores 3 and 4 on one day.
        markPages(0, {page(monday, 9, 0), page(monday.addDays(2), 10, 0)});
        markPages(1, {page(monday.addDays(1), 3, 0), page(monday.addDays(1), 4, 0)});
        markPages(2, {page(monday.addDays(-7), 2, 0)}); // the week before counts not
        const QString pdf = folder.filePath(QStringLiteral("班级周报.pdf"));
        const QString csv = folder.filePath(QStringLiteral("班级周报.csv"));
        const ProgramRun report = runProgram({QStringLiteral("--class-report"), QStringLiteral("--record"), teacher, QStringLiteral("--class"),
                                              QStringLiteral("三年级2班"), QStringLiteral("--week"), QStringLiteral("2026-12-09"),
                                              QStringLiteral("-o"), pdf, QStringLiteral("--csv"), csv});
        QVERIFY2(report.exitCode == 0, qPrintable(report.errors));
        const QString text = textOf(pdf);
        QVERIFY2(text.contains(QStringLiteral("全班12人，这一周练习了2人")), qPrintable(text));
        // 12 pupils minus the 2 who practised this week leaves 10; 学生3 is among them, since its
        // page is from the week before.
        QVERIFY2(text.contains(QStringLiteral("没有练习的（10人）：学生3、学生4")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("需要帮助的（正确率不到60%，1人）：学生2")), qPrintable(text));
        // Pupils 1 and 2 answered 20 questions each, 19 + 7 = 26 right out of 40, which is 65%.
        QVERIFY2(text.contains(QStringLiteral("20以内进位加法24065%")), qPrintable(text)); // 2 pupils, 40 questions, 65%
        QVERIFY2(text.contains(QStringLiteral("可能的原因：2人忘了进位")), qPrintable(text));
        QFile rows(csv);
        QVERIFY(rows.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(rows.readAll()).remove(QChar(0xfeff)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // One heading line and one line per pupil.
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines[0], QStringLiteral("班级,姓名,天数,分钟,页数,题数,答对,正确率,情况"));
        // Two pages of 120 seconds make 4 minutes; 19 of 20 right gives 95.
        QCOMPARE(lines[1], QStringLiteral("三年级2班,学生1,2,4,2,20,19,95,"));
        // 7 of 20 is 35%, under 60%, hence the help mark.
        QCOMPARE(lines[2], QStringLiteral("三年级2班,学生2,1,4,2,20,7,35,需要帮助"));
        QCOMPARE(lines[3], QStringLiteral("三年级2班,学生3,0,0,0,0,0,,没有练习"));
    }

    // A school's class of 60 runs the pupils' table onto a second sheet, which starts with the table's heading again.
    void classReportRepeatsItsHeadingOnANewSheet()
    {
        ClassReportData report{QStringLiteral("六年级1班"), monday, monday.addDays(6), {}, {}, {}};
        for (int number = 1; number <= 60; ++number)
            report.pupils.push_back({Profile{number, QStringLiteral("学生%1").arg(number)}, 1, 10, 2, 20, 18});
        const QString pdf = folder.filePath(QStringLiteral("大班级.pdf"));
        QVERIFY(write(pdf, classReportPdf(report)));
        const QString second = textOf(pdf, 2);
        // The second sheet's text opens with the repeated column heading, then a pupil's name.
        QVERIFY2(second.startsWith(QStringLiteral("姓名天数分钟页数正确率学生")), qPrintable(second));
        QVERIFY2(textOf(pdf).contains(QStringLiteral("学生60")), qPrintable(textOf(pdf)));
    }

    void classReportRefuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("told");
        QTest::newRow("no class") << QStringList{"--class", "四年级1班"} << 2 << "没有 四年级1班";
        // There is no thirteenth month, so the day is refused.
        QTest::newRow("no such day") << QStringList{"--class", "三年级2班", "--week", "2026-13-01"} << 2 << "不是";
        QTest::newRow("nothing to write") << QStringList{"--class", "三年级2班", "--no-output"} << 2 << "用法";
    }
    void classReportRefuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, told);
        // --no-output is only a marker for this test: removeAll gives a count, and when it removed
        // one no -o path is appended, leaving the program with nothing to write.
        const bool withOutput = !arguments.removeAll(QStringLiteral("--no-output"));
        if (withOutput)
            arguments += {QStringLiteral("-o"), folder.filePath(QStringLiteral("refused.pdf"))};
        const ProgramRun run = runProgram(QStringList{QStringLiteral("--class-report"), QStringLiteral("--record"), teacher} + arguments);
        QCOMPARE(run.exitCode, status);
        QVERIFY2(run.errors.contains(told), qPrintable(run.errors));
        // A refused report must leave no PDF behind.
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("refused.pdf"))));
    }

private:
    ProgramRun classAdd(const QString& list, const QString& cards) const
    {
        return runProgram({QStringLiteral("--class-add"), cluster->ownerAddress(), QStringLiteral("--class"), QStringLiteral("三年级2班"),
                           QStringLiteral("--pupils"), list, QStringLiteral("-o"), cards});
    }

    // Marks pages as the pupil of this card, logged in with the card's PIN.
    void markPages(int card, std::vector<PracticeEntry> pages)
    {
        const QString name = QStringLiteral("学生%1").arg(card + 1);
        // Connects with the gate's login, which can only turn a class, name and PIN into a pupil's
        // own login.
        ServerAddress gateAddress = *serverAddress(cluster->address());
        gateAddress.user = gateLogin;
        gateAddress.password = gatePassword;
        QSqlDatabase gate = addServerConnection(gateAddress, QStringLiteral("gate"));
        PupilLogin login;
        if (gate.open())
            login = pupilLogin(gate, QStringLiteral("三年级2班"), name, pins[card]);
        // The handle is closed and emptied before removeDatabase, because Qt warns about a
        // connection still in use when it is removed while a QSqlDatabase still refers to it.
        gate.close();
        gate = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("gate"));
        QCOMPARE(login.outcome, PupilLogin::Outcome::ok);
        PracticeRecord record(serverAddress(cluster->address())->withLogin(login.login, login.password));
        // The record opened with the pupil's login is expected to show that pupil's profile first,
        // and every page is stamped with its id.
        const int own = record.profiles().result().value_or(std::vector<Profile>{{}}).front().id;
        for (PracticeEntry& each : pages) {
            each.profile = own;
            record.add(each);
        }
        QVERIFY(record.flush());
    }

    // Holds the lists, cards, reports and the program's data for all tests.
    QTemporaryDir folder;
    std::unique_ptr<PostgresCluster> cluster;
    // Filled by classAddWritesLoginCards in card order.
    QStringList pins;
    // Empty until class-add has run and its teacher login was read back.
    QString teacher;
};

QTEST_MAIN(SchoolCommandsTest)
#include "test_school_commands.moc"
