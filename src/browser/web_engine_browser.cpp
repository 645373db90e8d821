// The browser plugin: a Qt WebEngine view that plays the games, sealed off
// from everything but the program folder.

#include "browser_plugin.h"
#include "sealed_engine.h"

#include <QEvent>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QObject>
#include <QPrinter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWindow>

#include <memory>
#include <utility>

#include <signal.h>

namespace {

using LocalFileRule = BrowserPlugin::LocalFileRule;
using Elsewhere = std::function<void(const QUrl&)>;

// A page that has not loaded this long after it was asked for is taken to hang.
constexpr int answerMilliseconds = 5000;

// At most one dialog of a page at a time, and none after three in a row, so
// that a page that asks again and again (alert() in a loop, print() fifty
// times) cannot lock the window. The pupil's next click or key in the page
// starts a new row.
class DialogLimit {
public:
    static constexpr int inARowAllowed = 3;

    // Runs show as one dialog, unless that breaks the rule.
    bool run(const std::function<void()>& show)
    {
        if (open || inARow >= inARowAllowed)
            return false;
        open = true;
        ++inARow;
        show();
        open = false;
        return true;
    }
    void startNewRow() { inARow = 0; }

private:
    bool open = false;
    int inARow = 0;
};

QString dialogTitle()
{
    return QStringLiteral("数学游戏");
}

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
    DialogLimit dialogs;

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

    // A game's dialogs speak as the program: titled in Chinese, not with the
    // engine's "JavaScript Alert - file:///…", and their text shown as it is.
    void javaScriptAlert(const QUrl&, const QString& message) override
    {
        dialogs.run([&] {
            QMessageBox alert(QMessageBox::Information, dialogTitle(), message, QMessageBox::Ok, QWebEngineView::forPage(this));
            alert.setTextFormat(Qt::PlainText);
            alert.exec();
        });
    }
    bool javaScriptConfirm(const QUrl&, const QString& message) override
    {
        bool confirmed = false;
        dialogs.run([&] {
            QMessageBox question(QMessageBox::Question, dialogTitle(), message, QMessageBox::Ok | QMessageBox::Cancel,
                                 QWebEngineView::forPage(this));
            question.setTextFormat(Qt::PlainText);
            confirmed = question.exec() == QMessageBox::Ok;
        });
        return confirmed;
    }
    bool javaScriptPrompt(const QUrl&, const QString& message, const QString& value, QString* result) override
    {
        bool answered = false;
        dialogs.run([&] {
            QInputDialog prompt(QWebEngineView::forPage(this));
            prompt.setWindowTitle(dialogTitle());
            prompt.setLabelText(message);
            if (auto* label = prompt.findChild<QLabel*>())
                label->setTextFormat(Qt::PlainText);
            prompt.setTextValue(value);
            answered = prompt.exec() == QDialog::Accepted;
            if (answered && result)
                *result = prompt.textValue();
        });
        return answered;
    }
    // No file of the pupil's is handed to a page.
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }

private:
    LocalFileRule localFiles;
    Elsewhere elsewhere;
    QUrl expected;
    QUrl shown;
};

// The pupil's click or key in the page.
class PupilInput final : public QObject {
public:
    PupilInput(GamePage* page, QObject* parent) : QObject(parent), page(page) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
            page->dialogs.startNewRow();
        return false;
    }

