#pragma once

#include "record_entries.h"
#include "spill_file.h"

#include <QFuture>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class QSqlDatabase;
class QSqlError;
enum class FileFault;

// The pupil's practice record: a small SQLite file in the user's data folder
// that keeps every marked page with its questions, the mistake book and the
// profiles of the children who share it.
//
// All file work happens on a thread of the record's own, so the practice never
// waits for it, and nothing that goes wrong with the file stops the practice.
// A page is marked once and never dropped: one that cannot be written (a full
// disk, a read-only or locked file) waits in memory and in a small spill file
// of this program's, and is written when the file takes it again; it counts
// as stored only once SQLite has committed it, and as kept only once it is in
// the record or a spill file. A page for a school's server is in a spill file
// before it is sent. Only a file that SQLite cannot read (not a
// database, failing its check) or whose tables of ours lack their columns is
// set aside under a dated name; tables, indexes and statistics of others are
// left alone, and tables of ours that are missing are made anew. A busy file
// is waited for briefly and tried again later, never renamed.
//
// Reads and changes run on the record's thread after the pages marked before
// them: the QFuture is ready when they have run (continue it with then() on a
// window, or wait with result()). A read without a value could not read the file.
class PracticeRecord {
public:
    // filePath may be a school server's address, postgresql://…: the same record, kept there.
    explicit PracticeRecord(QString filePath, std::vector<ExerciseRename> renames = {});
    // Tries once more to write what waits; what still cannot be written stays in its spill file.
    ~PracticeRecord();
    PracticeRecord(const PracticeRecord&) = delete;
    PracticeRecord& operator=(const PracticeRecord&) = delete;

    // practice-record.db in the program's data folder of this user.
    static QString defaultPath();

    // Takes a marked page to be written; returns at once.
    void add(PracticeEntry page);
    // Tries at once to write every page that waits; true when none waits any longer.
    bool flush();
    // How the writing goes, as of the last try; returns at once.
    RecordStatus status() const;
    // Told the status at once, then on the record's thread whenever it changes.
    void setStatusListener(std::function<void(const RecordStatus&)> listener);

    // A profile's last pages, newest first, with their questions unless only
    // the summary is asked for.
    static constexpr int recentPages = 1000;
    QFuture<std::optional<std::vector<PracticeEntry>>> pages(int profile, int limit = recentPages,
                                                             PageDetail detail = PageDetail::withQuestions);
    // Every page of every profile this record lets us read (on a school's
    // server a pupil's own), oldest first, each question with no more than
    // its verdict, its own type and the seconds it took: what 智能练习 learns from.
    QFuture<std::optional<std::vector<PracticeEntry>>> answers();
    // Empties a profile's pages, its mistake book, or both. Refused (false)
    // while marked pages wait, since they belong to what is emptied.
    QFuture<bool> clear(int profile, RecordContents contents);

    // The mistakes the filter asks for, the soonest due first.
    QFuture<std::optional<std::vector<Mistake>>> mistakes(const MistakeFilter& filter);
    // When the profile's next mistake is due; an invalid date when the book is empty.
    QFuture<std::optional<QDate>> nextDue(int profile);

    QFuture<std::optional<std::vector<Profile>>> profiles();
    // The new profile's id, or that of the profile that has the name already
    // (another program may have added it just now); 0 when the name is empty,
    // the grade is not one of gradeHalfYears() or the file cannot be written.
    QFuture<int> addProfile(const QString& name, const QString& grade);
    // A new name and grade for a profile; false when refused as above or when there is no such profile.
    QFuture<bool> changeProfile(const Profile& profile);
    // The profile's level of challenge in 智能练习, 0 (轻松) to 2 (挑战); false
    // for another number, a profile that is not there, or a file that cannot be written.
    QFuture<bool> setChallenge(int profile, int challenge);
    // Writes the profile's pages as CSV into a file beside the record named
    // with the day, then deletes the profile, its pages and its mistakes.
    // Returns that file's path; empty when nothing was removed (the last
    // profile, an unknown one, pages that wait, a file that cannot be written).
    QFuture<QString> removeProfile(int id, QDate day = QDate::currentDate());

private:
    struct Pending {
        WaitingPage waiting;
        bool spilled; // also in a spill file
    };
    using Task = std::function<void()>;
    using Clock = std::chrono::steady_clock;

    void run(Task task);
    template <typename Result>
    QFuture<Result> ask(std::function<Result()> question);
    template <typename Result>
    QFuture<Result> withFile(std::function<Result(QSqlDatabase&)> work, Result failed);
    template <typename Value>
    QFuture<std::optional<Value>> read(std::function<Value(QSqlDatabase&)> reading);
    void work();
    void writeWaiting(bool evenIfTriedLately);
    PracticeEntry pageToStore(PracticeEntry page) const;
    // Puts every waiting page that is not in a spill file yet into one.
    void keepWaitingPages();
    // Takes the pages that programs which have ended left waiting.
    void adoptLeftPages();
    bool ensureOpen();
    FileFault openFile();
    bool setAside();
    void fail(const QSqlError& error);
    QString problem() const;
    void publish();

    const QString path;      // the record's file, or a school server's address
    const QString localPath; // the file of this computer beside which pages wait and CSV files are written
    const bool onServer;
    const std::vector<ExerciseRename> renames;
    const QString connection;
    SpillFiles spill;

    // Only the record's thread touches these.
    std::unique_ptr<QSqlDatabase> database; // made on the record's thread, which alone may use it
    bool ready = false;
    bool writeFailed = false;
    Clock::time_point nextTry; // when pages that failed are tried again
    FileFault fault{};
    std::optional<int> ownProfile; // on a pupil's login to a school's server, the pupil's profile
    std::deque<Pending> pending;
    QString notice;
    QString movedAside; // the path of the damaged file set aside

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<WaitingPage> incoming;
    std::deque<Task> tasks;
    bool stopping = false;
    RecordStatus published;
    std::function<void(const RecordStatus&)> listener;
    std::thread worker; // last: it starts once everything above exists
};
