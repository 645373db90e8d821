// The browser plugin: a Qt WebEngine view that plays the games, confined to
// the program folder.

#include "browser_plugin.h"

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QPrinter>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QWindow>

#include <memory>

namespace {

using LocalFileRule = BrowserPlugin::LocalFileRule;
using Elsewhere = std::function<void(const QUrl&)>;

// What a page may load: content it made itself, and files the rule admits.
bool mayLoad(const QUrl& url, const LocalFileRule& localFiles)
{
    const QString scheme = url.scheme();
    if (scheme == u"data" || scheme == u"blob")
        return true;
    return url.isLocalFile() && localFiles(url.toLocalFile());
}

// Sees every request of every page, not only navigations: style sheets and
// scripts, fetch and XHR, workers, and the handshakes of WebSockets.
class FolderOnly final : public QWebEngineUrlRequestInterceptor {
public:
    FolderOnly(LocalFileRule localFiles, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent), localFiles(std::move(localFiles))
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        info.block(!mayLoad(info.requestUrl(), localFiles));
    }

private:
    LocalFileRule localFiles;
};

// Shows only the pages the program opens: any other page a game leads to
// goes back to the program, which opens it as it opens every page.
class GamePage final : public QWebEnginePage {
public:
    GamePage(QWebEngineProfile* profile, LocalFileRule localFiles, Elsewhere elsewhere, QObject* parent)
        : QWebEnginePage(profile, parent), localFiles(std::move(localFiles)), elsewhere(std::move(elsewhere))
    {
        // No camera, microphone, screen, location or notifications for any page.
        connect(this, &QWebEnginePage::featurePermissionRequested, this, [this](const QUrl& origin, Feature feature) {
            setFeaturePermission(origin, feature, PermissionDeniedByUser);
        });
    }

    void expect(const QUrl& page) { expected = page; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame)
            return url.scheme() == u"about" || mayLoad(url, localFiles);
        // The page asked for, or the page shown loaded again.
        if (url == expected || url == shown) {
            shown = url;
            expected.clear();
            return true;
        }
        QMetaObject::invokeMethod(this, [this, url] { elsewhere(url); }, Qt::QueuedConnection);
        return false;
    }
    // A new window opens in this view instead, through the check above.
    QWebEnginePage* createWindow(WebWindowType) override { return this; }

    // No file of the pupil's is handed to a page.
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }

private:
    LocalFileRule localFiles;
    Elsewhere elsewhere;
    QUrl expected;
    QUrl shown;
};

// A peer connection reaches STUN and TURN servers past the interceptor, so a
// document loses the constructor before its own scripts run. The engine
// runs no script in a new frame's first empty document, so this narrows the
// way out rather than closing it; the engine has no switch that does.
QWebEngineScript withoutPeerConnections()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("withoutPeerConnections"));
    script.setSourceCode(QStringLiteral("delete window.RTCPeerConnection; delete window.webkitRTCPeerConnection;"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    return script;
}

// The engine's window takes the size of its place in the program's window.
class FollowsSize final : public QObject {
public:
    FollowsSize(QWidget* window, QObject* parent) : QObject(parent), window(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            window->resize(static_cast<QWidget*>(watched)->size());
        return false;
    }

private:
    QWidget* window;
};

class WebEngineBrowserView final : public BrowserView {
public:
    WebEngineBrowserView(QWidget* parent, const LocalFileRule& localFiles, const Elsewhere& elsewhere)
        : window(std::make_unique<QWidget>()), view(new QWebEngineView(window.get()))
    {
        // An off-the-record profile: the games write no cache or cookies to disk.
        auto* profile = new QWebEngineProfile;
        QWebEngineSettings* settings = profile->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        // Pages may read files, and the interceptor admits only the folder's.
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        settings->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        // No raw browser error page, ever: a failed load goes back to the program.
        settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        profile->setUrlRequestInterceptor(new FolderOnly(localFiles, profile));
        profile->scripts()->insert(withoutPeerConnections());
        page = new GamePage(profile, localFiles, elsewhere, view);
        // The page must go before its profile: the page owns the profile.
        profile->setParent(page);
        view->setPage(page);
        view->setContextMenuPolicy(Qt::NoContextMenu);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);

        QObject::connect(page, &QWebEnginePage::loadingChanged, view, [this, elsewhere](const QWebEngineLoadingInfo& loading) {
            if (loading.status() == QWebEngineLoadingInfo::LoadStartedStatus)
                return;
            // A load stopped by the next one is not a failure.
            if (loading.status() == QWebEngineLoadingInfo::LoadFailedStatus)
                elsewhere(loading.url());
            if (loading.status() != QWebEngineLoadingInfo::LoadSucceededStatus)
                return;
            view->setZoomFactor(zoom); // the engine may reset it for a page of another origin
            if (loading.url() != blank() && loaded)
                loaded();
        });

        // The engine draws the page with the GPU into a widget of its own,
        // made at the first load. Its window is made only after that, so that
        // the window is made for the GPU from the start and is never remade.
        load(blank());
        window->winId();
        container = QWidget::createWindowContainer(window->windowHandle(), parent);
        container->setFocusPolicy(Qt::StrongFocus);
        container->installEventFilter(new FollowsSize(window.get(), container));
        window->show();
    }

    ~WebEngineBrowserView() override
    {
        // The window goes before its container, which would delete it as its own.
        window.reset();
        delete container;
    }

    QWidget* widget() override { return container; }
    void open(const QUrl& game) override { load(game); }
    void leave() override { load(blank()); }
    void setZoom(double factor) override
    {
        zoom = factor;
        view->setZoomFactor(factor);
    }
    void print(QPrinter& printer, std::function<void(bool)> done) override
    {
        // Saved as PDF, the engine writes the page itself, its text still text;
        // for a printer it paints the pages as pictures.
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
            QObject::connect(page, &QWebEnginePage::pdfPrintingFinished, view,
                             [done = std::move(done)](const QString&, bool printed) { done(printed); },
                             Qt::SingleShotConnection);
            page->printToPdf(printer.outputFileName(), printer.pageLayout());
            return;
        }
        QObject::connect(view, &QWebEngineView::printFinished, view, std::move(done), Qt::SingleShotConnection);
        view->print(&printer);
    }
    void onPrintRequested(std::function<void()> request) override
    {
        QObject::connect(view, &QWebEngineView::printRequested, view, std::move(request));
    }
    void onLoaded(std::function<void()> told) override { loaded = std::move(told); }

private:
    static QUrl blank() { return QUrl(QStringLiteral("about:blank")); }

    void load(const QUrl& url)
    {
        page->expect(url);
        view->load(url);
    }

    std::unique_ptr<QWidget> window;
    QWebEngineView* view;
    GamePage* page = nullptr;
    QWidget* container = nullptr;
    double zoom = 1;
    std::function<void()> loaded;
};

} // namespace

class WebEngineBrowserPlugin final : public QObject, public BrowserPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BrowserPlugin_iid)
    Q_INTERFACES(BrowserPlugin)

public:
    BrowserView* createView(QWidget* parent, LocalFileRule localFiles, Elsewhere elsewhere) override
    {
        return new WebEngineBrowserView(parent, localFiles, elsewhere);
    }
};

#include "web_engine_browser.moc"