private:
    GamePage* page;
};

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
            watchdog.stop();
            // A load stopped by the next one is not a failure, nor one whose
            // hung renderer was ended.
            if (loading.status() == QWebEngineLoadingInfo::LoadFailedStatus && !endedHung)
                elsewhere(loading.url());
            if (loading.status() != QWebEngineLoadingInfo::LoadSucceededStatus)
                return;
            endedHung = false;
            // The engine makes the widget that takes the pupil's input anew with a new renderer.
            view->focusProxy()->installEventFilter(pupilInput);
            view->setZoomFactor(zoom); // the engine may reset it for a page of another origin
            if (loading.url() != blank() && loaded)
                loaded();
        });
        watchdog.setSingleShot(true);
        watchdog.setInterval(answerMilliseconds);
        QObject::connect(&watchdog, &QTimer::timeout, view, [this] { endHungPage(); });
        QObject::connect(page, &QWebEnginePage::renderProcessTerminated, view, [this] {
            if (!reopen.isEmpty())
                open(std::exchange(reopen, QUrl()));
        });

        pupilInput = new PupilInput(page, view);
        place = new QWidget(parent);
        (new QVBoxLayout(place))->setContentsMargins(0, 0, 0, 0);
    }

    ~WebEngineBrowserView() override
    {
        // The window goes before its container, which would delete it as its own.
        window.reset();
        delete place;
    }

    QWidget* widget() override { return place; }
    void open(const QUrl& game) override
    {
        page->dialogs.startNewRow();
        load(game);
    }
    void leave() override { load(blank()); }
    void setZoom(double factor) override
    {
        zoom = factor;
        view->setZoomFactor(factor);
    }
    void print(QPagedPaintDevice& paper, std::function<void(bool)> done) override
    {
        auto* printer = dynamic_cast<QPrinter*>(&paper);
        if (!printer) {
            done(false);
            return;
        }
        // Saved as PDF, the engine writes the page itself, its text still text;
        // for a printer it paints the pages as pictures.
        if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
            QObject::connect(page, &QWebEnginePage::pdfPrintingFinished, view,
                             [done = std::move(done)](const QString&, bool printed) { done(printed); },
                             Qt::SingleShotConnection);
            page->printToPdf(printer->outputFileName(), printer->pageLayout());
            return;
        }
        QObject::connect(view, &QWebEngineView::printFinished, view, std::move(done), Qt::SingleShotConnection);
        view->print(printer);
    }
    void onPrintRequested(std::function<void()> request) override
    {
        QObject::connect(view, &QWebEngineView::printRequested, view,
                         [this, request = std::move(request)] { page->dialogs.run(request); });
    }
    void onLoaded(std::function<void()> told) override { loaded = std::move(told); }

private:
    static QUrl blank() { return QUrl(QStringLiteral("about:blank")); }

    void load(const QUrl& url)
    {
        asked = url;
        page->expect(url);
        view->load(url);
        watchdog.start();
        if (!embedded)
            embedWindow();
    }

    // The engine draws the page with the GPU into a widget of its own, made
    // at the first load. Its window is made only after that, so that it is
    // made for the GPU from the start and never made again.
    void embedWindow()
    {
        embedded = true;
        view->focusProxy()->installEventFilter(pupilInput);
        window->winId();
        QWidget* container = QWidget::createWindowContainer(window->windowHandle(), place);
        container->setFocusPolicy(Qt::StrongFocus);
        container->installEventFilter(new FollowsSize(window.get(), container));
        place->layout()->addWidget(container);
        keepAtTheCorner(container);
        window->show();
    }

    // Inside the scrolled form the container is a native window, and the
    // engine's window ends up its child; yet Qt places that window where the
    // container stands in the top-level window, as it would a child of the
    // top-level, so that the game stood off its area by that much, mostly
    // out of sight. Whenever it is moved while it is not the top-level's
    // child, it goes back to the container's corner.
    void keepAtTheCorner(QWidget* container)
    {
        QWindow* engineWindow = window->windowHandle();
        auto toTheCorner = [engineWindow, container] {
            if (engineWindow->parent() != container->window()->windowHandle() && engineWindow->position() != QPoint())
                engineWindow->setPosition(0, 0);
        };
        QObject::connect(engineWindow, &QWindow::xChanged, container, toTheCorner);
        QObject::connect(engineWindow, &QWindow::yChanged, container, toTheCorner);
    }

    // The page's renderer is ended, and the page asked for opened again in a
    // fresh one once the engine has noticed.
    void endHungPage()
    {
        const qint64 renderer = page->renderProcessPid();
        if (renderer <= 0)
            return;
        reopen = asked;
        endedHung = true;
        ::kill(pid_t(renderer), SIGKILL);
    }

    std::unique_ptr<QWidget> window;
    QWebEngineView* view;
    GamePage* page = nullptr;
    PupilInput* pupilInput = nullptr;
    QWidget* place = nullptr; // where the engine's window is embedded once it is made
    bool embedded = false;
    QTimer watchdog;
    QUrl asked;
    QUrl reopen;
    bool endedHung = false;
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
        sealEngine();
        return new WebEngineBrowserView(parent, localFiles, elsewhere);
    }
};

#include "web_engine_browser.moc"
