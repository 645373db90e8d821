#pragma once

// Fixtures of the record's tests: a data folder on a small disk that fills up
// or turns read-only, another program's lock on the file, and a count of the
// pages really in a file, read with a connection of its own.

#include "practice_record.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <string>

// A small disk is mounted as root. A user who is not root becomes root of a
// user namespace of the test's own, with mounts of its own, as
// `unshare --user --map-root-user --mount` does; before main(), while the test
// has one thread, which unshare() needs. The drivers it starts share it.
inline const bool mountsOfItsOwn = [] {
    if (geteuid() == 0)
        return false;
    const std::string uid = std::to_string(geteuid());
    const std::string gid = std::to_string(getegid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    const auto write = [](const char* path, const std::string& text) {
        const int file = ::open(path, O_WRONLY);
        const bool written = file >= 0 && ::write(file, text.data(), text.size()) == ssize_t(text.size());
        if (file >= 0)
            ::close(file);
        return written;
    };
    return write("/proc/self/setgroups", "deny") && write("/proc/self/uid_map", "0 " + uid + " 1")
        && write("/proc/self/gid_map", "0 " + gid + " 1");
}();

// A connection of the test's own to a record file, as another program has.
class OtherConnection {
public:
    explicit OtherConnection(const QString& path) : name(QStringLiteral("other-%1").arg(++count))
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        database.setDatabaseName(path);
        database.open();
    }
    ~OtherConnection()
    {
        {
            QSqlDatabase database = QSqlDatabase::database(name, false);
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    bool exec(const QString& statement) { return QSqlQuery(QSqlDatabase::database(name, false)).exec(statement); }
    // The first column of the first row, or an invalid value when the statement fails.
    QVariant value(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(name, false));
        return query.exec(statement) && query.next() ? query.value(0) : QVariant();
    }

private:
    static inline std::atomic<int> count{0};
    QString name;
};

// The pages stored in a record file; -1 when it cannot be read.
inline int storedPages(const QString& path)
{
    if (!QFile::exists(path))
        return 0;
    OtherConnection file(path);
    const QVariant pages = file.value(QStringLiteral("SELECT COUNT(*) FROM pages"));
    return pages.isValid() ? pages.toInt() : -1;
}

// Holds the file as another program does with BEGIN EXCLUSIVE in sqlite3:
// nobody else reads or writes it until release().
class FileLock {
public:
    explicit FileLock(const QString& path) : file(path) { held = file.exec(QStringLiteral("BEGIN EXCLUSIVE")); }
    bool isHeld() const { return held; }
    void release()
    {
        if (held)
            file.exec(QStringLiteral("ROLLBACK"));
        held = false;
    }

private:
    OtherConnection file;
    bool held = false;
};

// A record with no pages yet, in a folder of its own, that another program
// holds from the start (FileLock): the window's pages wait for it.
struct HeldRecord {
    static bool makeEmpty(const QString& path)
    {
        PracticeRecord empty(path);
        return empty.flush();
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("record.db"));
    bool made = makeEmpty(path);
    FileLock lock{path};
};

// A small tmpfs mounted on a folder: a data folder whose disk can be filled up
// or turned read-only. Mounting needs root (CAP_SYS_ADMIN), as in the tests'
// container and CI, or a user namespace of the test's own.
class SmallDisk {
public:
    explicit SmallDisk(const QString& folder) : folder(folder)
    {
        QDir().mkpath(folder);
        mounted = ::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, options) == 0;
        mountError = errno;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(folder.toLocal8Bit().constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return mounted; }
    QString whyNotMounted() const { return QString::fromLocal8Bit(strerror(mountError)); }

    // A file that takes every free block of the disk.
    bool fill()
    {
        QFile filler(fillerPath());
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        return true;
    }
    bool makeRoom() { return QFile::remove(fillerPath()); }
    bool setReadOnly(bool readOnly)
    {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", flags, options) == 0;
    }

private:
    QString fillerPath() const { return folder + QStringLiteral("/filler"); }

    static constexpr const char* options = "size=512k";
    QString folder;
    bool mounted = false;
    int mountError = 0;
};

// Writes junk over the start of a file, as a broken disk or another program might.
inline void damage(const QString& path)
{
    QFile file(path);
    QByteArray junk = "SQLite format 3";
    junk += QByteArray(4000, '\x7f');
    if (file.open(QIODevice::ReadWrite))
        file.write(junk);
}

// A fault of the record file, by name ("full disk", "read-only file", "locked
// file", "damaged file"), imposed on the record in a data folder and lifted again.
class StorageFault {
public:
    StorageFault(const QString& fault, const QString& dataFolder)
        : fault(fault), path(dataFolder + QStringLiteral("/record.db"))
    {
        if (fault == u"full disk" || (fault == u"read-only file" && root))
            disk.emplace(dataFolder);
        else
            QDir().mkpath(dataFolder);
    }

    QString recordPath() const { return path; }
    // Why the fault cannot be made here; empty when it can.
    QString cannotBeMade() const
    {
        if (!disk || disk->isMounted())
            return {};
        return QStringLiteral("a small tmpfs as the data folder cannot be mounted here (%1)").arg(disk->whyNotMounted());
    }
    bool impose()
    {
        if (fault == u"full disk")
            return disk->fill();
        if (fault == u"read-only file")
            return root ? disk->setReadOnly(true) : QFile::setPermissions(path, QFile::ReadOwner);
        if (fault == u"locked file")
            return lock.emplace(path).isHeld();
        damage(path);
        return true;
    }
    bool lift()
    {
        if (fault == u"full disk")
            return disk->makeRoom();
        if (fault == u"read-only file")
            return root ? disk->setReadOnly(false) : QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        if (lock)
            lock->release();
        return true;
    }

private:
    // Root writes into read-only files, so it makes the whole disk read-only.
    const bool root = geteuid() == 0;
    QString fault;
    QString path;
    std::optional<SmallDisk> disk;
    std::optional<FileLock> lock;
};
