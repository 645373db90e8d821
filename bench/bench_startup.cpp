// bench_startup [--rounds N] [--library-runs N] [TALLOWBY...]  (--library-runs 0: start-up only)
//
// Starts the real program (build/tallowby, or each build named) as a user
// starts it, with its timing report switched on, in turns with two yardsticks:
// a bare Qt window and a window with one line of Chinese. For each it takes
// the time to the first frame and the resident memory after a second of
// idling, and prints the medians, each round's ratio and their median. Then it
// clicks with xdotool, as a pupil would, and times the library's pages: the
// first story and the first exam paper, each on screen after its tab's click,
// with the memory above idle after them; and the first game, opened from its
// tab and its leaf, with the memory of all processes after it. Builds named
// on the command line are measured in the same turns, and each run's ratio to
// the first build is printed.

#include "engine_libraries.h"
#include "timing_report.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <optional>
#include <vector>

#include <signal.h>
#include <unistd.h>

namespace {

QTextStream out(stdout);

constexpr int idleMilliseconds = 1000; // before memory is read
constexpr int reportTimeout = 30000;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QString fixed(double value, int decimals = 1)
{
    return QString::number(value, 'f', decimals);
}

QString joined(const std::vector<double>& values, int decimals)
{
    QStringList texts;
    for (double value : values)
        texts.append(fixed(value, decimals));
    return texts.join(u' ');
}

QByteArray readProc(qint64 pid, const char* file)
{
    QFile proc(QStringLiteral("/proc/%1/%2").arg(pid).arg(QString::fromLatin1(file)));
    return proc.open(QIODevice::ReadOnly) ? proc.readAll() : QByteArray();
}

// A "Name:   value kB" field of /proc/<pid>/status or smaps_rollup, as a number.
double procField(const QByteArray& text, const QByteArray& name)
{
    for (const QByteArray& line : text.split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).simplified().split(' ').first().toDouble();
    return -1;
}

double residentMiB(qint64 pid)
{
    return procField(readProc(pid, "status"), "VmRSS") / 1024;
}

// The process and all its descendants: the browser engine's helper processes
// are children of its zygote, which is a child of the program.
std::vector<qint64> processTree(qint64 root)
{
    std::multimap<qint64, qint64> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        const QByteArray stat = readProc(pid, "stat");
        // pid (comm) state ppid ...; comm may hold blanks and brackets.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children.emplace(fields[1].toLongLong(), pid);
    }
    std::vector<qint64> tree{root};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const auto [first, last] = children.equal_range(tree[i]);
        for (auto child = first; child != last; ++child)
            tree.push_back(child->second);
    }
    return tree;
}

// Qt wants one for a program started outside a desktop session.
const QTemporaryDir& runtimeFolder()
{
    static const QTemporaryDir folder;
    return folder;
}

// A program started with the timing report on, in a process group of its own
// so that it is ended with every process it started.
class Launched {
public:
    explicit Launched(const QString& program)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(timingReportVariable), QStringLiteral("1"));
        if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR")))
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder().path());
        process.setProcessEnvironment(environment);
        process.setChildProcessModifier([] { setpgid(0, 0); });
        // What the programs say on standard error (the browser engine says a lot) goes to a file.
        process.setStandardErrorFile(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_startup.log"),
                                     QIODevice::Append);
        clock.start();
        process.start(program, {});
    }

    ~Launched()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        ::kill(-pid(), SIGTERM);
        if (!process.waitForFinished(5000)) {
            ::kill(-pid(), SIGKILL);
            process.waitForFinished(5000);
        }
    }

    qint64 pid() const { return process.processId(); }

    // Waits for the next report line that starts with word; its other fields.
    // The time it was read is kept in seenAfter, in ms since the start.
    std::optional<QStringList> waitFor(const QString& word)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < reportTimeout) {
            while (process.canReadLine()) {
                QStringList fields = QString::fromLocal8Bit(process.readLine()).simplified().split(u' ');
                lines.append(fields);
                if (fields.first() == word) {
                    seenAfter = clock.nsecsElapsed() / 1e6;
                    fields.removeFirst();
                    return fields;
                }
            }
            if (!process.waitForReadyRead(reportTimeout - int(waited.elapsed())))
                break;
        }
        return std::nullopt;
    }

    // A report line already read, found by its first fields.
    std::optional<QStringList> line(const QStringList& start) const
    {
        for (const QStringList& fields : lines)
            if (fields.mid(0, start.size()) == start)
                return fields.mid(start.size());
        return std::nullopt;
    }

    double seenAfter = -1;

