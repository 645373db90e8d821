// The games as a pupil sees them: the real program, started as a user starts
// it on an X display (Xvfb, software GL), with and without a window manager,
// opens three games from the tree of 数学游戏, clicked with xdotool. A
// screenshot of the game area must show the game drawn over the whole area,
// a click into it must change the picture, and the window must still answer.

#include "timing_report.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <optional>

#include <signal.h>
#include <unistd.h>

namespace {

constexpr int reportTimeout = 60000; // the engine's first start under software GL is slow
constexpr int drawnTimeout = 20000;

// The program with its timing report on, in a process group of its own so
// that the engine's processes end with it, with a record and settings of its own.
class Program {
public:
    // What the program says on standard error goes to errorFile.
    Program(const QString& path, const QString& home, const QString& errorFile)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(timingReportVariable), QStringLiteral("1"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(environment);
        process.setChildProcessModifier([] { setpgid(0, 0); });
        process.setStandardErrorFile(errorFile);
        process.start(path, {});
    }

    ~Program()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        ::kill(-pid_t(process.processId()), SIGTERM);
        if (!process.waitForFinished(5000)) {
            ::kill(-pid_t(process.processId()), SIGKILL);
            process.waitForFinished(5000);
        }
    }

    // The other fields of the next report line that starts with word.
    std::optional<QStringList> waitFor(const QString& word)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < reportTimeout) {
            while (process.canReadLine()) {
                QStringList fields = QString::fromUtf8(process.readLine()).simplified().split(u' ');
                const QString first = fields.takeFirst();
                if (first == u"leaf" && fields.size() >= 3)
                    leaves[fields.mid(0, fields.size() - 2).join(u' ')] = {fields.at(fields.size() - 2).toInt(), fields.last().toInt()};
                if (first == u"window" && fields.size() == 1)
                    window = fields[0].toULongLong();
                if (first == u"tab" && fields.size() == 3)
                    tabs[fields[0].toInt()] = {fields[1].toInt(), fields[2].toInt()};
                if (first == u"browser" && fields.size() == 4)
                    browser = QRect(fields[0].toInt(), fields[1].toInt(), fields[2].toInt(), fields[3].toInt());
                if (first == word)
                    return fields;
            }
            if (process.state() == QProcess::NotRunning)
                return std::nullopt;
            process.waitForReadyRead(100);
        }
        return std::nullopt;
    }

    QProcess process;
    WId window = 0;
    std::map<int, QPoint> tabs;       // by number from 1, their centres in window coordinates
    std::map<QString, QPoint> leaves; // by name, in window coordinates, as last told
    QRect browser;                    // where the games are shown, in window coordinates
};

// A process of the display, such as the window manager, ended with the test.
struct Helper {
    explicit Helper(const QString& program)
    {
        if (!program.isEmpty())
            process.start(program, {});
    }
    ~Helper()
    {
        process.terminate();
        process.waitForFinished(3000);
    }
    QProcess process;
};

// The picture is blank where nearly all of it is one colour.
bool blank(const QImage& picture)
{
    std::map<QRgb, int> colours;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            ++colours[picture.pixel(x, y)];
    int most = 0;
    for (const auto& [colour, count] : colours)
        most = std::max(most, count);
    return most > (picture.width() / 2) * (picture.height() / 2) * 95 / 100;
}

// A game is drawn over its whole area: its stage has no white or grey of the
// window's own in any corner, since the games paint their sky and sand to the edges.
bool drawnToTheCorners(const QImage& area)
{
    const int inset = 6;
    const QPoint corners[] = {{inset, inset},
                              {area.width() - 1 - inset, inset},
                              {inset, area.height() - 1 - inset},
                              {area.width() - 1 - inset, area.height() - 1 - inset}};
    for (const QPoint corner : corners) {
        const QColor colour = area.pixelColor(corner);
        if (colour.saturation() < 12) // white, grey or black: the window, not the game
            return false;
    }
    return true;
}

double changedShare(const QImage& before, const QImage& after)
{
    if (before.size() != after.size())
        return 1;
    int changed = 0;
    for (int y = 0; y < before.height(); y += 2)
        for (int x = 0; x < before.width(); x += 2)
            changed += before.pixel(x, y) != after.pixel(x, y);
    return changed / double((before.width() / 2) * (before.height() / 2));
}

} // namespace

class GamesOnScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X display: run under xvfb-run");
        xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xdotool.isEmpty())
            QSKIP("xdotool is not installed (make test installs it)");
        program = qEnvironmentVariable("TALLOWBY_BUILD_DIR") + QStringLiteral("/tallowby");
        QVERIFY2(QFileInfo::exists(program), qPrintable(program));
        // The game areas as they were seen, for a look when a check fails.
        shotFolder.setPath(qEnvironmentVariable("TALLOWBY_BUILD_DIR") + QStringLiteral("/games-on-screen"));
        QVERIFY(shotFolder.mkpath(QStringLiteral(".")));
    }

    void gamesShowAndAnswerClicks_data()
    {
        QTest::addColumn<QString>("windowManager");
        QTest::newRow("no window manager") << QString();
        QTest::newRow("openbox") << QStringLiteral("openbox");
    }

    void gamesShowAndAnswerClicks()
    {
        QFETCH(QString, windowManager);
        QString manager;
        if (!windowManager.isEmpty()) {
            manager = QStandardPaths::findExecutable(windowManager);
            if (manager.isEmpty())
                QSKIP("openbox is not installed (make test installs it)");
        }
        Helper managing(manager);
        if (!manager.isEmpty())
            QVERIFY(waitForWindowManager());

        QTemporaryDir home;
        Program tallowby(program, home.path(), shotFolder.filePath(runName() + QStringLiteral(".log")));
        QVERIFY2(tallowby.waitFor(QStringLiteral("first-paint")), "the program did not show its window");
        windowId = tallowby.window;
        QVERIFY(windowId != 0);
        QVERIFY(tallowby.tabs.count(9) && tallowby.tabs.count(1));

        click(tallowby.tabs[9]); // 数学游戏
        QVERIFY2(tallowby.waitFor(QStringLiteral("page-loaded")), "the games' start page did not open");
        QVERIFY(!tallowby.browser.isEmpty());

        for (const QString& game : {QStringLiteral("小熊分饼"), QStringLiteral("10以内的加减法"), QStringLiteral("数字大小顺序")}) {
            const auto leaf = tallowby.leaves.find(game);
            QVERIFY2(leaf != tallowby.leaves.end(), qPrintable(game + QStringLiteral(" is not in the tree in sight")));
            click(leaf->second);
            const auto loaded = tallowby.waitFor(QStringLiteral("page-loaded"));
            QVERIFY2(loaded && loaded->value(2) == u"engine", qPrintable(game + QStringLiteral(" was not loaded by the engine")));

            const QImage drawn = waitForGame(tallowby.browser);
            const QString saved = shotFolder.filePath(QStringLiteral("%1-%2.png").arg(runName(), game));
            drawn.save(saved);
            QVERIFY2(!blank(drawn), qPrintable(game + QStringLiteral(" is blank: ") + saved));
            QVERIFY2(drawnToTheCorners(drawn), qPrintable(game + QStringLiteral(" does not fill its area: ") + saved));

            QVERIFY2(answersAClick(tallowby.browser, drawn), qPrintable(game + QStringLiteral(" did not answer a click")));
        }
        // The window still answers: a tab's click is drawn.
        click(tallowby.tabs[1]);
        QVERIFY2(tallowby.waitFor(QStringLiteral("click-frame")), "the window no longer answers");
    }

private:
    bool waitForWindowManager()
    {
        // A window manager names itself on the root window once it runs.
        for (int tries = 0; tries < 100; ++tries) {
            QProcess property;
            property.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            property.waitForFinished();
            if (property.readAllStandardOutput().contains("window id"))
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    // The screen's size and the data row, which name the run's files.
    static QString runName()
    {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        return QStringLiteral("%1x%2-%3").arg(screen.width()).arg(screen.height()).arg(QString::fromUtf8(QTest::currentDataTag()));
    }

    void click(QPoint at)
    {
        QProcess::execute(xdotool, {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(windowId),
                                    QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    }

    QImage grab(const QRect& area) const
    {
        return QGuiApplication::primaryScreen()->grabWindow(windowId, area.x(), area.y(), area.width(), area.height()).toImage();
    }

    // The game area once the game is drawn in it, or as it is after the wait.
    QImage waitForGame(const QRect& area) const
    {
        QElapsedTimer waited;
        waited.start();
        QImage shot = grab(area);
        while (waited.elapsed() < drawnTimeout && (blank(shot) || !drawnToTheCorners(shot))) {
            QTest::qWait(250);
            shot = grab(area);
        }
        QTest::qWait(500); // the game's first transitions
        return grab(area);
    }

    // Clicks down the middle of the game, where each game has its start
    // button under its cover, until a click changes much of the picture.
    bool answersAClick(const QRect& area, const QImage& before)
    {
        for (int step = 5; step <= 9; ++step) {
            click(area.topLeft() + QPoint(area.width() / 2, area.height() * step / 10));
            QTest::qWait(800);
            if (changedShare(before, grab(area)) > 0.05)
                return true;
        }
        return false;
    }

    QString xdotool;
    QString program;
    QDir shotFolder;
    WId windowId = 0;
};

QTEST_MAIN(GamesOnScreenTest)
#include "test_games_on_screen.moc"
