// The record's file, or its server: opening it, setting a damaged file aside,
// and what went wrong with it, in words for the 练习记录 window.

#include "practice_record.h"

#include "record_schema.h"
#include "record_sql.h"
#include "server_record.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTextStream>

bool PracticeRecord::ensureOpen()
{
    if (ready)
        return true;
    fault = openFile();
    ready = fault == FileFault::none;
    if (!ready)
        database->close();
    return ready;
}

FileFault PracticeRecord::openFile()
{
    if (onServer) // an address that names no server is never opened
        return serverAddress(path) ? openServerRecord(*database, ownProfile) : FileFault::cannotOpen;
    // A folder, a pipe or a device where the file should be is not ours: it
    // is never set aside, whatever SQLite makes of it.
    const QFileInfo file(path);
    if (!QDir().mkpath(file.absolutePath()) || (file.exists() && !file.isFile()))
        return FileFault::cannotOpen;
    for (int attempt = 0; attempt < 2; ++attempt) {
        database->setDatabaseName(path);
        if (!database->open()) {
            const FileFault opening = faultOf(database->lastError());
            return opening == FileFault::none || opening == FileFault::other ? FileFault::cannotOpen : opening;
        }
        try {
            const FileContents contents = inspect(*database);
            if (contents == FileContents::newer)
                return FileFault::newer;
            // Tables of ours that are missing are made anew; any others are left as they are.
            if (contents == FileContents::record) {
                bringUpToDate(*database, renames);
                return FileFault::none;
            }
        } catch (const SqlFailure& failure) {
            // Busy, full, read-only: the file is fine and is tried again later.
            const FileFault reading = faultOf(failure.error);
            if (reading != FileFault::damaged)
                return reading;
        }
        // What SQLite cannot read, or a table of ours without its columns, is set aside.
        if (attempt == 1 || !setAside())
            break;
    }
    return FileFault::damaged;
}

bool PracticeRecord::setAside()
{
    database->close();
    const QString aside = path + QStringLiteral(".damaged-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hhmmss"));
    if (!QFile::rename(path, aside))
        return false;
    // A journal left beside the damaged file belongs to it, not to the new one.
    for (const QString& companion : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFile::exists(path + companion))
            QFile::rename(path + companion, aside + companion);
    movedAside = aside;
    notice = QStringLiteral("练习记录文件坏了，已改名为 %1，新的记录从现在开始。").arg(aside);
    QTextStream(stderr) << notice << Qt::endl;
    return true;
}

void PracticeRecord::fail(const QSqlError& error)
{
    fault = onServer ? serverFaultOf(error) : faultOf(error);
    // Opened again on the next try: a file that was read-only, full or
    // replaced may take pages by then, and a damaged one is looked at anew.
    ready = false;
    database->close();
}

QString PracticeRecord::problem() const
{
    if (onServer)
        return serverProblem(fault, path);
    switch (fault) {
    case FileFault::busy:
        return QStringLiteral("练习记录文件正被别的程序占用");
    case FileFault::full:
        return QStringLiteral("磁盘满了，练习记录写不进去");
    case FileFault::readOnly:
        return QStringLiteral("练习记录文件 %1 只能读，不能写").arg(path);
    case FileFault::cannotOpen:
        return QStringLiteral("练习记录文件 %1 打不开").arg(path);
    case FileFault::damaged:
        return QStringLiteral("练习记录文件 %1 坏了，也没法改名放到一边").arg(path);
    case FileFault::newer:
        return QStringLiteral("练习记录文件是新版本的程序写的，这个版本不往里写");
    case FileFault::none:
    case FileFault::unreachable:
    case FileFault::refused:
    case FileFault::other:
        break;
    }
    return QStringLiteral("练习记录文件 %1 写不进去").arg(path);
}
