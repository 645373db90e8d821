#include "practice_record.h"

#include "page_store.h"
#include "profile_store.h"
#include "record_schema.h"
#include "record_sql.h"
#include "server_record.h"

#include <QDir>
#include <QFile>
#include <QPromise>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>

namespace {

// Another program that holds the file is waited for this long at a time; the
// pages are tried again a little later, never by holding up anything else.
constexpr int busyMilliseconds = 100;
constexpr std::chrono::seconds retryInterval{2};

QString uniqueConnectionName()
{
    static std::atomic<int> count{0};
    return QStringLiteral("practice-record-%1").arg(++count);
}

bool isProfileName(const QString& name)
{
    return !name.trimmed().isEmpty();
}

} // namespace

PracticeRecord::PracticeRecord(QString filePath, std::vector<ExerciseRename> renames)
    : path(std::move(filePath))
    , localPath(localPlaceOf(path))
    , onServer(isServerAddress(path))
    , renames(std::move(renames))
    , connection(uniqueConnectionName())
    , spill(localPath)
    , worker([this] { work(); })
{
}

PracticeRecord::~PracticeRecord()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    worker.join();
}

QString PracticeRecord::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("practice-record.db"));
}

void PracticeRecord::add(PracticeEntry page)
{
    {
        std::lock_guard lock(mutex);
        incoming.push_back({std::move(page), QUuid::createUuid().toString(QUuid::WithoutBraces)});
    }
    wake.notify_one();
}

bool PracticeRecord::flush()
{
    return ask<bool>([this] {
               adoptLeftPages();
               writeWaiting(true);
               return pending.empty();
           })
        .result();
}

RecordStatus PracticeRecord::status() const
{
    std::lock_guard lock(mutex);
    return published;
}

void PracticeRecord::setStatusListener(std::function<void(const RecordStatus&)> told)
{
    RecordStatus now;
    {
        std::lock_guard lock(mutex);
        listener = told;
        now = published;
    }
    if (told)
        told(now);
}

void PracticeRecord::run(Task task)
{
    {
        std::lock_guard lock(mutex);
        tasks.push_back(std::move(task));
    }
    wake.notify_one();
}

template <typename Result>
QFuture<Result> PracticeRecord::ask(std::function<Result()> question)
{
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> answer = promise->future();
    promise->start();
    run([promise, question = std::move(question)] {
        promise->addResult(question());
        promise->finish();
    });
    return answer;
}

template <typename Result>
QFuture<Result> PracticeRecord::withFile(std::function<Result(QSqlDatabase&)> work, Result failed)
{
    return ask<Result>([this, work = std::move(work), failed] {
        if (!ensureOpen())
            return failed;
        try {
            return work(*database);
        } catch (const SqlFailure& failure) {
            fail(failure.error);
            return failed;
        }
    });
}

template <typename Value>
QFuture<std::optional<Value>> PracticeRecord::read(std::function<Value(QSqlDatabase&)> reading)
{
    return withFile<std::optional<Value>>([reading = std::move(reading)](QSqlDatabase& file) { return reading(file); },
                                          std::nullopt);
}

QFuture<std::optional<std::vector<PracticeEntry>>> PracticeRecord::pages(int profile, int limit, PageDetail detail)
{
    return read<std::vector<PracticeEntry>>([=](QSqlDatabase& file) { return readPages(file, profile, limit, detail); });
}

QFuture<std::optional<std::vector<PracticeEntry>>> PracticeRecord::answers()
{
    return read<std::vector<PracticeEntry>>([](QSqlDatabase& file) { return readAnswers(file); });
}

QFuture<bool> PracticeRecord::clear(int profile, RecordContents contents)
{
    return withFile<bool>(
        [this, profile, contents](QSqlDatabase& file) {
            if (!pending.empty())
                return false;
            clearContents(file, profile, contents);
            return true;
        },
        false);
}

QFuture<std::optional<std::vector<Mistake>>> PracticeRecord::mistakes(const MistakeFilter& filter)
{
    return read<std::vector<Mistake>>([filter](QSqlDatabase& file) { return readMistakes(file, filter); });
}

QFuture<std::optional<QDate>> PracticeRecord::nextDue(int profile)
{
    return read<QDate>([profile](QSqlDatabase& file) { return ::nextDue(file, profile); });
}

QFuture<std::optional<std::vector<Profile>>> PracticeRecord::profiles()
{
    return read<std::vector<Profile>>([](QSqlDatabase& file) { return readProfiles(file); });
}

QFuture<int> PracticeRecord::addProfile(const QString& name, const QString& grade)
{
    if (!isProfileName(name) || !gradeHalfYears().contains(grade))
        return QtFuture::makeReadyFuture(0);
    return withFile<int>([=](QSqlDatabase& file) { return insertProfile(file, name.trimmed(), grade); }, 0);
}

QFuture<bool> PracticeRecord::changeProfile(const Profile& profile)
{
    if (!isProfileName(profile.name) || !gradeHalfYears().contains(profile.grade))
        return QtFuture::makeReadyFuture(false);
    return withFile<bool>(
        [profile](QSqlDatabase& file) { return updateProfile(file, {profile.id, profile.name.trimmed(), profile.grade}); },
        false);
}