private:
    QProcess process;
    QElapsedTimer clock;
    QList<QStringList> lines;
};

struct Program {
    Program(QString label, QString path, bool yardstick = false)
        : label(std::move(label)), path(std::move(path)), yardstick(yardstick)
    {
    }

    QString label;
    QString path;
    bool yardstick;
    std::vector<double> firstPaint; // ms
    std::vector<double> resident;   // MiB
    std::vector<double> threads;
};

bool startUp(Program& program)
{
    Launched launched(program.path);
    if (!launched.waitFor(QStringLiteral("first-paint"))) {
        out << program.path << " did not report its first frame; is a display (xvfb-run) available?" << Qt::endl;
        return false;
    }
    const double firstPaint = launched.seenAfter;
    QThread::msleep(idleMilliseconds);
    program.firstPaint.push_back(firstPaint);
    program.resident.push_back(residentMiB(launched.pid()));
    program.threads.push_back(procField(readProc(launched.pid(), "status"), "Threads"));
    return true;
}

void printComparison(const QString& what, const QString& unit, int decimals, const std::vector<Program>& programs,
                     std::vector<double> Program::*series, const Program& yardstick, double goal)
{
    out << what << " (" << unit << "), medians:";
    for (const Program& program : programs)
        out << "  " << program.label << " " << fixed(median(program.*series), decimals);
    out << Qt::endl;
    for (const Program& program : programs) {
        if (program.yardstick)
            continue;
        std::vector<double> ratios;
        for (std::size_t round = 0; round < (program.*series).size(); ++round)
            ratios.push_back((program.*series)[round] / (yardstick.*series)[round]);
        out << "  " << program.label << " / " << yardstick.label << ", each round: " << joined(ratios, 2) << Qt::endl;
        out << "  " << program.label << " / " << yardstick.label << ", median ratio " << fixed(median(ratios), 2);
        if (goal > 0)
            out << " (goal <= " << fixed(goal, 2) << (median(ratios) <= goal ? ", reached)" : ", not reached)");
        out << Qt::endl;
    }
}

// The memory of the program and every process it started, in MiB.
struct Memory {
    double resident = 0;
    double proportional = 0;
    int processes = 0;
};

Memory memoryOf(qint64 program)
{
    Memory memory;
    for (const qint64 pid : processTree(program)) {
        memory.resident += residentMiB(pid);
        memory.proportional += procField(readProc(pid, "smaps_rollup"), "Pss") / 1024;
        ++memory.processes;
    }
    return memory;
}

Memory memoryAfterIdling(const Launched& launched)
{
    QThread::msleep(idleMilliseconds);
    return memoryOf(launched.pid());
}

QStringList engineLibrariesOf(const Launched& launched)
{
    return browserEngineLibraries(QString::fromLocal8Bit(readProc(launched.pid(), "maps")));
}

// A click as a pupil clicks, and the page it opens: the frame that answers
// the click, the page there, the longest the window did not answer in
// between, and the view that shows it ("text", "engine", or none for a
// build whose report does not tell).
struct Click {
    double frame = -1;
    double loaded = -1;
    double stall = -1;
    QString view;
};

// A fresh start, idle for a second, then the clicks of one kind of run. The
// clicks go to the screen, where the window is: a build that remakes its
// window for the browser engine has another window id afterwards.
struct Started {
    std::unique_ptr<Launched> launched;
    QPoint window; // the window's place on the screen
    Memory idle;
    QStringList engineBefore; // engine libraries mapped before the first click
};

