#pragma once

// What the games' pages may reach: the program folder's files and the content
// they make themselves, and no network by any way.

#include "browser_plugin.h"

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

// The ways out that no request interceptor sees: WebRTC's STUN and TURN
// traffic and WebTransport's QUIC packets, in every frame, and the engine's
// own name lookups. Every connection goes to a proxy whose name cannot be
// found (no name can), loopback included; WebRTC may send no UDP but through
// that proxy; QUIC and WebTransport are off. Read once, when the engine
// starts with the first view.
void sealEngine();

// What a page may load: content it made itself, and files the rule admits.
bool mayLoad(const QUrl& url, const BrowserPlugin::LocalFileRule& localFiles);

// Sees every request of every page, not only navigations: style sheets and
// scripts, fetch and XHR, workers, and the handshakes of WebSockets. What it
// cannot see (WebRTC, WebTransport) the engine's switches close.
class FolderOnly final : public QWebEngineUrlRequestInterceptor {
public:
    FolderOnly(BrowserPlugin::LocalFileRule localFiles, QObject* parent);
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    BrowserPlugin::LocalFileRule localFiles;
};
