/*
 * Keeps marked pages that cannot be stored yet as one-line JSON records in small files, one per
 * program and place, each held under an exclusive flock while the program runs. The constructor
 * fixes the places in order of preference (beside the record, the cache folder, the temporary
 * folder) and the reserve's path. keep appends to the first place whose file opens, locks and
 * takes the write, and gives up a quarter of the reserve and tries again when none does. adopt
 * reads the files no running program locks and keeps them locked until removeAll unlinks them
 * along with this program's own; makeReserve preallocates the space that releaseSomeReserve hands
 * back.
 */
#include "spill_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes every field of the page and of its questions under short keys; fromJson reads the same
// keys, so a key renamed here must be renamed there.
QJsonObject toJson(const WaitingPage& waiting)
{
    const PracticeEntry& page = waiting.page;
    QJsonArray questions;
    for (const RecordedQuestion& question : page.questions)
        questions.append(QJsonObject{{QStringLiteral("slot"), question.slot},
                                     {QStringLiteral("text"), question.text},
                                     {QStringLiteral("answer"), question.answer},
                                     {QStringLiteral("key"), question.key},
                                     {QStringLiteral("right"), question.right},
                                     {QStringLiteral("cause"), question.cause},
                                     {QStringLiteral("value"), question.value},
                                     {QStringLiteral("type"), question.exerciseType},
                                     {QStringLiteral("seconds"), question.seconds}});
    return {{QStringLiteral("token"), waiting.token},
            {QStringLiteral("profile"), page.profile},
            {QStringLiteral("submitted"), page.submitted.toString(Qt::ISODate)},
            {QStringLiteral("tab"), page.tab},
            {QStringLiteral("type"), page.exerciseType},
            {QStringLiteral("right"), page.right},
            {QStringLiteral("count"), page.questionCount},
            {QStringLiteral("seconds"), page.seconds},
            {QStringLiteral("questions"), questions}};
}

WaitingPage fromJson(const QJsonObject& json)
{
    // A key missing from the line reads as 0 or empty, except the profile, which falls back to
    // defaultProfile, and a question's seconds, which fall back to -1.
    WaitingPage waiting{{QDateTime::fromString(json[u"submitted"].toString(), Qt::ISODate), json[u"tab"].toInt(),
                         json[u"type"].toString(), json[u"right"].toInt(), json[u"count"].toInt(),
                         json[u"seconds"].toInt(), {}, json[u"profile"].toInt(defaultProfile)},
                        json[u"token"].toString()};
    for (const QJsonValue& each : json[u"questions"].toArray()) {
        const QJsonObject question = each.toObject();
        waiting.page.questions.push_back({question[u"slot"].toInt(), question[u"text"].toString(),
                                          question[u"answer"].toString(), question[u"key"].toString(),
                                          question[u"right"].toBool(), question[u"cause"].toString(),
                                          question[u"value"].toString(), question[u"type"].toString(),
                                          question[u"seconds"].toDouble(-1)});
    }
    return waiting;
}

// Holds a file for this program alone; false while another program holds it.
bool lock(int descriptor)
{
    // LOCK_NB makes a held lock fail at once instead of waiting; the lock lasts while the
    // descriptor stays open, so closing it or ending the program releases it.
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
}

