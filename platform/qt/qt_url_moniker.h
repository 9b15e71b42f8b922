#pragma once
// The URL service over Qt Network, on the event loop of the thread that uses it.

#include <QObject>

#include <chrono>

#include "platform/url_moniker.h"

class QNetworkAccessManager;

class QtUrlMoniker final : public QObject, public UrlMoniker {
    Q_OBJECT

public:
    explicit QtUrlMoniker(QObject* parent = nullptr);
    ~QtUrlMoniker() override;

    // A transfer that receives nothing for this long ends without further data.
    // 30 seconds unless set.
    void setIdleTimeout(std::chrono::milliseconds timeout) { m_idleTimeout = timeout; }
    // A body is read up to this many bytes; the transfer then ends as complete.
    // 4 MiB unless set.
    void setMaxBodySize(qint64 bytes) { m_maxBodySize = bytes; }

    // Fetches http, https and file URLs, following up to 10 redirects; any other
    // URL ends without data. Returns at once: every notification comes later
    // from this thread's event loop, and the callback is notified again as long
    // as it reads and bytes are waiting, so it sees the whole body at its own
    // pace while Qt holds only a small window of it. Transfers still running
    // when the service is destroyed end without OnStopBinding.
    HRESULT URLOpenStreamA(IUnknown* caller, const std::string& url, DWORD reserved,
                           IBindStatusCallback* callback) override;

private:
    QNetworkAccessManager* m_network;
    std::chrono::milliseconds m_idleTimeout{30'000};
    qint64 m_maxBodySize = 4 << 20;
};
