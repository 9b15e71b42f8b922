#pragma once
// One fetch of the URL service: it owns the reply, holds a reference to the
// callback from start to stop, and hands the body over through a stream.

#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>

#include "platform/url_moniker.h"

class QNetworkAccessManager;

struct TransferLimits {
    std::chrono::milliseconds idleTimeout;
    qint64 maxBodySize;
};

// The reply's unread bytes, up to the body limit. It lives as long as its
// transfer, so it counts no references.
class ReplyStream final : public IStream {
public:
    void attach(QNetworkReply* reply, qint64 budget);
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Read(void* buffer, ULONG size, ULONG* read) override;

    qint64 consumed() const { return m_consumed; }
    bool exhausted() const { return m_consumed >= m_budget; }

private:
    QNetworkReply* m_reply = nullptr;
    qint64 m_budget = 0;
    qint64 m_consumed = 0;
};

class UrlTransfer final : public QObject {
public:
    // Starts from the event loop, not inside the constructor; deletes itself
    // once it has ended.
    UrlTransfer(QNetworkAccessManager& network, QUrl url, IBindStatusCallback& callback, TransferLimits limits,
                QObject* parent);
    ~UrlTransfer() override;

    static bool canFetch(const QUrl& url);

private:
    void begin();
    void received();
    void progressed(qint64 received, qint64 total);
    void redirected(const QUrl& url);
    void answered();
    void scheduleNotify();
    void notify();
    void end(HRESULT result, const QString& error);

    QNetworkAccessManager& m_network;
    QUrl m_url;
    IBindStatusCallback* m_callback;
    TransferLimits m_limits;
    QPointer<QNetworkReply> m_reply;
    ReplyStream m_stream;
    QTimer m_idle;
    bool m_notifyQueued = false;
    bool m_replyFinished = false;
    bool m_dataSeen = false;
};
