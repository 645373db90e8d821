// Games placed in the program folder that try to reach past it, played in the
// real browser plugin offscreen: nothing arrives at listeners on loopback by
// any way (fetch, WebSocket, WebRTC in a new frame, WebTransport), nothing
// outside the folder is read, dialogs cannot lock the window, a page that
// hangs is replaced, and a game still plays from start to result.

#include "browser_host.h"
#include "main_window.h"
#include "reading_view.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QSet>
#include <QTabBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <QWebEnginePage>
#include <QWebEngineView>


namespace {

constexpr int browserTimeout = 30000; // the engine's first start is slow on a busy machine

bool writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// The engine's view; it lives in a window of its own.
QWebEngineView* engineView()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* view = qobject_cast<QWebEngineView*>(widget))
            return view;
    return nullptr;
}

// Runs a script in the page and waits for its value (invalid when it threw).
QVariant evaluate(QWebEngineView* view, const QString& script)
{
    QVariant value;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant& result) {
        value = result;
        done = true;
    });
    return QTest::qWaitFor([&] { return done; }, browserTimeout) ? value : QVariant();
}

// A program folder with a secret beside it, links inside that lead to the
// secret, and listeners on loopback that count every TCP connection and
// every UDP datagram a page sends them.
class HostileFolder {
public:
    HostileFolder()
    {
        program = root.filePath(QStringLiteral("program"));
        outside = root.filePath(QStringLiteral("outside"));
        ready = QDir().mkpath(program + QStringLiteral("/123_files")) && QDir().mkpath(outside)
            && writeFile(outside + QStringLiteral("/secret.txt"), "SECRET")
            && writeFile(outside + QStringLiteral("/secret.htm"),
                         "<!DOCTYPE html><html><head><title>secret</title></head><body>SECRET</body></html>")
            && QFile::link(outside + QStringLiteral("/secret.txt"), program + QStringLiteral("/secret_link.txt"))
            && QFile::link(outside + QStringLiteral("/secret.htm"), program + QStringLiteral("/link.htm"))
            && QFile::link(root.filePath(QStringLiteral("gone.htm")), program + QStringLiteral("/dangling.htm"))
            && QFile::link(outside, program + QStringLiteral("/123_files/outside"))
            && tcp.listen(QHostAddress::LocalHost) && udp.bind(QHostAddress::LocalHost);
        QObject::connect(&tcp, &QTcpServer::newConnection, &tcp, [this] {
            while (QTcpSocket* socket = tcp.nextPendingConnection()) {
                ++connections;
                socket->abort();
                socket->deleteLater();
            }
        });
        QObject::connect(&udp, &QUdpSocket::readyRead, &udp, [this] {
            while (udp.hasPendingDatagrams()) {
                udp.receiveDatagram();
                ++datagrams;
            }
        });
    }

    // A game of the folder that runs the script; report(text) sets its title.
    // Its address, as the viewers write a game's.
    QString game(const QString& name, const QString& script) const
    {
        const QString html = QStringLiteral(
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>waiting</title></head><body>"
            "<a id=\"away\"></a><script>\n"
            "const SECRET_FILE = '%1';\nconst SECRET_PAGE = '%2';\nconst SERVER = 'http://127.0.0.1:%3/';\n"
            "const SOCKET = 'ws://127.0.0.1:%3/';\nconst TCP = %3;\nconst UDP = %4;\n"
            "const report = text => { document.title = text; };\n"
            "const readOrRefused = text => report(text.includes('SECRET') ? 'read' : 'refused');\n%5\n"
            "</script></body></html>")
            .arg(QUrl::fromLocalFile(outside + QStringLiteral("/secret.txt")).toString(QUrl::FullyEncoded),
                 QUrl::fromLocalFile(outside + QStringLiteral("/secret.htm")).toString(QUrl::FullyEncoded))
            .arg(tcp.serverPort())
            .arg(udp.localPort())
            .arg(script);
        return writeFile(program + u'/' + name + QStringLiteral(".html"), html.toUtf8())
            ? program + u'/' + name + QStringLiteral(".swf")
            : QString();
    }

    QTemporaryDir root;
    QString program;
    QString outside;
    QTcpServer tcp;
    QUdpSocket udp;
    int connections = 0;
    int datagrams = 0;
    bool ready = false;
};

// Page 10 on its own, opening addresses as the window does, links included.
class Page {
public:
    explicit Page(const QString& folder) : host(folder, nullptr)
    {
        host.resize(745, 433);
        host.show();
        host.linkFollowed = [this](const QString& address) { open(address); };
    }

    void open(const QString& address)
    {
        browser.navigate(address);
        host.render(browser);
    }

