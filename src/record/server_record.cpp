#include "server_record.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace {

// libpq gives up on a server that does not answer after this many seconds, and
// on a connection whose cable is out soon after: marked pages then wait on
// this computer instead of holding up the record's thread.
const QString connectOptions = QStringLiteral(
    "connect_timeout=3;keepalives_idle=5;keepalives_interval=2;keepalives_count=3;tcp_user_timeout=10000;"
    "application_name=tallowby");

QString scriptOf(int version)
{
    // The scripts are read from the program's resources. A version without a script gives an empty
    // string.
    QFile script(QStringLiteral(":/record/server/version_%1.sql").arg(version));
    return script.open(QIODevice::ReadOnly) ? QString::fromUtf8(script.readAll()) : QString();
}

} // namespace

QString ServerAddress::shown() const
{
    // No password is passed, so the address shown to the user carries the user name but not the
    // secret.
    return withLogin(user, {});
}

QString ServerAddress::withLogin(const QString& login, const QString& secret) const
{
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setHost(host);
    url.setPort(port);
    url.setPath(u'/' + database);
    url.setUserName(login);
    url.setPassword(secret);
    return url.toString();
}

bool isServerAddress(const QString& place)
{
    return place.startsWith(QStringLiteral("postgresql://")) || place.startsWith(QStringLiteral("postgres://"));
}

std::optional<ServerAddress> serverAddress(const QString& place)
{
    if (!isServerAddress(place))
        return std::nullopt;
    const QUrl url(place, QUrl::StrictMode);
    // The URL path "/rec" gives the database rec. A path such as "/a/b", or no path at all, is
    // refused.
    const QString database = url.path().mid(1);
    if (!url.isValid() || url.host().isEmpty() || database.isEmpty() || database.contains(u'/'))
        return std::nullopt;
    // When the URL has no port, 5432 is used.
    return ServerAddress{url.host(), url.port(5432), database, url.userName(), url.password()};
}

