// bench_school: a class of 40 pupils practising at once against one local
// PostgreSQL server, as the computer room does: 40 tallowby-driver processes
// (each a pupil's program, logged in with the PIN of the pupil's card) mark 20
// pages each. Told: how long a marked page takes until the server has stored
// it (the median and the slowest; and for one pupil's program alone), that all
// 820 pages are stored once, and how
// long tallowby --class-report takes for the class.

#include "driver_support.h"
#include "postgres_cluster.h"
#include "school_server.h"
#include "server_record.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>

namespace {

constexpr int pupils = 40;
constexpr int pagesEach = 20;
const QString className = QStringLiteral("三年级2班");

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Each pupil's record address, logged in through the gate with the card's PIN.
QStringList pupilRecords(const PostgresCluster& cluster, ClassAdded& added)
{
    QSqlDatabase owner = addServerConnection(*serverAddress(cluster.ownerAddress()), QStringLiteral("owner"));
    QStringList records;
    if (openServer(owner) != FileFault::none)
        return records;
    std::vector<PupilRow> list;
    for (int number = 1; number <= pupils; ++number)
        list.push_back({number, QStringLiteral("学生%1").arg(number), QString::number(number)});
    added = addClass(owner, className, list, QDate::currentDate());
    ServerAddress gate = *serverAddress(cluster.address());
    gate.user = gateLogin;
    gate.password = gatePassword;
    QSqlDatabase door = addServerConnection(gate, QStringLiteral("gate"));
    door.open();
    for (const LoginCard& card : added.cards) {
        const PupilLogin login = pupilLogin(door, card.className, card.name, card.pin);
        records.append(serverAddress(cluster.address())->withLogin(login.login, login.password));
    }
    return records;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    if (qEnvironmentVariableIsEmpty("TALLOWBY_BUILD_DIR"))
        qputenv("TALLOWBY_BUILD_DIR", QFile::encodeName(QCoreApplication::applicationDirPath()));
    if (!PostgresCluster::available()) {
        out << "bench_school: PostgreSQL 15 is not installed; make bench-deps installs postgresql." << Qt::endl;
        return 1;
    }
    QTemporaryDir dataHome;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
    const PostgresCluster cluster(true);
    ClassAdded added;
    const QStringList records = cluster.isReady() ? pupilRecords(cluster, added) : QStringList();
    if (records.size() != pupils) {
        out << "bench_school: the PostgreSQL cluster or the class could not be made." << Qt::endl;
        return 1;
    }

    std::vector<std::unique_ptr<LiveDriver>> drivers;
    for (int pupil = 0; pupil < pupils; ++pupil) {
        drivers.push_back(std::make_unique<LiveDriver>(QStringList{QStringLiteral("--record"), records[pupil]}, environment));
        drivers.back()->send({command("profile", QStringLiteral("学生%1").arg(pupil + 1))});
    }
    // A page is marked when its last line goes to the driver, and stored when
    // the driver answers the line after it: the driver answers once the record has the page.
    std::vector<double> markedToStored;
    int waiting = 0;
    for (int page = 0; page < pagesEach; ++page) {
        std::vector<QElapsedTimer> sent(pupils);
        for (int pupil = 0; pupil < pupils; ++pupil) {
            drivers[pupil]->send(QStringList{command("seed", page * pupils + pupil)} + markAPage(page).mid(1)
                                 + QStringList{command("mistakes")});
            sent[pupil].start();
        }
        for (int pupil = 0; pupil < pupils; ++pupil) {
            const QJsonObject answer = drivers[pupil]->answer();
            markedToStored.push_back(sent[pupil].nsecsElapsed() / 1e6);
            waiting += answer[u"waiting"].toInt();
        }
    }
    // The same pupil's program alone, the others idle: what a page costs without a queue.
    std::vector<double> alone;
    for (int page = 0; page < pagesEach; ++page) {
        QElapsedTimer sent;
        drivers.front()->send(QStringList{command("seed", pagesEach * pupils + page)} + markAPage(page).mid(1)
                              + QStringList{command("mistakes")});
        sent.start();
        waiting += drivers.front()->answer()[u"waiting"].toInt();
        alone.push_back(sent.nsecsElapsed() / 1e6);
    }
    for (auto& driver : drivers)
        driver->finish();
    const int marked = pupils * pagesEach + pagesEach;
    const QString stored = cluster.psql(QStringLiteral("SELECT COUNT(*) || ' ' || COUNT(DISTINCT token) FROM pages")).value_or(QString());

    const QString teacher = serverAddress(cluster.address())->withLogin(added.teacherLogin, added.teacherPassword);
    std::vector<double> reportTimes;
    bool reported = true;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        const ProgramRun report = runProgram({QStringLiteral("--class-report"), QStringLiteral("--record"), teacher, QStringLiteral("--class"),
                                              className, QStringLiteral("-o"), dataHome.filePath(QStringLiteral("班级周报.pdf")),
                                              QStringLiteral("--csv"), dataHome.filePath(QStringLiteral("班级周报.csv"))});
        reportTimes.push_back(timer.nsecsElapsed() / 1e6);
        reported = reported && report.exitCode == 0;
    }

    out << "School server: " << pupils << " pupils' programs marking " << pagesEach << " pages each against one local PostgreSQL" << Qt::endl;
    out << QStringLiteral("  marked -> stored: median %1 ms, slowest %2 ms (target: median within 1000 ms)")
               .arg(median(markedToStored), 0, 'f', 1)
               .arg(*std::max_element(markedToStored.begin(), markedToStored.end()), 0, 'f', 1)
        << Qt::endl;
    out << QStringLiteral("  marked -> stored, one pupil's program alone: median %1 ms").arg(median(alone), 0, 'f', 1) << Qt::endl;
    out << "  pages stored and distinct tokens: " << stored << " (target: " << marked << " " << marked
        << "); pages that had to wait: " << waiting << Qt::endl;
    out << QStringLiteral("  tallowby --class-report for the class: median %1 ms of 5 runs%2 (target: within 2000 ms)")
               .arg(median(reportTimes), 0, 'f', 1)
               .arg(reported ? QString() : QStringLiteral(", BUT IT FAILED"))
        << Qt::endl;
    const bool met = stored == QStringLiteral("%1 %1").arg(marked) && reported && median(markedToStored) < 1000
        && median(reportTimes) < 2000;
    return met ? 0 : 1;
}
