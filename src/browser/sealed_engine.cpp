/*
 * sealEngine adds switches that close the network to the engine's flags environment variable, and
 * does so once per process. mayLoad admits data and blob URLs, and local files that the rule
 * accepts. FolderOnly applies mayLoad to every request and blocks whatever it refuses.
 */
#include "sealed_engine.h"

#include <utility>

void sealEngine()
{
    static bool sealed = false;
    // exchange returns the value before the call, so any later call returns without appending the
    // switches a second time.
    if (std::exchange(sealed, true))
        return;
    static const char* const switches[] = {
        "--proxy-server=\"http://proxy.invalid:9\"",
        "--proxy-bypass-list=\"<-loopback>\"",
        "--host-resolver-rules=\"MAP * ~NOTFOUND\"",
        "--force-webrtc-ip-handling-policy=disable_non_proxied_udp",
        "--disable-quic",
        "--disable-blink-features=WebTransport",
    };
    // Flags already in the variable are kept. Trimming drops the leading space when the variable
    // was empty.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const char* flag : switches)
        flags += ' ' + QByteArray(flag);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}

bool mayLoad(const QUrl& url, const BrowserPlugin::LocalFileRule& localFiles)
{
    const QString scheme = url.scheme();
    if (scheme == u"data" || scheme == u"blob")
        return true;
    // Any other scheme, http included, is refused. A file URL goes to the rule as a local path.
    return url.isLocalFile() && localFiles(url.toLocalFile());
}

FolderOnly::FolderOnly(BrowserPlugin::LocalFileRule localFiles, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), localFiles(std::move(localFiles))
{
}

void FolderOnly::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    info.block(!mayLoad(info.requestUrl(), localFiles));
}