std::optional<QPoint> placeOnScreen(const QString& xdotool, const QString& window)
{
    QProcess geometry;
    geometry.start(xdotool, {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    if (!geometry.waitForFinished())
        return std::nullopt;
    QPoint place(-1, -1);
    for (const QString& line : QString::fromLatin1(geometry.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("X=")))
            place.setX(line.mid(2).toInt());
        if (line.startsWith(QStringLiteral("Y=")))
            place.setY(line.mid(2).toInt());
    }
    return place.x() < 0 || place.y() < 0 ? std::nullopt : std::optional<QPoint>(place);
}

std::optional<Started> startIdle(const QString& program, const QString& xdotool)
{
    Started started{std::make_unique<Launched>(program), {}, {}, {}};
    if (!started.launched->waitFor(QStringLiteral("first-paint")))
        return std::nullopt;
    const auto window = started.launched->line({QStringLiteral("window")});
    const auto place = window ? placeOnScreen(xdotool, window->first()) : std::nullopt;
    if (!place)
        return std::nullopt;
    started.window = *place;
    started.idle = memoryAfterIdling(*started.launched);
    started.engineBefore = engineLibrariesOf(*started.launched);
    return started;
}

// Clicks at a point of the window (as its report gives it) and waits for the page.
std::optional<Click> clickAndWait(Started& started, const QString& xdotool, const QStringList& at)
{
    if (at.size() < 2)
        return std::nullopt;
    QProcess::execute(xdotool, {QStringLiteral("mousemove"), QString::number(started.window.x() + at[0].toInt()),
                                QString::number(started.window.y() + at[1].toInt()), QStringLiteral("click"), QStringLiteral("1")});
    const auto frame = started.launched->waitFor(QStringLiteral("click-frame"));
    const auto loaded = started.launched->waitFor(QStringLiteral("page-loaded"));
    if (!frame || !loaded || loaded->size() < 2)
        return std::nullopt;
    return Click{frame->first().toDouble(), loaded->at(0).toDouble(), loaded->at(1).toDouble(), loaded->value(2)};
}

std::optional<Click> clickTab(Started& started, const QString& xdotool, int tab)
{
    const auto centre = started.launched->line({QStringLiteral("tab"), QString::number(tab)});
    return centre ? clickAndWait(started, xdotool, *centre) : std::nullopt;
}

// The first story and the first exam paper, each opened by its tab.
struct ReadingRun {
    std::vector<Click> pages;
    Memory idle;
    Memory after;
    QStringList engineAfter;
};

constexpr int readingTabs[] = {11, 12}; // 名人故事 and 各年级试卷 open their first page

std::optional<ReadingRun> openReadingPages(const QString& program, const QString& xdotool)
{
    auto started = startIdle(program, xdotool);
    if (!started)
        return std::nullopt;
    ReadingRun run;
    run.idle = started->idle;
    for (const int tab : readingTabs) {
        const auto click = clickTab(*started, xdotool, tab);
        if (!click)
            return std::nullopt;
        run.pages.push_back(*click);
    }
    run.after = memoryAfterIdling(*started->launched);
    run.engineAfter = engineLibrariesOf(*started->launched);
    return run;
}

// The tab 数学游戏, whose page is the library's start page, and then its
// first leaf, the first game. A build that opens the browser engine for the
// tab already shows its first library page in the engine.
struct GameRun {
    Click tab;
    Memory afterTab;
    Click game;
    Memory afterGame;
    QStringList engineBefore;
    int processesBefore = 0;
};

constexpr int gamesTab = 9;

std::optional<GameRun> openFirstGame(const QString& program, const QString& xdotool)
{
    // A build that does not tell where the leaf is has it where the others tell.
    static std::optional<QStringList> firstLeaf;
    auto started = startIdle(program, xdotool);
    if (!started)
        return std::nullopt;
    GameRun run;
    run.engineBefore = started->engineBefore;
    run.processesBefore = started->idle.processes;
    const auto tab = clickTab(*started, xdotool, gamesTab);
    if (!tab)
        return std::nullopt;
    run.tab = *tab;
    if (tab->view == u"text")
        firstLeaf = started->launched->waitFor(QStringLiteral("first-leaf"));
    run.afterTab = memoryAfterIdling(*started->launched); // as a pupil looks before choosing
    const auto game = firstLeaf ? clickAndWait(*started, xdotool, *firstLeaf) : std::nullopt;
    if (!game)
        return std::nullopt;
    run.game = *game;
    run.afterGame = memoryAfterIdling(*started->launched);
    return run;
}

template <typename Run, typename Value>
std::vector<double> seriesOf(const std::vector<Run>& runs, Value value)
{
    std::vector<double> values;
    for (const Run& run : runs)
        values.push_back(value(run));
    return values;
}

QString goal(double value, double limit)
{
    return value <= limit ? QStringLiteral("reached") : QStringLiteral("not reached");
}

void printMedian(const QString& what, const std::vector<double>& values, const QString& unit, const QString& goalText = {})
{
    out << "    " << what << ": median " << fixed(median(values)) << " " << unit << (goalText.isEmpty() ? QString() : u' ' + goalText)
        << "; runs: " << joined(values, 1) << Qt::endl;
}

// Each run of the first program over the same run of each other program,
// the one measured by its value and the other by otherValue, and their median.
template <typename Run, typename Value, typename OtherValue>
void printRatios(const QString& what, const std::map<const Program*, std::vector<Run>>& done, const Program& first, Value value,
                 OtherValue otherValue)
{
    if (!done.count(&first))
        return;
    const std::vector<double> base = seriesOf(done.at(&first), value);
    for (const auto& [program, runs] : done) {
        if (program == &first)
            continue;
        const std::vector<double> others = seriesOf(runs, otherValue);
        std::vector<double> ratios;
        for (std::size_t run = 0; run < others.size() && run < base.size(); ++run)
            ratios.push_back(base[run] / others[run]);
        out << "  " << what << ", " << first.label << " / " << program->label << ": median ratio " << fixed(median(ratios), 2)
            << "; runs: " << joined(ratios, 2) << Qt::endl;
    }
}

void printReading(const Program& program, const std::vector<ReadingRun>& runs)
{
    out << "  " << program.label << ":" << Qt::endl;
    for (std::size_t page = 0; page < std::size(readingTabs); ++page) {
        const auto loaded = seriesOf(runs, [page](const ReadingRun& run) { return run.pages[page].loaded; });
        const auto stall = seriesOf(runs, [page](const ReadingRun& run) { return run.pages[page].stall; });
        printMedian(QStringLiteral("tab %1, click to the page on screen").arg(readingTabs[page]), loaded, QStringLiteral("ms"),
                    QStringLiteral("(goal <= 50, %1)").arg(goal(median(loaded), 50)));
        printMedian(QStringLiteral("tab %1, longest the window did not answer").arg(readingTabs[page]), stall, QStringLiteral("ms"),
                    QStringLiteral("(goal <= 50 in every run, %1)").arg(goal(*std::max_element(stall.begin(), stall.end()), 50)));
    }
    const auto above = seriesOf(runs, [](const ReadingRun& run) { return run.after.resident - run.idle.resident; });
    printMedian(QStringLiteral("resident memory 1 s after, above idle (all processes)"), above, QStringLiteral("MiB"),
                QStringLiteral("(goal <= 15, %1)").arg(goal(median(above), 15)));
    const ReadingRun& last = runs.back();
    const bool noEngine = last.after.processes == 1 && last.engineAfter.isEmpty();
    out << "    afterwards: " << last.after.processes << " process(es), "
        << (last.engineAfter.isEmpty() ? QStringLiteral("no GL, LLVM or WebEngine library mapped")
                                       : QStringLiteral("engine libraries mapped: ") + last.engineAfter.join(QStringLiteral(", ")))
        << (noEngine ? " (goal: no engine, reached)" : " (goal: no engine, not reached)") << Qt::endl;
}

void printGame(const Program& program, const std::vector<GameRun>& runs)
{
    out << "  " << program.label << ":" << Qt::endl;
    const GameRun& first = runs.front();
    out << "    before the clicks: " << first.processesBefore << " process(es), "
        << (first.engineBefore.isEmpty() ? QStringLiteral("no GL, LLVM or WebEngine library mapped")
                                         : QStringLiteral("engine libraries mapped: ") + first.engineBefore.join(QStringLiteral(", ")))
        << Qt::endl;
    out << "    the tab's page in the " << (first.tab.view.isEmpty() ? QStringLiteral("engine") : first.tab.view) << " view:" << Qt::endl;
    printMedian(QStringLiteral("  click to the frame that answers it"), seriesOf(runs, [](const GameRun& run) { return run.tab.frame; }),
                QStringLiteral("ms"));
    printMedian(QStringLiteral("  click to the page"), seriesOf(runs, [](const GameRun& run) { return run.tab.loaded; }), QStringLiteral("ms"));
    printMedian(QStringLiteral("  longest the window did not answer"), seriesOf(runs, [](const GameRun& run) { return run.tab.stall; }),
                QStringLiteral("ms"));
    printMedian(QStringLiteral("  resident memory of all processes 1 s after"),
                seriesOf(runs, [](const GameRun& run) { return run.afterTab.resident; }), QStringLiteral("MiB"));
    printMedian(QStringLiteral("  proportional memory (PSS)"), seriesOf(runs, [](const GameRun& run) { return run.afterTab.proportional; }),
                QStringLiteral("MiB"));
    out << "    the first game:" << Qt::endl;
    printMedian(QStringLiteral("  click to the frame that answers it"), seriesOf(runs, [](const GameRun& run) { return run.game.frame; }),
                QStringLiteral("ms"));
    printMedian(QStringLiteral("  click to the game loaded"), seriesOf(runs, [](const GameRun& run) { return run.game.loaded; }),
                QStringLiteral("ms"));
    printMedian(QStringLiteral("  longest the window did not answer"), seriesOf(runs, [](const GameRun& run) { return run.game.stall; }),
                QStringLiteral("ms"));
    printMedian(QStringLiteral("  resident memory of all processes 1 s after"),
                seriesOf(runs, [](const GameRun& run) { return run.afterGame.resident; }), QStringLiteral("MiB"));
    printMedian(QStringLiteral("  proportional memory (PSS)"), seriesOf(runs, [](const GameRun& run) { return run.afterGame.proportional; }),
                QStringLiteral("MiB"));
    out << "      " << runs.back().afterGame.processes << " processes" << Qt::endl;
}

// Every program measured in turns, a fresh start each, as the start-up rounds.
// A program that does not report its pages is left out, with a line that says so.
template <typename Run, typename Measure>
std::map<const Program*, std::vector<Run>> inTurns(const std::vector<Program>& programs, int runs, Measure measure)
{
    std::map<const Program*, std::vector<Run>> done;
    std::set<const Program*> failed;
    for (int run = -1; run < runs; ++run) { // run -1 brings the files into the cache
        for (const Program& program : programs) {
            if (program.yardstick || failed.count(&program))
                continue;
            const auto result = measure(program.path);
            if (!result) {
                out << "  " << program.label << " did not report its pages; it is left out." << Qt::endl;
                failed.insert(&program);
                done.erase(&program);
            } else if (run >= 0) {
                done[&program].push_back(*result);
            }
        }
    }
    return done;
}

void benchLibrary(const std::vector<Program>& programs, int runs)
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty() || qEnvironmentVariable("QT_QPA_PLATFORM") == QStringLiteral("offscreen")) {
        out << "Library pages: not measured (it needs an X display and xdotool)." << Qt::endl;
        return;
    }
    const Program& first = programs.front();
    out << "Reading pages: tabs 11 (the first story) and 12 (the first exam paper) clicked with xdotool after a second "
        << "of idling, " << runs << " runs (each a fresh start):" << Qt::endl;
    const auto reading = inTurns<ReadingRun>(programs, runs, [&](const QString& path) { return openReadingPages(path, xdotool); });
    for (const auto& [program, results] : reading)
        printReading(*program, results);
    printRatios(QStringLiteral("first story on screen"), reading, first, [](const ReadingRun& run) { return run.pages[0].loaded; },
                [](const ReadingRun& run) { return run.pages[0].loaded; });

    out << "First game: tab " << gamesTab << " clicked after a second of idling, then a second later its first leaf, "
        << runs << " runs (each a fresh start):" << Qt::endl;
    const auto games = inTurns<GameRun>(programs, runs, [&](const QString& path) { return openFirstGame(path, xdotool); });
    for (const auto& [program, results] : games)
        printGame(*program, results);
    // Against a build whose tab opens its first library page in the engine.
    auto gameLoaded = [](const GameRun& run) { return run.game.loaded; };
    auto gameMemory = [](const GameRun& run) { return run.afterGame.resident; };
    auto gameShare = [](const GameRun& run) { return run.afterGame.proportional; };
    printRatios(QStringLiteral("first game loaded against the other's first library page"), games, first, gameLoaded,
                [](const GameRun& run) { return run.tab.loaded; });
    printRatios(QStringLiteral("resident memory after it"), games, first, gameMemory,
                [](const GameRun& run) { return run.afterTab.resident; });
    printRatios(QStringLiteral("proportional memory after it"), games, first, gameShare,
                [](const GameRun& run) { return run.afterTab.proportional; });
    printRatios(QStringLiteral("first game loaded against the other's first game"), games, first, gameLoaded, gameLoaded);
    printRatios(QStringLiteral("resident memory after it"), games, first, gameMemory, gameMemory);
    printRatios(QStringLiteral("proportional memory after it"), games, first, gameShare, gameShare);
}

