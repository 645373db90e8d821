#include "browser_host.h"

#include "library_address.h"
#include "print_plugin.h"
#include "reading_view.h"
#include "window_plugins.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QPagedPaintDevice>
#include <QTimer>

#include <unistd.h>

// The engine's views share their textures with its GPU thread through Qt's
// global share context. Qt makes that context in the application's constructor
// when Qt::AA_ShareOpenGLContexts is set, which loads the GL driver (and LLVM
// for a software one) and starts its threads in every run, for a browser that
// most runs never open. So the program makes the context itself, just before
// the engine loads, with the setter that Qt GUI exports for the engine without
// publishing it. Its behaviour is known for Qt 6 (and checked by the start-up
// test); under any other Qt the attribute is set as Qt documents it.
#if QT_VERSION >= QT_VERSION_CHECK(6, 2, 0) && QT_VERSION < QT_VERSION_CHECK(7, 0, 0)
#define TALLOWBY_LATE_SHARE_CONTEXT
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE
#endif

void prepareBrowserEngine()
{
    // The engine refuses to start as root unless its sandbox is off; as any
    // other user the sandbox stays on.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The engine's window is embedded in a native container; without this
    // every widget beside the container and its parents would be made a
    // native window too, each drawn and stacked by the window system.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
#ifndef TALLOWBY_LATE_SHARE_CONTEXT
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
}

// As the application's constructor would have made it. Where no context can be
// made (offscreen without a display) the engine draws without one, as it does
// when Qt's own attempt fails.
static void makeShareContext()
{
#ifdef TALLOWBY_LATE_SHARE_CONTEXT
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(qApp);
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
#endif
}

BrowserHost::BrowserHost(const QString& programFolder, QWidget* parent)
    : QWidget(parent), folder(programFolder),
      reading(new ReadingView([inside = folder](const QString& file) { return inside.holds(file); }, this))
{
    reading->linkFollowed = [this](const QUrl& page) {
        if (linkFollowed)
            linkFollowed(folder.addressOf(page));
    };
    opening = new QLabel(QStringLiteral("正在打开…"), this);
    opening->setObjectName(QStringLiteral("browserOpening"));
    opening->setAlignment(Qt::AlignCenter);
    opening->hide();
}

BrowserHost::~BrowserHost() = default;

void BrowserHost::render(const WebBrowser& browser)
{
    if (browser.navigationCount() == shownNavigation)
        return;
    shownNavigation = browser.navigationCount();
    open(browser.address());
}

void BrowserHost::open(const QString& address)
{
    const LibraryPage page = folder.resolve(address);
    if (page.kind != LibraryPage::Kind::File) {
        readOwnPage(page, address);
        return;
    }
    if (page.game) {
        play(page.localFile);
        return;
    }
    QFile file(folder.readingFileOf(page.localFile));
    if (!file.open(QIODevice::ReadOnly)) {
        readOwnPage({LibraryPage::Kind::Missing, page.localFile}, address);
        return;
    }
    read(QString::fromUtf8(file.readAll()), page.localFile);
}

void BrowserHost::read(const QString& html, const QString& localFile)
{
    // A game out of sight stops playing.
    if (engine && !gameShown.isEmpty())
        engine->leave();
    gameShown.clear();
    showOnly(reading);
    reading->showPage(html, QUrl::fromLocalFile(localFile));
}

void BrowserHost::readOwnPage(const LibraryPage& page, const QString& address)
{
    if (page.kind == LibraryPage::Kind::Missing)
        read(missingPageHtml(QFileInfo(page.localFile).completeBaseName()), folder.path() + u'/');
    else
        read(refusedPageHtml(address.section(u'/', -1, -1, QString::SectionSkipEmpty)), folder.path() + u'/');
}

void BrowserHost::play(const QString& localFile)
{
    gameShown = localFile;
    if (unavailable) {
        showOnly(unavailable);
        return;
    }
    if (!engine) {
        // The engine takes a while to start: the page frame with its opening
        // line is shown first, and the engine starts once that frame is on
        // the screen (it is flushed right after the paint, before the event
        // loop turns).
        showOnly(opening);
        engineRequested = true;
        update();
        return;
    }
    // After a reading page the opening line stands until the game is drawn.
    if (!engine->widget()->isVisible())
        showOnly(opening);
    engine->open(QUrl::fromLocalFile(localFile));
}

void BrowserHost::paintEvent(QPaintEvent*)
{
    if (std::exchange(engineRequested, false))
        QTimer::singleShot(0, this, &BrowserHost::startEngine);
}

