// The real window starts without the browser engine: no GL context, no GL
// driver, LLVM or WebEngine library in the process until the first game is
// opened. Runs offscreen and, where Xvfb is installed, under X11, where a
// GL context really loads the driver.

#include "browser_host.h"
#include "engine_libraries.h"
#include "main_window.h"
#include "reading_view.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QOpenGLContext>
#include <QTabBar>
#include <QTest>
#include <QWindow>

namespace {

QStringList engineLibrariesMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? browserEngineLibraries(QString::fromLocal8Bit(maps.readAll()))
                                          : QStringList{QStringLiteral("/proc/self/maps unreadable")};
}

// The engine's view, in a window of its own; found by class name, since the test does not link the engine.
QWidget* webView()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->inherits("QWebEngineView"))
            return widget;
    return nullptr;
}

constexpr int browserTimeout = 30000;

} // namespace

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowStartsWithoutTheBrowserEngine()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(500); // whatever start-up leaves for later has run
        QVERIFY2(engineLibrariesMapped().isEmpty(), qPrintable(engineLibrariesMapped().join(u'\n')));
        // Offscreen without a display no context can be made, but Qt would still have tried.
        QVERIFY2(!QOpenGLContext::globalShareContext(), "a GL context was made at start-up");
    }

    // The drawings are PNG files read as such: no image plugin is asked what they are.
    void theWindowLoadsNoImagePlugin()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        for (const QByteArray& line : maps.readAll().split('\n'))
            QVERIFY2(!line.contains("/imageformats/"), line.constData());
    }

    // The library's reading pages open in the program's own text view: the
    // start page of the games is there at once, without the engine.
    void theFirstLibraryTabOpensWithoutTheEngine()
    {
        window.findChild<QTabBar*>()->setCurrentIndex(9 - 1);
        auto* reading = window.findChild<ReadingView*>();
        QVERIFY(reading && reading->isVisible());
        QCOMPARE(reading->title(), QStringLiteral("数学小书房"));
        QTest::qWait(500);
        QVERIFY2(engineLibrariesMapped().isEmpty(), qPrintable(engineLibrariesMapped().join(u'\n')));
        QVERIFY(!QOpenGLContext::globalShareContext());
    }

    // The first game answers the click with an opening line; the engine and
    // the GL context it shares are made once that frame is on the screen. The
    // engine draws into a window of its own, so that the program's window is
    // never made again for the GPU, which would show it black for a moment.
    void theFirstGameStartsTheEngine()
    {
        const WId windowBefore = window.winId();
        clickNode(window, QStringLiteral("小熊分饼"));
        QWidget* host = window.widget(QStringLiteral("WebBrowser1"));
        auto* opening = host->findChild<QLabel*>(QStringLiteral("browserOpening"));
        QVERIFY(opening && opening->isVisible());
        QCOMPARE(opening->text(), QStringLiteral("正在打开…"));
        QVERIFY(engineLibrariesMapped().isEmpty());

        // The engine's window is embedded in the page once it has drawn the game.
        auto embedded = [host] {
            for (QWidget* child : host->findChildren<QWidget*>())
                if (child->inherits("QWindowContainer"))
                    return child;
            return static_cast<QWidget*>(nullptr);
        };
        QTRY_VERIFY_WITH_TIMEOUT(embedded() && embedded()->isVisible(), browserTimeout);
        QVERIFY(!opening->isVisible());
        QCOMPARE(embedded()->size(), host->size());
        QTRY_COMPARE(webView()->size(), host->size());
        QVERIFY(QOpenGLContext::globalShareContext());
        if (QGuiApplication::platformName() == QStringLiteral("xcb"))
            QVERIFY(QOpenGLContext::globalShareContext()->isValid());
        QTRY_COMPARE_WITH_TIMEOUT(webView()->property("title").toString(), QStringLiteral("小熊分饼"), browserTimeout);
        // The check above can see the engine: now it is there.
        QVERIFY(engineLibrariesMapped().join(u' ').contains(QStringLiteral("libQt6WebEngineCore")));
        QCOMPARE(window.winId(), windowBefore);
        QCOMPARE(window.windowHandle()->surfaceType(), QSurface::RasterSurface);
    }

private:
    MainWindow window{buildDir()};
};

// As the program's main() starts.
int main(int argc, char* argv[])
{
    prepareBrowserEngine();
    QApplication application(argc, argv);
    StartUpTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_start_up.moc"
