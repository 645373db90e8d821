#pragma once

#include "browser_plugin.h"
#include "controls.h"
#include "library_address.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPagedPaintDevice;
class ReadingView;

// Settings the browser engine reads when it starts; call before the
// application object exists, as the plugin is loaded later.
void prepareBrowserEngine();

// Where WebBrowser1 is seen. A reading page (the start page, a story, a
// puzzle, a paper, or a page of our own for one that cannot be opened) shows
// at once in the program's own text view. A game is played by the browser
// engine, which is loaded from its plugin the first time a game is opened:
// "正在打开…" is shown until the engine has drawn the game.
class BrowserHost final : public QWidget {
public:
    BrowserHost(const QString& programFolder, QWidget* parent);
    ~BrowserHost() override;

    void render(const WebBrowser& browser);
    // The pages are drawn larger or smaller with the window.
    void setZoom(double factor);
    // A link in a page, or a page a game leads to: the address to open next,
    // which the window opens as it opens every page.
    std::function<void(const QString& address)> linkFollowed;

    ReadingView* readingView() const { return reading; }

    // The page shown on paper, after the print dialog (Ctrl+P, or a game's
    // own print button). False when nothing was printed.
    bool print();
    // Prints into this printer without asking; done tells whether it printed.
    bool printInto(std::unique_ptr<QPagedPaintDevice> printer, std::function<void(bool printed)> done = {});

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void open(const QString& address);
    void read(const QString& html, const QString& localFile);
    void readOwnPage(const LibraryPage& page, const QString& address);
    void play(const QString& localFile);
    void startEngine();
    void loadPlugin();
    void gameLoaded();
    void gameLeadsTo(const QUrl& page);
    // What it may show in its place, one at a time.
    std::vector<QWidget*> views() const;
    void showOnly(QWidget* shown);

    LibraryFolder folder;
    int shownNavigation = 0;
    double zoom = 1;
    ReadingView* reading;
    std::unique_ptr<BrowserView> engine;
    std::unique_ptr<QPagedPaintDevice> printing; // kept until the engine has printed into it
    QString gameShown;                  // the game the engine was last asked to play
    bool engineRequested = false;
    bool askingToPrint = false;
    QLabel* opening = nullptr;     // while the engine starts
    QLabel* unavailable = nullptr; // instead of a game when the plugin cannot be loaded
};