QString localPlaceOf(const QString& place)
{
    if (!isServerAddress(place))
        return place;
    // An address that names no server still keeps its pages on this computer.
    const ServerAddress server = serverAddress(place).value_or(ServerAddress{QStringLiteral("unknown"), 0, {}, {}, {}});
    static const QRegularExpression unsafe(QStringLiteral("[^\\w.-]"), QRegularExpression::UseUnicodePropertiesOption);
    // Host, port, database and user all go into the name, so each login on each server keeps its
    // own file. Host srv, port 5432, database rec and user u1 give school-srv-5432-rec-u1.db. Any
    // character other than a word character, dot or hyphen becomes an underscore.
    QString name = QStringLiteral("school-%1-%2-%3-%4").arg(server.host).arg(server.port).arg(server.database, server.user);
    name.replace(unsafe, QStringLiteral("_"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(name + QStringLiteral(".db"));
}

QSqlDatabase addServerConnection(const ServerAddress& address, const QString& connectionName)
{
    // The connection is only registered under connectionName here. Opening it is left to
    // openServer.
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    database.setHostName(address.host);
    database.setPort(address.port);
    database.setDatabaseName(address.database);
    database.setUserName(address.user);
    database.setPassword(address.password);
    database.setConnectOptions(connectOptions);
    return database;
}

int serverVersion(QSqlDatabase& database)
{
    // to_regclass gives NULL for a missing table, so a server without the record counts as version
    // 0.
    QSqlQuery present = runSql(database, QStringLiteral("SELECT to_regclass('record_version') IS NOT NULL"));
    if (!present.next() || !present.value(0).toBool())
        return 0;
    QSqlQuery version = runSql(database, QStringLiteral("SELECT COALESCE(MAX(version), 0) FROM record_version"));
    return version.next() ? version.value(0).toInt() : 0;
}

void bringServerUpToDate(QSqlDatabase& database)
{
    WriteTransaction transaction(database);
    // One migration at a time, whoever else runs the setup now.
    runSql(database, QStringLiteral("SELECT pg_advisory_xact_lock(20261214)"));
    const int version = serverVersion(database);
    // Scripts run in order from the one after the current version. If serverRecordVersion were 3,
    // a server at version 1 would run 2 and then 3.
    for (int next = version + 1; next <= serverRecordVersion; ++next)
        runStatement(database, scriptOf(next));
    if (version < serverRecordVersion) {
        // The table is left holding a single row with the new version.
        runSql(database, QStringLiteral("DELETE FROM record_version"));
        runSql(database, QStringLiteral("INSERT INTO record_version VALUES (?)"), {serverRecordVersion});
    }
    transaction.commit();
}

std::optional<int> ownProfileOf(QSqlDatabase& database)
{
    QSqlQuery own = runSql(database, QStringLiteral("SELECT own_profile()"));
    // A NULL from own_profile, meaning the login has no profile, gives nullopt rather than 0.
    if (!own.next() || own.value(0).isNull())
        return std::nullopt;
    return own.value(0).toInt();
}

FileFault openServer(QSqlDatabase& database)
{
    if (!database.open())
        return serverFaultOf(database.lastError());
    try {
        const int version = serverVersion(database);
        if (version > serverRecordVersion)
            return FileFault::newer;
        // A server that is behind is upgraded before anything else is read.
        if (version < serverRecordVersion)
            bringServerUpToDate(database);
        return FileFault::none;
    } catch (const SqlFailure& failure) {
        // A login that may not make the tables finds a server without a record.
        const FileFault fault = serverFaultOf(failure.error);
        return fault == FileFault::refused ? FileFault::cannotOpen : fault;
    }
}

FileFault openServerRecord(QSqlDatabase& database, std::optional<int>& ownProfile)
{
    const FileFault opening = openServer(database);
    try {
        // ownProfile is only set after a clean open. A failure while reading it replaces none with
        // the fault it maps to.
        if (opening == FileFault::none)
            ownProfile = ownProfileOf(database);
    } catch (const SqlFailure& failure) {
        return serverFaultOf(failure.error);
    }
    return opening;
}

QString serverProblem(FileFault fault, const QString& place)
{
    const std::optional<ServerAddress> server = serverAddress(place);
    const QString shown = server ? server->shown() : place;
    switch (fault) {
    case FileFault::unreachable:
        return QStringLiteral("连不上学校的服务器 %1").arg(shown);
    case FileFault::refused:
        return QStringLiteral("学校的服务器 %1 不让这个登录写练习记录").arg(shown);
    case FileFault::cannotOpen:
        return QStringLiteral("学校的服务器 %1 上还没有练习记录（先由管理员运行 tallowby --school-setup）").arg(shown);
    case FileFault::newer:
        return QStringLiteral("学校服务器上的练习记录是新版本的程序写的，这个版本不往里写");
    default:
        break;
    }
    // busy, full and every other fault share this general message.
    return QStringLiteral("学校的服务器 %1 写不进练习记录").arg(shown);
}

FileFault serverFaultOf(const QSqlError& error)
{
    const QString state = error.nativeErrorCode();
    // Refused covers authentication failures, the 28 SQLSTATE class and a missing database or role
    // ("does not exist"). Any other connection error is treated as an unreachable server.
    if (error.type() == QSqlError::ConnectionError)
        return error.text().contains(QStringLiteral("authentication")) || state.startsWith(QStringLiteral("28"))
                   || error.text().contains(QStringLiteral("does not exist"))
            ? FileFault::refused
            : FileFault::unreachable;
    // A connection that broke while a statement ran says no state at all.
    if (state.isEmpty() || state.startsWith(QStringLiteral("08")) || state.startsWith(QStringLiteral("57P"))
        || state.startsWith(QStringLiteral("53")))
        return FileFault::unreachable;
    // A permission refusal, or the authorization class seen while a statement runs, means the
    // login may not do this.
    if (state == u"42501" || state.startsWith(QStringLiteral("28")))
        return FileFault::refused;
    // These states come from transactions or locks that collided with others, so trying again may
    // succeed.
    if (state == u"40001" || state == u"40P01" || state == u"55P03")
        return FileFault::busy;
    return FileFault::other;
}