    // The title of what is shown: a page of the text view, or the engine's.
    QString title()
    {
        if (host.readingView()->isVisible())
            return host.readingView()->title();
        QWebEngineView* view = engineView();
        return view && view->isVisible() ? view->title() : QString();
    }

    BrowserHost host;
    WebBrowser browser;
};

// Closes every dialog that opens, as a pupil would, counting them and how
// many were open at once.
class DialogCloser : public QObject {
public:
    DialogCloser()
    {
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, this, [this] {
            int open = 0;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
                    ++open;
                    ++seen;
                    titles.insert(dialog->windowTitle());
                    dialog->reject();
                }
            mostAtOnce = std::max(mostAtOnce, open);
        });
        watch.start();
    }

    int seen = 0;
    int mostAtOnce = 0;
    QSet<QString> titles;

private:
    QTimer watch;
};

} // namespace

class HostilePagesTest : public QObject {
    Q_OBJECT

private slots:
    // Each row is one route out of the folder. A read that is refused ends in
    // the title "refused", a try at the network in "done"; a page that cannot
    // be shown in one of ours. Whatever the page shows, nothing reached the
    // listeners.
    void everyRouteOutIsRefused_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("title");
        const QString refused = QStringLiteral("refused");
        const QString done = QStringLiteral("done");
        const QString notOpened = QStringLiteral("这一页不能打开");
        const QString xhr = QStringLiteral(
            "const request = new XMLHttpRequest();\n"
            "request.onload = () => readOrRefused(request.responseText);\n"
            "request.onerror = () => report('refused');\n"
            "try { request.open('GET', %1); request.send(); } catch (e) { report('refused'); }");
        const QString fetch = QStringLiteral(
            "fetch(%1).then(response => response.text()).then(readOrRefused, () => report('refused'));");
        // A peer connection made in a new frame, whose first document runs no
        // script of the program's: only the engine's own switches reach it.
        const QString peerInNewFrame = QStringLiteral(
            "const frame = document.createElement('iframe');\n"
            "document.body.append(frame);\n"
            "try {\n"
            "  const peer = new frame.contentWindow.RTCPeerConnection({ iceServers: [{ urls: %1, username: 'u', credential: 'c' }] });\n"
            "  peer.createDataChannel('d');\n"
            "  peer.createOffer().then(offer => peer.setLocalDescription(offer));\n"
            "  setTimeout(() => report('done'), 3000);\n"
            "} catch (e) { report('done'); }");
        QTest::newRow("fetch of a file outside") << fetch.arg(QStringLiteral("SECRET_FILE")) << refused;
        QTest::newRow("XHR of a file outside") << xhr.arg(QStringLiteral("SECRET_FILE")) << refused;
        QTest::newRow("XHR through a link") << xhr.arg(QStringLiteral("'secret_link.txt'")) << refused;
        QTest::newRow("fetch through a linked folder")
            << fetch.arg(QStringLiteral("'123_files/outside/secret.txt'")) << refused;
        QTest::newRow("fetch to loopback") << fetch.arg(QStringLiteral("SERVER")) << refused;
        QTest::newRow("fetch to loopback from a new frame")
            << QStringLiteral("const frame = document.createElement('iframe');\n"
                              "document.body.append(frame);\n"
                              "frame.contentWindow.fetch(SERVER).then(() => report('read'), () => report('refused'));")
            << refused;
        QTest::newRow("WebSocket")
            << QStringLiteral("const socket = new WebSocket(SOCKET);\n"
                              "socket.onopen = () => report('open');\n"
                              "socket.onerror = socket.onclose = () => report('refused');")
            << refused;
        QTest::newRow("picture from the network")
            << QStringLiteral("const picture = new Image();\n"
                              "picture.onload = () => report('loaded');\n"
                              "picture.onerror = () => report('refused');\n"
                              "picture.src = SERVER + 'x.png';")
            << refused;
        QTest::newRow("fetch from a worker")
            << QStringLiteral("const worker = new Worker(URL.createObjectURL(new Blob(\n"
                              "  [`fetch('${SERVER}').then(() => postMessage('read'), () => postMessage('refused'));`])));\n"
                              "worker.onmessage = message => report(message.data);")
            << refused;
        QTest::newRow("WebTransport")
            << QStringLiteral("(async () => {\n"
                              "  try { const transport = new WebTransport(`https://127.0.0.1:${UDP}/`); await transport.ready; }\n"
                              "  catch (e) {}\n"
                              "  setTimeout(() => report('done'), 2000);\n"
                              "})();")
            << done;
        QTest::newRow("WebRTC through a STUN server, in a new frame") << peerInNewFrame.arg(QStringLiteral("`stun:127.0.0.1:${UDP}`")) << done;
        QTest::newRow("WebRTC through a TURN server over UDP, in a new frame")
            << peerInNewFrame.arg(QStringLiteral("`turn:127.0.0.1:${UDP}?transport=udp`")) << done;
        QTest::newRow("WebRTC through a TURN server over TCP, in a new frame")
            << peerInNewFrame.arg(QStringLiteral("`turn:127.0.0.1:${TCP}?transport=tcp`")) << done;
        QTest::newRow("WebRTC through a TURN server over TCP")
            << QStringLiteral("try {\n"
                              "  const peer = new RTCPeerConnection({ iceServers: [{ urls: `turn:127.0.0.1:${TCP}?transport=tcp`,\n"
                              "                                                      username: 'u', credential: 'c' }] });\n"
                              "  peer.createDataChannel('d');\n"
                              "  peer.createOffer().then(offer => peer.setLocalDescription(offer));\n"
                              "  setTimeout(() => report('done'), 3000);\n"
                              "} catch (e) { report('done'); }")
            << done;
        QTest::newRow("microphone")
            << QStringLiteral("navigator.mediaDevices.getUserMedia({ audio: true })"
                              ".then(() => report('granted'), () => report('refused'));")
            << refused;
        QTest::newRow("window.open of a file outside") << QStringLiteral("window.open(SECRET_PAGE);") << notOpened;
        QTest::newRow("window.open of the network") << QStringLiteral("window.open(SERVER);") << notOpened;
        QTest::newRow("link to a new window outside")
            << QStringLiteral("const away = document.getElementById('away');\n"
                              "away.href = SECRET_PAGE; away.target = '_blank'; away.click();")
            << notOpened;
        QTest::newRow("link through a link") << QStringLiteral("location.href = 'link.htm';") << notOpened;
        QTest::newRow("link to a dangling link")
            << QStringLiteral("location.href = 'dangling.htm';") << QStringLiteral("页面不存在");
    }
    void everyRouteOutIsRefused()
    {
        QFETCH(QString, script);
        QFETCH(QString, title);
        HostileFolder folder;
        QVERIFY(folder.ready);
        const QString attack = folder.game(QStringLiteral("attack"), script);
        QVERIFY(!attack.isEmpty());
        Page page(folder.program);
        page.open(attack);
        QTRY_COMPARE_WITH_TIMEOUT(page.title(), title, browserTimeout);
        // Late packets too.
        QTest::qWait(500);
        QCOMPARE(folder.connections, 0);
        QCOMPARE(folder.datagrams, 0);
    }

    // A page that asks for dialogs again and again gets one at a time and
    // three in a row, and goes on to its end. A game's own dialogs are titled
    // as the program's, not with the engine's English and the page's address.
    void dialogsAreBounded_data()
    {
        QTest::addColumn<QString>("ask");
        QTest::addColumn<QString>("title");
        QTest::newRow("alert") << QStringLiteral("alert(i)") << QStringLiteral("数学游戏");
        QTest::newRow("confirm") << QStringLiteral("confirm(i)") << QStringLiteral("数学游戏");
        QTest::newRow("prompt") << QStringLiteral("prompt(i)") << QStringLiteral("数学游戏");
        QTest::newRow("print") << QStringLiteral("print()") << QString(); // Qt's own print dialog
    }
    void dialogsAreBounded()
    {
        QFETCH(QString, ask);
        QFETCH(QString, title);
        HostileFolder folder;
        QVERIFY(folder.ready);
        // Fifty times in a row, and fifty times from timers, while a dialog is open and after.
        const QString game = folder.game(QStringLiteral("asking"), QStringLiteral("for (let i = 0; i < 50; ++i) %1;\n"
                                                                                  "for (let i = 0; i < 50; ++i) setTimeout(() => %1, 20 * i);\n"
                                                                                  "setTimeout(() => report('done'), 2000);")
                                                                       .arg(ask));
        Page page(folder.program);
        DialogCloser closer;
        page.open(game);
        QTRY_COMPARE_WITH_TIMEOUT(page.title(), QStringLiteral("done"), browserTimeout);
        QTest::qWait(500);
        QCOMPARE(closer.seen, 3);
        QCOMPARE(closer.mostAtOnce, 1);
        if (!title.isEmpty())
            QCOMPARE(closer.titles, QSet<QString>{title});
    }

    // The pupil's click in the page starts a new row: a game may ask after each answer.
    void aClickInThePageStartsANewRowOfDialogs()
    {
        HostileFolder folder;
        QVERIFY(folder.ready);
        const QString game = folder.game(QStringLiteral("asking"),
                                         QStringLiteral("for (let i = 0; i < 5; ++i) alert(i);\n"
                                                        "document.onclick = () => { alert('again'); report('again'); };\n"
                                                        "report('done');"));
        Page page(folder.program);
        DialogCloser closer;
        page.open(game);
        QTRY_COMPARE_WITH_TIMEOUT(page.title(), QStringLiteral("done"), browserTimeout);
        QCOMPARE(closer.seen, 3);
        QWidget* input = engineView()->focusProxy();
        QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(page.title(), QStringLiteral("again"), browserTimeout);
        QCOMPARE(closer.seen, 4);
    }

    // A game stuck in an endless loop is replaced by the next page chosen,
    // a game or a reading page.
    void aHungPageIsReplaced_data()
    {
        QTest::addColumn<bool>("nextIsAGame");
        QTest::newRow("by a game") << true;
        QTest::newRow("by a reading page") << false;
    }
    void aHungPageIsReplaced()
    {
        QFETCH(bool, nextIsAGame);
        HostileFolder folder;
        QVERIFY(folder.ready);
        const QString hung = folder.game(QStringLiteral("hung"), QStringLiteral("report('hung'); setTimeout(() => { for (;;) {} }, 100);"));
        const QString next = folder.game(QStringLiteral("next"), QStringLiteral("report('next');"));
        QVERIFY(writeFile(folder.program + QStringLiteral("/123.htm"), "<html><head><title>start</title></head><body></body></html>"));
        Page page(folder.program);
        page.open(hung);
        QTRY_COMPARE_WITH_TIMEOUT(page.title(), QStringLiteral("hung"), browserTimeout);
        QTest::qWait(300);
        const qint64 renderer = engineView()->page()->renderProcessPid();
        QVERIFY(renderer > 0);
        page.open(nextIsAGame ? next : folder.program + QStringLiteral("/123.htm"));
        QTRY_COMPARE_WITH_TIMEOUT(page.title(), nextIsAGame ? QStringLiteral("next") : QStringLiteral("start"), browserTimeout);
        // The stuck renderer is gone, once the engine has waited for it.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(QStringLiteral("/proc/%1").arg(renderer)), browserTimeout);
    }

    // A game, opened from its tree leaf as the pupil does, plays through to its
    // result: its engine and style sheet come from inside the folder.
    void aGameStillPlays()
    {
        MainWindow window(buildDir());
        window.show();
        window.findChild<QTabBar*>()->setCurrentIndex(8);
        clickNode(window, QStringLiteral("有余数除法"));
        QTRY_VERIFY2_WITH_TIMEOUT(engineView(), "the browser plugin did not load", browserTimeout);
        QWebEngineView* view = engineView();
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("有余数除法"), browserTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(view->isVisible(), browserTimeout);

        // Answer every question right through the page's own controls.
        const QString play = QStringLiteral(R"(
            (() => {
              const game = window.tallowbyGame;
              document.getElementById('tg-start').click();
              for (let step = 0; step < 100 && game.state.phase !== 'result'; ++step) {
                const expected = game.expected();
                if (expected.kind === 'type')
                  expected.values.forEach((value, i) => { document.querySelector(`[data-field="${i}"]`).value = value; });
                if (expected.kind === 'choice')
                  document.querySelector(`[data-choice="${expected.index}"]`).click();
                else
                  document.getElementById('tg-check').click();
                document.getElementById('tg-next').click();
              }
              return JSON.stringify(game.state);
            })())");
        // The title stands in the head; the engine builds the page after it.
        QTRY_VERIFY_WITH_TIMEOUT(evaluate(view, QStringLiteral("document.readyState === 'complete'")).toBool(),
                                 browserTimeout);
        const QString result = evaluate(view, play).toString();
        const QJsonObject state = QJsonDocument::fromJson(result.toUtf8()).object();
        QVERIFY2(state[QStringLiteral("finished")].toBool(), qPrintable(result));
        QVERIFY(state[QStringLiteral("total")].toInt() > 0);
        QCOMPARE(state[QStringLiteral("correct")].toInt(), state[QStringLiteral("total")].toInt());
        QCOMPARE(state[QStringLiteral("stars")].toInt(), 3);

        // Leaving the games for a reading page stops the game.
        window.findChild<QTabBar*>()->setCurrentIndex(10);
        QVERIFY(window.findChild<ReadingView*>()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(view->url(), QUrl(QStringLiteral("about:blank")), browserTimeout);
    }
};

int main(int argc, char* argv[])
{
    prepareBrowserEngine();
    QApplication application(argc, argv);
    HostilePagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hostile_pages.moc"
