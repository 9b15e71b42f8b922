#pragma once
// The URL service over Qt's sockets, on the event loop of the thread that uses it.

#include <QObject>

#include <chrono>

#include "platform/url_moniker.h"
#include "url_transfer.h"

class QtUrlMoniker final : public QObject, public UrlMoniker {
    Q_OBJECT

public:
    explicit QtUrlMoniker(QObject* parent = nullptr);
    ~QtUrlMoniker() override;

    // A transfer that receives nothing for this long ends. 30 seconds unless set.
    void setIdleTimeout(std::chrono::milliseconds timeout) { m_limits.idleTimeout = timeout; }
    // A transfer that has run this long ends, however much it still receives.
    // 60 seconds unless set.
    void setDeadline(std::chrono::milliseconds deadline) { m_limits.deadline = deadline; }
    // A body is read up to this many bytes after decoding; the transfer then
    // ends as complete. 4 MiB unless set.
    void setMaxBodySize(std::size_t bytes) { m_limits.maxBodySize = bytes; }

    // Fetches http, https and file URLs, following up to 10 redirects; any other
    // URL ends without data. Returns at once: every notification comes later
    // from this thread's event loop, and the callback is notified again as long
    // as it reads and bytes are waiting, so it sees the whole body at its own
    // pace while no more than a small window of it is held. An answer whose head
    // passes 64 KiB fails. Each transfer has a connection of its own, so none
    // waits for another's, and both its clocks run from its start. Transfers
    // still running when the service is destroyed end without OnStopBinding.
    HRESULT URLOpenStreamA(IUnknown* caller, const std::string& url, DWORD reserved,
                           IBindStatusCallback* callback) override;

private:
    TransferLimits m_limits{std::chrono::seconds(30), std::chrono::seconds(60), 4 << 20, 64 << 10};
};