void BrowserHost::startEngine()
{
    if (engine || unavailable)
        return;
    makeShareContext();
    loadPlugin();
    if (unavailable && !gameShown.isEmpty())
        showOnly(unavailable);
    else if (engine && !gameShown.isEmpty())
        engine->open(QUrl::fromLocalFile(gameShown));
}

void BrowserHost::loadPlugin()
{
    QString why;
    if (auto* plugin = ::loadPlugin<BrowserPlugin>(QStringLiteral(TALLOWBY_BROWSER_PLUGIN), &why)) {
        engine.reset(plugin->createView(
            this, [inside = folder](const QString& file) { return inside.holds(file); },
            [this](const QUrl& page) { gameLeadsTo(page); }));
        engine->widget()->setGeometry(rect());
        engine->widget()->hide();
        engine->setZoom(zoom);
        engine->onPrintRequested([this] { print(); });
        engine->onLoaded([this] { gameLoaded(); });
        return;
    }
    unavailable = new QLabel(QStringLiteral("这台电脑上的网页显示部件没有装好，暂时玩不了游戏。"), this);
    unavailable->setObjectName(QStringLiteral("browserUnavailable"));
    unavailable->setAlignment(Qt::AlignCenter);
    unavailable->setWordWrap(true);
    unavailable->setToolTip(why);
    unavailable->setGeometry(rect());
    unavailable->hide();
}

void BrowserHost::gameLoaded()
{
    // Shown once it has drawn a game, so that its window never shows empty.
    if (!gameShown.isEmpty())
        showOnly(engine->widget());
}

void BrowserHost::gameLeadsTo(const QUrl& page)
{
    // The game asked for could not be loaded: never asked for again, so that
    // a page that fails cannot loop.
    if (page.isLocalFile() && page.toLocalFile() == gameShown) {
        readOwnPage({LibraryPage::Kind::Missing, gameShown}, gameShown);
        return;
    }
    if (linkFollowed)
        linkFollowed(folder.addressOf(page));
}

std::vector<QWidget*> BrowserHost::views() const
{
    std::vector<QWidget*> all{reading, opening};
    if (unavailable)
        all.push_back(unavailable);
    if (engine)
        all.push_back(engine->widget());
    return all;
}

void BrowserHost::showOnly(QWidget* shown)
{
    for (QWidget* each : views())
        each->setVisible(each == shown);
}

void BrowserHost::setZoom(double factor)
{
    zoom = factor;
    reading->setZoom(factor);
    if (engine)
        engine->setZoom(factor);
}

bool BrowserHost::print()
{
    // One print dialog at a time, however often a game asks.
    if (askingToPrint || printing)
        return false;
    auto* printing = pluginOrWarning<PrintPlugin>(this, QStringLiteral(TALLOWBY_PRINT_PLUGIN), QStringLiteral("打印这一页"),
                                                  QStringLiteral("打印"));
    if (!printing)
        return false;
    askingToPrint = true;
    ChosenPrinter chosen = printing->askForPrinter(this, QStringLiteral("打印这一页"));
    askingToPrint = false;
    // Printed into a file, the page says where the file is once it is written.
    const QString file = chosen.file;
    return chosen.printer && printInto(std::move(chosen.printer), [this, file](bool printed) {
        if (file.isEmpty())
            return;
        auto* told = new QMessageBox(printed ? QMessageBox::Information : QMessageBox::Warning, QStringLiteral("打印这一页"),
                                     printed ? QStringLiteral("这一页存到了：%1").arg(file)
                                             : QStringLiteral("这一页没有存成：%1").arg(file),
                                     QMessageBox::Ok, this);
        told->setObjectName(QStringLiteral("printedToFile"));
        told->setAttribute(Qt::WA_DeleteOnClose);
        told->open();
    });
}

bool BrowserHost::printInto(std::unique_ptr<QPagedPaintDevice> printer, std::function<void(bool)> done)
{
    if (printing)
        return false;
    if (reading->isVisible()) {
        reading->printPage(*printer);
        if (done)
            done(true);
        return true;
    }
    if (!engine || !engine->widget()->isVisible())
        return false;
    printing = std::move(printer);
    engine->print(*printing, [this, done = std::move(done)](bool printed) {
        printing.reset();
        if (done)
            done(printed);
    });
    return true;
}

void BrowserHost::resizeEvent(QResizeEvent*)
{
    for (QWidget* each : views())
        each->setGeometry(rect());
}
