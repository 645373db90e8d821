// bench_record: how long the window's thread waits for the practice record, on
// a healthy file and on one another program holds, for each call the window
// makes while the pupil practises (mark a page, ask for the status, ask for the
// pages). The record's file work runs on its own thread; none of these calls
// may hold up the window for more than 50 ms.

#include "adaptive_practice.h"
#include "main_form.h"
#include "practice_record.h"
#include "text_metrics.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

// The longest of a number of calls, in milliseconds.
double longest(int calls, const std::function<void(int)>& call)
{
    double worst = 0;
    for (int i = 0; i < calls; ++i) {
        QElapsedTimer timer;
        timer.start();
        call(i);
        worst = std::max(worst, timer.nsecsElapsed() / 1e6);
    }
    return worst;
}

PracticeEntry page(int number)
{
    PracticeEntry entry{QDateTime::currentDateTime(), 1, QStringLiteral("20以内加法"), number % 11, 10, 30, {}};
    for (int slot = 0; slot < 10; ++slot)
        entry.questions.push_back({slot, QStringLiteral("%1 + %2 =").arg(number).arg(slot), QStringLiteral("1"),
                                   QStringLiteral("2"), false, {}, QStringLiteral("[%1,%2]").arg(number).arg(slot)});
    return entry;
}

void measure(QTextStream& out, const QString& file, const QString& path)
{
    PracticeRecord record(path);
    out << file << ", add a marked page: " << longest(50, [&](int i) { record.add(page(i)); }) << " ms at the most\n";
    out << file << ", ask for the status: " << longest(50, [&](int) { record.status(); }) << " ms at the most\n";
    QFuture<std::optional<std::vector<PracticeEntry>>> pages;
    out << file << ", ask for the pages: " << longest(50, [&](int) { pages = record.pages(defaultProfile); })
        << " ms at the most\n";
    QElapsedTimer answered;
    answered.start();
    pages.waitForFinished();
    out << file << ", the pages answered on the record's thread after " << answered.elapsed() << " ms\n";
}

// 智能练习 on a record of many pages: the ratings learnt once from all its
// answers, then rounds chosen, each of which a click waits for as it waits for
// a tree leaf's page (goal: within a frame, 16 ms).
void measureRounds(QTextStream& out, const QString& path)
{
    PracticeRecord record(path);
    constexpr int pages = 3000;
    for (int i = 0; i < pages; ++i)
        record.add(page(i));
    record.flush();
    QElapsedTimer learning;
    learning.start();
    AdaptivePractice adaptive;
    adaptive.learn(record.answers().result().value_or(std::vector<PracticeEntry>{}),
                   record.profiles().result().value_or(std::vector<Profile>{}));
    out << "智能练习, read and learn the ratings of " << pages << " pages: " << learning.elapsed() << " ms\n";
    FixedTextMetrics metrics;
    MainForm form(metrics);
    const QStringList strands = AdaptivePractice::strands();
    out << "智能练习, choose and open a round: "
        << longest(200, [&](int i) { adaptive.openRound(form, defaultProfile, strands[i % strands.size()]); })
        << " ms at the most (goal: 16 ms)\n";
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("record.db"));
    measure(out, QStringLiteral("healthy file"), path);
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(path);
        other.open();
        QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE"));
        measure(out, QStringLiteral("locked file"), path);
        QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    measureRounds(out, folder.filePath(QStringLiteral("rounds.db")));
    return 0;
}