// Whether the path still names the open file: another program may have
// removed it after it took it over and before the lock came to us.
bool stillNamed(int descriptor, const QString& path)
{
    struct stat opened {};
    struct stat named {};
    // Device and inode both have to match: a file unlinked and made again under the same name has
    // another inode.
    return ::fstat(descriptor, &opened) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool writeAll(int descriptor, const QByteArray& bytes)
{
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; EINTR is
    // retried, and any other failure or a zero write gives up, leaving a partial line that append
    // cuts off.
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(descriptor, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

void addPagesOf(const QByteArray& contents, std::vector<WaitingPage>& pages, QSet<QString>& tokens)
{
    // Each line is parsed alone, so the empty text before the first line break and a line cut
    // short are skipped; a token already seen, the same page found in two files, is kept only the
    // first time.
    for (const QByteArray& line : contents.split('\n')) {
        const QJsonDocument document = QJsonDocument::fromJson(line);
        WaitingPage page = fromJson(document.object());
        if (!document.isObject() || page.token.isEmpty() || !page.page.submitted.isValid() || tokens.contains(page.token))
            continue;
        tokens.insert(page.token);
        pages.push_back(std::move(page));
    }
}

} // namespace

SpillFiles::SpillFiles(const QString& recordPath)
    : owner(QStringLiteral("%1-%2").arg(::getpid()).arg(QUuid::createUuid().toString(QUuid::Id128).left(8)))
{
    const QFileInfo record(QFileInfo(recordPath).absoluteFilePath());
    // Twelve hex digits of the SHA-1 of the record's absolute path: the same record always finds
    // its files in the shared folders, and records at different paths do not mix theirs.
    const QString name = QStringLiteral("practice-record-%1.waiting")
                             .arg(QString::fromLatin1(
                                 QCryptographicHash::hash(record.filePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(12)));
    // The order of places is the order keep tries them in.
    places.push_back({record.path(), record.fileName() + QStringLiteral(".waiting")});
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // writableLocation returns an empty string when no cache folder can be found; that place is
    // then left out.
    if (!cache.isEmpty())
        places.push_back({cache + QStringLiteral("/tallowby"), name});
    places.push_back({QDir::tempPath(), name});
    reservePath = record.filePath() + QStringLiteral(".reserve");
}

SpillFiles::~SpillFiles()
{
    for (const auto& [place, file] : own)
        ::close(file.descriptor);
    for (const Held& file : adopted)
        ::close(file.descriptor);
}

bool SpillFiles::keep(const WaitingPage& page)
{
    // Each page on a line of its own, begun with a line break: a line that a
    // full disk or a kill cut short spoils no other.
    const QByteArray line = '\n' + QJsonDocument(toJson(page)).toJson(QJsonDocument::Compact);
    // With reserveBytes at 262144 and reserveStep at 65536, the reserve goes 196608, 131072,
    // 65536, then is unlinked; after that releaseSomeReserve is false and the loop ends, so all
    // places get at most five tries.
    do {
        for (std::size_t place = 0; place < places.size(); ++place)
            if (append(place, line))
                return true;
    } while (releaseSomeReserve()); // no room anywhere: the reserve makes some
    return false;
}

bool SpillFiles::releaseSomeReserve()
{
    const QByteArray name = QFile::encodeName(reservePath);
    struct stat reserve {};
    if (::stat(name.constData(), &reserve) != 0)
        return false;
    // Truncating hands the blocks past the new size back to the disk; a reserve of one step or
    // less is removed instead.
    if (reserve.st_size <= reserveStep)
        return ::unlink(name.constData()) == 0;
    return ::truncate(name.constData(), reserve.st_size - reserveStep) == 0;
}

bool SpillFiles::append(std::size_t place, const QByteArray& line)
{
    Held* file = ownFile(place);
    if (!file)
        return false;
    // The size before writing is kept so that a failed write can be cut back to it; O_APPEND
    // already puts every write at the end.
    const off_t size = ::lseek(file->descriptor, 0, SEEK_END);
    if (size < 0)
        return false;
    if (writeAll(file->descriptor, line))
        return true;
    // Leave the file as it was: its earlier pages without half a line after
    // them, or no file at all.
    if (size > 0) {
        // The result is not checked: the write has already failed, and false is returned either
        // way.
        [[maybe_unused]] const int cut = ::ftruncate(file->descriptor, size);
        return false;
    }
    ::unlink(QFile::encodeName(file->path).constData());
    ::close(file->descriptor);
    own.erase(place);
    return false;
}

SpillFiles::Held* SpillFiles::ownFile(std::size_t place)
{
    if (const auto found = own.find(place); found != own.end())
        return &found->second;
    if (!QDir().mkpath(places[place].folder))
        return nullptr;
    const QString path = places[place].folder + u'/' + places[place].stem + u'.' + owner;
    // Mode 0600 leaves the pages readable by this user alone.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return nullptr;
    if (!lock(descriptor)) {
        ::close(descriptor);
        return nullptr;
    }
    return &own.emplace(place, Held{path, descriptor}).first->second;
}

std::vector<WaitingPage> SpillFiles::adopt()
{
    std::vector<WaitingPage> pages;
    QSet<QString> tokens;
    for (const Place& place : places) {
        for (const QString& path : filesIn(place)) {
            // This program's own files and those it already took over match the pattern too;
            // reading them again would return pages it already has.
            if (holds(path))
                continue;
            const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            if (descriptor < 0)
                continue;
            // The name is checked only once the lock is held: before that, the program that held
            // the file may have unlinked it in removeAll.
            if (!lock(descriptor) || !stillNamed(descriptor, path)) {
                ::close(descriptor); // its program still runs, or another has taken it over
                continue;
            }
            QFile file;
            // DontCloseHandle keeps the descriptor, and with it the lock, open after the QFile is
            // gone.
            if (file.open(descriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
                addPagesOf(file.readAll(), pages, tokens);
            // Held until its pages are stored, so that no other program takes it over meanwhile.
            adopted.push_back({path, descriptor});
        }
    }
    // Marked order, so that the mistake book sees the answers as they came.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const WaitingPage& a, const WaitingPage& b) { return a.page.submitted < b.page.submitted; });
    return pages;
}

void SpillFiles::removeAll()
{
    // Removed while still locked: no other program reads a file half gone.
    for (const auto& [place, file] : own) {
        ::unlink(QFile::encodeName(file.path).constData());
        ::close(file.descriptor);
    }
    for (const Held& file : adopted) {
        ::unlink(QFile::encodeName(file.path).constData());
        ::close(file.descriptor);
    }
    own.clear();
    adopted.clear();
}

void SpillFiles::makeReserve()
{
    // A missing reserve reads as size 0 and is made; a reserve partly given up is made whole
    // again.
    if (QFileInfo(reservePath).size() >= reserveBytes)
        return;
    // Made whole under a name of its own, then named: a reserve that is there is all there.
    const QString making = reservePath + u'.' + owner;
    const QByteArray name = QFile::encodeName(making);
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return;
    // The blocks must really be taken: a file with holes keeps no room.
    const int allocated = ::posix_fallocate(descriptor, 0, reserveBytes);
    const bool made = allocated == 0
        || (allocated == EOPNOTSUPP && writeAll(descriptor, QByteArray(reserveBytes, '\0')) && ::fsync(descriptor) == 0);
    ::close(descriptor);
    // rename replaces the old reserve in one step; a reserve that could not be made is unlinked
    // and the old one stays.
    if (!made || ::rename(name.constData(), QFile::encodeName(reservePath).constData()) != 0)
        ::unlink(name.constData());
}

QStringList SpillFiles::files() const
{
    QStringList existing;
    for (const Place& place : places)
        existing += filesIn(place);
    return existing;
}

QStringList SpillFiles::filesIn(const Place& place) const
{
    QStringList paths;
    const QDir folder(place.folder);
    // The bare stem matches the file that older versions shared; "stem.*" matches each program's
    // file; Hidden also lists names that begin with a dot.
    for (const QString& name : folder.entryList({place.stem, place.stem + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        paths.append(folder.filePath(name));
    return paths;
}

bool SpillFiles::holds(const QString& path) const
{
    const auto isPath = [&](const Held& file) { return file.path == path; };
    return std::any_of(adopted.begin(), adopted.end(), isPath)
        || std::any_of(own.begin(), own.end(), [&](const auto& entry) { return isPath(entry.second); });
}
