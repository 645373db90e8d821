#pragma once

// A PostgreSQL cluster of the test's own: initdb into a temporary folder, a
// Unix socket in that folder and a free loopback port, started and stopped
// with pg_ctl. initdb refuses to run as root, so as root the cluster runs as
// the postgres user (or nobody) through runuser, and its folder is theirs.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

class PostgresCluster {
public:
    static constexpr const char* binaries = "/usr/lib/postgresql/15/bin";

    // Whether PostgreSQL's programs are installed; the tests skip without them.
    static bool available() { return QFile::exists(QDir(QString::fromLatin1(binaries)).filePath(QStringLiteral("initdb"))); }

    // durable: the server writes its log to the disk at every commit, as a
    // school's does; the tests leave that out for speed.
    explicit PostgresCluster(bool durable = false) : durable(durable)
    {
        if (!available() || !folder.isValid())
            return;
        port = freePort();
        if (geteuid() == 0) {
            runAs = ::getpwnam("postgres") ? QStringLiteral("postgres") : QStringLiteral("nobody");
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), runAs, folder.path()});
        }
        // trust on the socket and on loopback for the owner; the roles the
        // program makes log in with their passwords (scram) over TCP.
        ready = tool(QStringLiteral("initdb"), {QStringLiteral("-D"), dataFolder(), QStringLiteral("-U"), owner(),
                                               QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-locale"),
                                               QStringLiteral("--auth-local=trust"), QStringLiteral("--auth-host=scram-sha-256")})
            && start()
            && psql(QStringLiteral("ALTER ROLE %1 PASSWORD '%2'").arg(owner(), ownerPassword()), owner(), {}, QStringLiteral("postgres")).has_value()
            && psql(QStringLiteral("CREATE DATABASE %1").arg(database()), owner(), {}, QStringLiteral("postgres")).has_value();
    }
    ~PostgresCluster()
    {
        if (ready)
            stop();
    }

    bool isReady() const { return ready; }
    int serverPort() const { return port; }
    QString socketFolder() const { return folder.path(); }
    static QString owner() { return QStringLiteral("school_owner"); }
    static QString ownerPassword() { return QStringLiteral("owner-secret-9431"); }
    static QString database() { return QStringLiteral("school"); }

    // The owner's address, with the password in it.
    QString ownerAddress() const
    {
        return QStringLiteral("postgresql://%1:%2@127.0.0.1:%3/%4").arg(owner(), ownerPassword()).arg(port).arg(database());
    }
    // The server's address without anybody's name.
    QString address() const { return QStringLiteral("postgresql://127.0.0.1:%1/%2").arg(port).arg(database()); }

    bool start() { return tool(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dataFolder(), QStringLiteral("-w"),
                                                          QStringLiteral("-l"), folder.filePath(QStringLiteral("server.log")),
                                                          QStringLiteral("-o"), serverOptions(), QStringLiteral("start")}); }
    // Stops at once: connections are cut, as when the server's cable comes out.
    bool stop() { return tool(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dataFolder(), QStringLiteral("-w"),
                                                         QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")}); }

    // Runs SQL through psql as the owner, or as a login with its password;
    // psql's output, or an empty optional when psql failed.
    std::optional<QString> psql(const QString& sql, const QString& role = owner(), const QString& password = {},
                                const QString& databaseName = database()) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!password.isEmpty())
            environment.insert(QStringLiteral("PGPASSWORD"), password);
        process.setProcessEnvironment(environment);
        const QString host = password.isEmpty() ? folder.path() : QStringLiteral("127.0.0.1");
        process.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-w"), QStringLiteral("-q"), QStringLiteral("-A"),
                                               QStringLiteral("-t"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                               QStringLiteral("-h"), host, QStringLiteral("-p"), QString::number(port),
                                               QStringLiteral("-U"), role, QStringLiteral("-d"), databaseName,
                                               QStringLiteral("-c"), sql});
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

private:
    QString dataFolder() const { return folder.filePath(QStringLiteral("data")); }

    QString serverOptions() const
    {
        return QStringLiteral("-c port=%1 -c listen_addresses=127.0.0.1 -c unix_socket_directories=%2 -c fsync=%3")
            .arg(port)
            .arg(folder.path(), durable ? QStringLiteral("on") : QStringLiteral("off"));
    }

    bool tool(const QString& name, QStringList arguments, const QByteArray& input = {})
    {
        QString program = QDir(QString::fromLatin1(binaries)).filePath(name);
        if (!runAs.isEmpty()) {
            arguments = QStringList{QStringLiteral("-u"), runAs, QStringLiteral("--"), program} + arguments;
            program = QStringLiteral("runuser");
        }
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.start(program, arguments);
        process.write(input);
        process.closeWriteChannel();
        const bool done = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
        if (!done)
            qWarning("%s failed: %s %s", qPrintable(name), process.readAllStandardError().constData(),
                     process.readAllStandardOutput().constData());
        return done;
    }

    // A port that nothing listens on now: the one the system gives a socket bound to port 0.
    static int freePort()
    {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const bool bound = ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
            && ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        ::close(probe);
        return bound ? ntohs(address.sin_port) : 0;
    }

    QTemporaryDir folder;
    bool durable;
    QString runAs;
    int port = 0;
    bool ready = false;
};

// In a test's initTestCase: starts the cluster into `cluster` (a
// std::unique_ptr<PostgresCluster>), or skips the test, saying why, when
// PostgreSQL is not installed.
#define START_POSTGRES_CLUSTER(cluster)                                                                               \
    do {                                                                                                              \
        if (!PostgresCluster::available())                                                                            \
            QSKIP("PostgreSQL 15 is not installed (/usr/lib/postgresql/15/bin): make test installs postgresql.");     \
        cluster = std::make_unique<PostgresCluster>();                                                               \
        QVERIFY2(cluster->isReady(), "the test's PostgreSQL cluster did not start");                                  \
    } while (false)
