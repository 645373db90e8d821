/*
 * Opens a practice record only to read it. A file is opened read-only with a busy timeout, checked
 * with inspect and hasPages, copied whole into an in-memory SQLite database through SQLite's
 * backup interface and brought up to date there, so the file itself stays as it was. A server
 * address is instead opened directly under the memory connection's name, with its session set to
 * read-only transactions. Every failure goes through refuse, which stores an Outcome and a line of
 * reason; outcome starts as read, so callers check outcome() before using database().
 */
#include "record_reader.h"

#include "record_schema.h"
#include "record_sql.h"
#include "server_record.h"

#include <QFileInfo>
#include <QSqlDriver>

#include <sqlite3.h>

#include <atomic>

namespace {

// Another program that writes the record is waited for this long.
constexpr int busyMilliseconds = 2000;

QString uniqueConnectionName()
{
    static std::atomic<int> count{0};
    // Qt keeps connections by name for the whole program, so each reader takes two fresh numbers
    // and two readers at once never share a connection.
    return QStringLiteral("record-reader-%1").arg(++count);
}

// The SQLite connection under Qt's: Qt's driver and this program share the one SQLite library.
sqlite3* handleOf(const QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    // The driver hands its connection over as a QVariant; checking the type name returns null for
    // any other driver instead of casting a pointer of another type.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

} // namespace

RecordReader::RecordReader(const QString& path, const std::vector<ExerciseRename>& renames)
    : path(path), fileConnection(uniqueConnectionName()), memoryConnection(uniqueConnectionName())
{
    if (isServerAddress(path)) {
        readServer();
        return;
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        // A path that names nothing is reported as missing, while a folder or device at the path
        // is reported as not a record.
        refuse(Outcome::missing, QStringLiteral("没有练习记录：%1").arg(path));
        return;
    }
    if (!info.isFile()) {
        refuse(Outcome::notARecord, QStringLiteral("%1 不是练习记录文件").arg(path));
        return;
    }
    {
        // The QSqlDatabase lives only inside this block, so no handle to the connection is left
        // when removeDatabase runs below.
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), fileConnection);
        // Read-only: a file that is not there is not made, and nothing in it is changed.
        file.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(busyMilliseconds));
        file.setDatabaseName(path);
        if (file.open())
            copy(file, renames);
        else
            refuse(Outcome::unreadable, QStringLiteral("练习记录文件 %1 打不开：%2").arg(path, file.lastError().text()));
        file.close();
    }
    // The file's connection is removed on every path; the memory copy lives on under its own name
    // until the destructor.
    QSqlDatabase::removeDatabase(fileConnection);
}

RecordReader::~RecordReader()
{
    {
        // Passing false fetches the connection without opening it; the block again ends before
        // removeDatabase.
        QSqlDatabase memory = QSqlDatabase::database(memoryConnection, false);
        memory.close();
    }
    QSqlDatabase::removeDatabase(memoryConnection);
}

QSqlDatabase RecordReader::database() const
{
    return QSqlDatabase::database(memoryConnection, false);
}

void RecordReader::copy(QSqlDatabase& file, const std::vector<ExerciseRename>& renames)
{
    try {
        switch (inspect(file)) {
        case FileContents::notADatabase:
        case FileContents::unusable:
            refuse(Outcome::notARecord, QStringLiteral("%1 不是练习记录文件").arg(path));
            return;
        case FileContents::damaged:
            refuse(Outcome::unreadable, QStringLiteral("练习记录文件 %1 坏了，读不出来").arg(path));
            return;
        case FileContents::newer:
            refuse(Outcome::newer,
                   QStringLiteral("练习记录文件 %1 是新版本的程序写的，这个版本读不了，请用新版本的程序").arg(path));
            return;
        case FileContents::record:
            break;
        }
        // A database that passes inspect but has no pages table is refused rather than copied.
        if (!hasPages(file)) {
            refuse(Outcome::notARecord, QStringLiteral("%1 不是练习记录文件").arg(path));
            return;
        }
        QSqlDatabase memory = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), memoryConnection);
        memory.setDatabaseName(QStringLiteral(":memory:"));
        sqlite3* const from = handleOf(file);
        sqlite3* const to = memory.open() ? handleOf(memory) : nullptr;
        // A copy into memory keeps the pages' size, which must be set before.
        QSqlQuery pageSize = runSql(file, QStringLiteral("PRAGMA page_size"));
        if (to && pageSize.next())
            runSql(memory, QStringLiteral("PRAGMA page_size = %1").arg(pageSize.value(0).toInt()));
        // The backup stays null when either handle is missing; a step of -1 copies every page at
        // once, and anything other than SQLITE_DONE, such as a busy file, counts as a failed copy.
        sqlite3_backup* const backup = from && to ? sqlite3_backup_init(to, "main", from, "main") : nullptr;
        const bool copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        // Finishing releases the backup whenever init gave one, whether or not the step succeeded.
        if (backup)
            sqlite3_backup_finish(backup);
        if (!copied) {
            refuse(Outcome::unreadable, QStringLiteral("练习记录文件 %1 读不出来").arg(path));
            return;
        }
        // Migration runs on the memory copy only; the file's connection is read-only.
        bringUpToDate(memory, renames);
    } catch (const SqlFailure& failure) {
        // Failures from inspect, runSql or bringUpToDate end here; a busy file gets a message
        // asking to try again later, any other the database's own text.
        refuse(Outcome::unreadable,
               faultOf(failure.error) == FileFault::busy
                   ? QStringLiteral("练习记录文件 %1 正被别的程序占用，过一会儿再试").arg(path)
                   : QStringLiteral("练习记录文件 %1 读不出来：%2").arg(path, failure.error.text()));
    }
}

void RecordReader::readServer()
{
    const std::optional<ServerAddress> server = serverAddress(path);
    if (!server) {
        refuse(Outcome::notARecord, QStringLiteral("%1 不是学校服务器的地址（postgresql://服务器/数据库）").arg(path));
        return;
    }
    // The server connection takes the memory connection's name, so database() and the destructor
    // treat it as they treat the copy in memory.
    QSqlDatabase database = addServerConnection(*server, memoryConnection);
    if (!database.open()) {
        refuse(Outcome::unreadable,
               serverFaultOf(database.lastError()) == FileFault::refused
                   ? QStringLiteral("学校的服务器 %1 不让这个登录进来（用户名或密码不对）").arg(server->shown())
                   : QStringLiteral("连不上学校的服务器 %1：%2").arg(server->shown(), database.lastError().databaseText()));
        return;
    }
    try {
        // Read-only as a file is: a report changes nothing on the server either.
        runStatement(database, QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
        // A version equal to serverRecordVersion leaves the outcome as read; a higher one is
        // newer, and a lower one means the server holds no record yet.
        const int version = serverVersion(database);
        if (version > serverRecordVersion)
            refuse(Outcome::newer, QStringLiteral("学校服务器上的练习记录是新版本的程序写的，这个版本读不了，请用新版本的程序"));
        else if (version < serverRecordVersion)
            refuse(Outcome::missing, QStringLiteral("学校的服务器 %1 上还没有练习记录").arg(server->shown()));
    } catch (const SqlFailure& failure) {
        refuse(Outcome::unreadable,
               QStringLiteral("学校的服务器 %1 读不出来：%2").arg(server->shown(), failure.error.databaseText()));
    }
}

void RecordReader::refuse(Outcome outcome, const QString& why)
{
    result = outcome;
    reason = why;
}
