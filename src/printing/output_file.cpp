#include "output_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Kind {
    file,
    folder,
    stream, // a pipe or a character device: written into as it is
    other,  // a disk device or a socket
};

Kind kindOf(const struct stat& found)
{
    if (S_ISREG(found.st_mode))
        return Kind::file;
    if (S_ISDIR(found.st_mode))
        return Kind::folder;
    if (S_ISFIFO(found.st_mode) || S_ISCHR(found.st_mode))
        return Kind::stream;
    return Kind::other;
}

// What the path names, through its links.
std::optional<struct stat> statOf(const QString& path)
{
    struct stat found {};
    if (::stat(QFile::encodeName(path).constData(), &found) != 0)
        return std::nullopt;
    return found;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Ignores SIGPIPE while it lives: a reader that goes away ends the write with
// an error, not the program.
class NoBrokenPipeSignal {
public:
    NoBrokenPipeSignal()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &before);
    }
    ~NoBrokenPipeSignal() { ::sigaction(SIGPIPE, &before, nullptr); }
    NoBrokenPipeSignal(const NoBrokenPipeSignal&) = delete;
    NoBrokenPipeSignal& operator=(const NoBrokenPipeSignal&) = delete;

private:
    struct sigaction before {};
};

// A pipe or a device takes the bytes in place: it cannot be replaced, and a
// file beside it would be renamed over it.
QString writtenInto(const QString& output, const QByteArray& pdf)
{
    // Opened without waiting: a pipe that no program reads would block for ever.
    const int descriptor = ::open(QFile::encodeName(output).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return errno == ENXIO ? QStringLiteral("没有程序在读 %1").arg(output) : systemError(errno);
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    const NoBrokenPipeSignal noSignal;
    int error = 0;
    for (qsizetype done = 0; done < pdf.size() && error == 0;) {
        const ssize_t written = ::write(descriptor, pdf.constData() + done, std::size_t(pdf.size() - done));
        if (written > 0)
            done += written;
        else if (written == 0 || errno != EINTR)
            error = written == 0 ? ENOSPC : errno;
    }
    ::close(descriptor);
    if (error == ENOSPC)
        return QStringLiteral("磁盘空间不够");
    if (error == EPIPE)
        return QStringLiteral("读 %1 的程序没读完就停了").arg(output);
    return error == 0 ? QString() : systemError(error);
}

} // namespace

QString outputRefusal(const QString& output, const std::vector<ReadFile>& read, const QString& exampleName)
{
    const std::optional<struct stat> target = statOf(output);
    if (!target)
        return {}; // a new file: none that is read, nothing to replace
    for (const ReadFile& file : read) {
        const std::optional<struct stat> input = statOf(file.path);
        if (input && input->st_dev == target->st_dev && input->st_ino == target->st_ino)
            return QStringLiteral("它就是%1 %2，PDF 不能写在它上面").arg(file.what, file.path);
    }
    switch (kindOf(*target)) {
    case Kind::folder:
        return QStringLiteral("%1 是一个文件夹，请写上文件名，如 %2").arg(output, QDir(output).filePath(exampleName));
    case Kind::other:
        return QStringLiteral("它不是文件，是磁盘设备或套接字，PDF 不能写进去");
    case Kind::file:
    case Kind::stream:
        break;
    }
    return {};
}

QString savedPdf(const QString& output, const QByteArray& pdf, const QString& exampleName)
{
    if (const QString refused = outputRefusal(output, {}, exampleName); !refused.isEmpty())
        return refused;
    if (const std::optional<struct stat> target = statOf(output); target && kindOf(*target) == Kind::stream)
        return writtenInto(output, pdf);
    const QFileInfo folder(QFileInfo(output).absolutePath());
    if (!folder.exists())
        return QStringLiteral("文件夹 %1 不存在").arg(folder.filePath());
    if (!folder.isDir())
        return QStringLiteral("%1 不是文件夹").arg(folder.filePath());
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly))
        return folder.isWritable() ? file.errorString() : QStringLiteral("没有权限在文件夹 %1 里写文件").arg(folder.filePath());
    // A full disk may stop a write short without calling it an error.
    if (file.write(pdf) == pdf.size() && file.commit())
        return {};
    const QString why = file.errorString();
    const bool full = file.error() == QFileDevice::ResourceError
        || QStorageInfo(folder.filePath()).bytesAvailable() < pdf.size();
    file.cancelWriting(); // what was written goes with `file`
    return full ? QStringLiteral("磁盘空间不够") : why;
}