QFuture<bool> PracticeRecord::setChallenge(int profile, int challenge)
{
    if (challenge < 0 || challenge > 2)
        return QtFuture::makeReadyFuture(false);
    return withFile<bool>([=](QSqlDatabase& file) { return updateChallenge(file, profile, challenge); }, false);
}

QFuture<QString> PracticeRecord::removeProfile(int id, QDate day)
{
    return withFile<QString>(
        [this, id, day](QSqlDatabase& file) -> QString {
            const std::vector<Profile> all = readProfiles(file);
            const auto removed = std::find_if(all.begin(), all.end(), [id](const Profile& each) { return each.id == id; });
            if (removed == all.end() || all.size() < 2 || !pending.empty())
                return {};
            const QString aside =
                writePagesAside(readPages(file, id, INT_MAX, PageDetail::summary), localPath, removed->name, day);
            if (aside.isEmpty())
                return {};
            try {
                deleteProfile(file, id);
            } catch (const SqlFailure&) {
                QFile::remove(aside); // nothing was removed, so nothing was set aside
                throw;
            }
            return aside;
        },
        QString());
}

void PracticeRecord::work()
{
    if (onServer) {
        database = std::make_unique<QSqlDatabase>(addServerConnection(serverAddress(path).value_or(ServerAddress{}), connection));
    } else {
        database = std::make_unique<QSqlDatabase>(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection));
        database->setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyMilliseconds));
    }
    adoptLeftPages();
    if (ensureOpen())
        spill.makeReserve();
    writeWaiting(true);
    publish();
    for (;;) {
        Task task;
        bool arrived = false;
        {
            std::unique_lock lock(mutex);
            const auto woken = [this] { return stopping || !tasks.empty() || !incoming.empty(); };
            if (pending.empty())
                wake.wait(lock, woken);
            else
                wake.wait_until(lock, nextTry, woken);
            for (; !incoming.empty(); incoming.pop_front(), arrived = true)
                pending.push_back({std::move(incoming.front()), false});
            if (!tasks.empty()) {
                task = std::move(tasks.front());
                tasks.pop_front();
            } else if (stopping) {
                break;
            }
        }
        writeWaiting(arrived);
        if (task)
            task();
    }
    writeWaiting(true);
    database->close();
    database.reset();
    QSqlDatabase::removeDatabase(connection);
}

void PracticeRecord::writeWaiting(bool evenIfTriedLately)
{
    // Pages that could not be written are tried again a little later, not
    // before every read: a held file would make each read wait twice.
    if (pending.empty() || (writeFailed && !evenIfTriedLately && Clock::now() < nextTry))
        return;
    // After a failed write the file is opened afresh: a connection that a read
    // opened meanwhile may still be one SQLite opened read-only.
    if (writeFailed) {
        ready = false;
        database->close();
    }
    writeFailed = true;
    // A page on its way to a server is in a spill file first: a program killed
    // while the server takes it (or before it answers) loses nothing, and the
    // next one sends it again, stored once by its token.
    if (onServer)
        keepWaitingPages();
    while (!pending.empty() && ensureOpen()) {
        try {
            storePage(*database, pageToStore(pending.front().waiting.page), pending.front().waiting.token);
        } catch (const SqlFailure& failure) {
            fail(failure.error);
            break;
        }
        pending.pop_front();
    }
    writeFailed = !pending.empty();
    nextTry = Clock::now() + retryInterval;
    if (pending.empty()) {
        spill.removeAll();
        spill.makeReserve(); // given up to a full disk, perhaps, which has room again
    }
    // What could not be written is kept on disk too, so that closing the
    // program or a crash does not lose it.
    keepWaitingPages();
    publish();
}

void PracticeRecord::keepWaitingPages()
{
    for (Pending& page : pending)
        if (!page.spilled)
            page.spilled = spill.keep(page.waiting);
}

PracticeEntry PracticeRecord::pageToStore(PracticeEntry page) const
{
    // On a pupil's login every page is the pupil's: one marked before the
    // window knew who logged in (the server did not answer at the start)
    // would else be refused for ever.
    if (ownProfile)
        page.profile = *ownProfile;
    return page;
}

void PracticeRecord::adoptLeftPages()
{
    for (WaitingPage& page : spill.adopt())
        pending.push_back({std::move(page), true});
    if (pending.empty())
        spill.removeAll(); // files taken over that held no page
}

void PracticeRecord::publish()
{
    const int unkept = int(std::count_if(pending.begin(), pending.end(), [](const Pending& page) { return !page.spilled; }));
    const RecordStatus now{int(pending.size()), pending.empty() ? QString() : problem(), notice, unkept, movedAside};
    std::function<void(const RecordStatus&)> tell;
    {
        std::lock_guard lock(mutex);
        if (now.waiting == published.waiting && now.problem == published.problem && now.notice == published.notice
            && now.unkept == published.unkept && now.setAside == published.setAside)
            return;
        published = now;
        tell = listener;
    }
    if (tell)
        tell(now);
}