QString machine()
{
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    QString model;
    if (cpuinfo.open(QIODevice::ReadOnly))
        for (const QByteArray& line : cpuinfo.readAll().split('\n'))
            if (line.startsWith("model name")) {
                model = QString::fromLatin1(line).section(u':', 1).trimmed();
                break;
            }
    QFile load(QStringLiteral("/proc/loadavg"));
    const QString average = load.open(QIODevice::ReadOnly) ? QString::fromLatin1(load.readAll()).section(u' ', 0, 2) : QString();
    return QStringLiteral("%1 × %2, load average %3, platform %4")
        .arg(QThread::idealThreadCount())
        .arg(model, average, qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("xcb")));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QString folder = QCoreApplication::applicationDirPath() + u'/';
    QStringList arguments = application.arguments().mid(1);
    auto option = [&](const QString& name, int fallback) {
        const int at = int(arguments.indexOf(name));
        if (at < 0 || at + 1 >= arguments.size())
            return fallback;
        const int value = arguments.at(at + 1).toInt();
        arguments.remove(at, 2);
        return value >= 0 ? value : fallback;
    };
    const int rounds = option(QStringLiteral("--rounds"), 15);
    const int libraryRuns = option(QStringLiteral("--library-runs"), 9);
    if (arguments.isEmpty())
        arguments.append(folder + QStringLiteral("tallowby"));

    std::vector<Program> programs;
    for (const QString& path : arguments)
        programs.emplace_back(arguments.size() == 1 ? QStringLiteral("tallowby") : QStringLiteral("tallowby ") + path,
                              QFileInfo(path).absoluteFilePath());
    programs.emplace_back(QStringLiteral("one-line-of-Chinese window"), folder + QStringLiteral("text_window_probe"), true);
    programs.emplace_back(QStringLiteral("bare window"), folder + QStringLiteral("bare_window_probe"), true);
    const Program& chineseLine = programs[programs.size() - 2];
    const Program& bare = programs.back();

    out << "Start-up: " << rounds << " rounds, each starting every program once in turn; first paint is the time "
        << "from starting the process to its first frame flushed, memory its resident set after " << idleMilliseconds
        << " ms idle." << Qt::endl;
    out << "Machine: " << machine() << Qt::endl;
    for (Program& program : programs) { // warms the file cache
        Program warmUp{program.label, program.path, program.yardstick};
        if (!startUp(warmUp))
            return 1;
    }
    for (int round = 0; round < rounds; ++round)
        for (Program& program : programs)
            if (!startUp(program))
                return 1;

    printComparison(QStringLiteral("First paint"), QStringLiteral("ms"), 1, programs, &Program::firstPaint, chineseLine, 1.25);
    printComparison(QStringLiteral("Idle resident memory"), QStringLiteral("MiB"), 1, programs, &Program::resident,
                    chineseLine, 1.20);
    out << "  (against the bare window:";
    for (const Program& program : programs)
        if (!program.yardstick)
            out << " first paint " << fixed(median(program.firstPaint) / median(bare.firstPaint), 2) << "×, memory "
                << fixed(median(program.resident) / median(bare.resident), 2) << "×;";
    out << " threads at idle:";
    for (const Program& program : programs)
        out << " " << program.label << " " << median(program.threads);
    out << ")" << Qt::endl;

    if (libraryRuns > 0)
        benchLibrary(programs, libraryRuns);
    out << "Machine at the end: " << machine() << Qt::endl;
    return 0;
}
