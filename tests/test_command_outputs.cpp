// What tallowby --worksheet and --report write to when -o names something
// that is already there: a pipe or a character device takes the PDF as it is,
// a folder, a disk device, a socket or the record a report reads is refused;
// whatever stood there stays what it was, and nothing is left beside it.

#include "practice_record.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What the path itself is (a link is a link): the type bits of its mode, 0 when nothing is there.
mode_t kindOf(const QString& path)
{
    struct stat found {};
    return ::lstat(QFile::encodeName(path).constData(), &found) == 0 ? found.st_mode & S_IFMT : 0;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A socket's file, as a program that listened there leaves it.
bool makeSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = socket >= 0 && ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (socket >= 0)
        ::close(socket);
    return bound;
}

// The end of a pipe that the test reads, opened before the program writes,
// with room for a whole PDF so that the program never waits for the test.
class PipeReader {
public:
    explicit PipeReader(const QString& pipe)
        : descriptor(::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK))
    {
        if (descriptor >= 0)
            ::fcntl(descriptor, F_SETPIPE_SZ, 1024 * 1024);
    }
    ~PipeReader()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    bool isOpen() const { return descriptor >= 0; }
    QByteArray readAll()
    {
        QByteArray all;
        char block[4096];
        for (ssize_t got; (got = ::read(descriptor, block, sizeof block)) > 0;)
            all.append(block, got);
        return all;
    }

private:
    int descriptor;
};

} // namespace

class CommandOutputsTest : public QObject {
    Q_OBJECT

private slots:
    void outputsThatAreThereAlready_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("output"); // what -o names, made in the test's folder
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says"); // in the one line written
        for (const char* command : {"--worksheet", "--report"}) {
            const auto row = [command](const char* name) -> QTestData& {
                return QTest::addRow("%s: %s", command, name) << QString::fromLatin1(command);
            };
            row("a character device, as /dev/null is") << "device" << 0 << "写好了";
            row("a pipe that a program reads") << "read pipe" << 0 << "写好了";
            row("a pipe that no program reads") << "pipe" << 1 << "没有程序在读";
            row("a disk device") << "disk device" << 2 << "磁盘设备";
            row("a socket") << "socket" << 2 << "套接字";
            row("a folder") << "folder" << 2 << "是一个文件夹";
        }
        QTest::newRow("--report: the record itself") << "--report" << "record" << 2 << "练习记录文件";
        QTest::newRow("--report: the record under another name") << "--report" << "hard link" << 2 << "练习记录文件";
        QTest::newRow("--report: the record through a symbolic link") << "--report" << "symbolic link" << 2 << "练习记录文件";
    }
    void outputsThatAreThereAlready()
    {
        QFETCH(QString, command);
        QFETCH(QString, output);
        QFETCH(int, status);
        QFETCH(QString, says);
        QTemporaryDir folder;
        const QString record = folder.filePath(QStringLiteral("record.db"));
        {
            PracticeRecord kept(record);
            kept.add({QDateTime::currentDateTime(), 1, QStringLiteral("10以内加法"), 8, 10, 60, {}});
            QVERIFY(kept.flush());
        }
        QString target = folder.filePath(QStringLiteral("out.pdf"));
        const QByteArray name = QFile::encodeName(target);
        if (output == u"device" || output == u"disk device") {
            const mode_t kind = output == u"device" ? S_IFCHR : S_IFBLK;
            if (::mknod(name.constData(), kind | 0600, output == u"device" ? makedev(1, 3) : makedev(7, 0)) != 0)
                QSKIP("Making a device node needs root.");
        } else if (output.endsWith(u"pipe")) {
            QVERIFY(::mkfifo(name.constData(), 0600) == 0);
        } else if (output == u"socket") {
            QVERIFY(makeSocket(target));
        } else if (output == u"folder") {
            QVERIFY(QDir().mkdir(target));
        } else if (output == u"record") {
            target = record;
        } else if (output == u"hard link") {
            QVERIFY(::link(QFile::encodeName(record).constData(), name.constData()) == 0);
        } else {
            QVERIFY(QFile::link(record, target));
        }
        const mode_t kind = kindOf(target);
        const QByteArray recordBefore = bytesOf(record);
        const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        std::optional<PipeReader> reader;
        if (output == u"read pipe") {
            reader.emplace(target);
            QVERIFY(reader->isOpen());
        }

        const QStringList arguments = command == u"--report"
            ? QStringList{command, QStringLiteral("--record"), record, QStringLiteral("-o"), target}
            : QStringList{command, QStringLiteral("20以内加法"), QStringLiteral("--tab"), QStringLiteral("1"),
                          QStringLiteral("-o"), target};
        const ProgramRun run = runProgram(arguments);
        QCOMPARE(run.exitCode, status);
        const QString told = status == 0 ? run.output : run.errors;
        QVERIFY2(told.contains(says), qPrintable(told));
        QCOMPARE(told.count(u'\n'), 1);
        QCOMPARE(kindOf(target), kind);
        QCOMPARE(bytesOf(record), recordBefore);
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
        if (reader)
            QVERIFY(reader->readAll().startsWith("%PDF-"));
    }
};

QTEST_GUILESS_MAIN(CommandOutputsTest)
#include "test_command_outputs.moc"
