#pragma once

#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>

class QPagedPaintDevice;
class QWidget;

// The browser engine that plays the games. It lives in a plugin, so that the
// program links the engine only once the first game is opened.
class BrowserView {
public:
    virtual ~BrowserView() = default;
    // What to place in the window. The engine draws into a window of its
    // own, embedded here, so that the program's window keeps drawing as it
    // always did and never goes black while it would switch to the GPU.
    virtual QWidget* widget() = 0;
    virtual void open(const QUrl& game) = 0;
    // Leaves the game shown for an empty page, so that a game out of sight stops playing.
    virtual void leave() = 0;
    virtual void setZoom(double factor) = 0;
    // Prints the page shown; the printer must last until done is called.
    virtual void print(QPagedPaintDevice& printer, std::function<void(bool printed)> done) = 0;
    // Told when the page itself asks to be printed (window.print()), as
    // often as the rule for a page's dialogs allows.
    virtual void onPrintRequested(std::function<void()> request) = 0;
    // Told each time a page opened by open() has loaded.
    virtual void onLoaded(std::function<void()> loaded) = 0;
};

class BrowserPlugin {
public:
    // Whether pages may load this local file; called from any thread.
    using LocalFileRule = std::function<bool(const QString& localFile)>;

    virtual ~BrowserPlugin() = default;
    // A view whose pages load nothing but data: and blob: content and the
    // local files that mayLoad admits, and reach no network by any way. It
    // shows only the pages given to open(); any other page one leads to (a
    // link, a new window, a page it cannot load) goes to elsewhere instead,
    // for the program to open as it opens every page.
    virtual BrowserView* createView(QWidget* parent, LocalFileRule mayLoad, std::function<void(const QUrl&)> elsewhere) = 0;
};

#define BrowserPlugin_iid "org.tallowby.BrowserPlugin/6"
Q_DECLARE_INTERFACE(BrowserPlugin, BrowserPlugin_iid)
