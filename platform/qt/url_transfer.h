#pragma once
// One fetch of the URL service: it follows redirects, undoes the content
// coding, holds a reference to the callback from start to stop and hands the
// body over through a stream, never holding more of it than a small window.

#include <QObject>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <memory>
#include <string>

#include "platform/url_moniker.h"

class BodySource;
class ContentDecoder;
class HttpExchange;

struct TransferLimits {
    // Nothing arrived for this long: the transfer ends.
    std::chrono::milliseconds idleTimeout;
    // The whole transfer, redirects and all, ends after this long.
    std::chrono::milliseconds deadline;
    // Decoded body bytes handed over; the transfer then ends as complete.
    std::size_t maxBodySize;
    // Bytes of an answer's head, beyond which the transfer fails.
    std::size_t maxHeadSize;
};

// The decoded bytes the callback has not read yet, up to the body limit. It
// lives as long as its transfer, so it counts no references.
class WindowStream final : public IStream {
public:
    explicit WindowStream(std::size_t budget) : m_budget(budget) {}
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Read(void* buffer, ULONG size, ULONG* read) override;

    // Moves the unread bytes to the front and returns them, for appending.
    std::string& refill();
    std::size_t waiting() const { return m_bytes.size() - m_offset; }
    std::size_t consumed() const { return m_consumed; }
    bool exhausted() const { return m_consumed >= m_budget; }

private:
    std::string m_bytes;
    std::size_t m_offset = 0;
    std::size_t m_budget;
    std::size_t m_consumed = 0;
};

class UrlTransfer final : public QObject {
public:
    // Starts from the event loop, not inside the constructor; deletes itself
    // once it has ended.
    UrlTransfer(QUrl url, IBindStatusCallback& callback, TransferLimits limits, QObject* parent);
    ~UrlTransfer() override;

    static bool canFetch(const QUrl& url);

private:
    void begin();
    void openFile();
    void startHop(const QUrl& url);
    void active();
    bool answer();
    void redirect(const QByteArray& location);
    void scheduleNotify();
    void notify();
    bool deliver();
    bool fill();
    void end(HRESULT result, const QString& error);

    QUrl m_url;
    QUrl m_hop;
    IBindStatusCallback* m_callback;
    TransferLimits m_limits;
    std::unique_ptr<BodySource> m_source;
    // The source when it is an HTTP exchange.
    HttpExchange* m_exchange = nullptr;
    std::unique_ptr<ContentDecoder> m_decoder;
    // Body bytes read from the source and not decoded yet.
    std::string m_encoded;
    WindowStream m_window;
    QTimer m_idle;
    QTimer m_deadline;
    int m_redirects = 0;
    bool m_notifyQueued = false;
    bool m_dataSeen = false;
};
