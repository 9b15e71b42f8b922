#include "url_transfer.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "body_source.h"
#include "content_decoder.h"
#include "http_exchange.h"

namespace {

// The most decoded bytes waiting for the callback. Larger than one read of the
// callback, so reads are never cut short by the window.
constexpr std::size_t windowSize = 16 * 1024;
constexpr int maxRedirects = 10;
// Notifications in a row before the transfer lets the event loop serve others.
constexpr int readsPerTurn = 16;

ULONG clampToULong(std::size_t value)
{
    return static_cast<ULONG>(std::min<std::size_t>(value, std::numeric_limits<ULONG>::max()));
}

bool isHttpScheme(const QUrl& url)
{
    return url.scheme().compare(u"http", Qt::CaseInsensitive) == 0 || HttpExchange::isTls(url);
}

bool isHttp(const QUrl& url)
{
    return url.isValid() && isHttpScheme(url) && !url.host().isEmpty();
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

HRESULT WindowStream::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid != IID_IUnknown)
        return E_NOINTERFACE;
    *object = static_cast<IUnknown*>(this);
    return S_OK;
}

HRESULT WindowStream::Read(void* buffer, ULONG size, ULONG* read)
{
    if (read)
        *read = 0;
    if (!buffer || !read)
        return E_POINTER;
    const std::size_t count = std::min({std::size_t{size}, m_budget - std::min(m_budget, m_consumed), waiting()});
    std::memcpy(buffer, m_bytes.data() + m_offset, count);
    m_offset += count;
    m_consumed += count;
    *read = static_cast<ULONG>(count);
    return count > 0 ? S_OK : S_FALSE;
}

// Bytes move only once as many have been read as wait, so each moves about once.
std::string& WindowStream::refill()
{
    if (m_offset > 0 && m_offset >= waiting()) {
        m_bytes.erase(0, m_offset);
        m_offset = 0;
    }
    return m_bytes;
}

UrlTransfer::UrlTransfer(QUrl url, IBindStatusCallback& callback, TransferLimits limits, QObject* parent)
    : QObject(parent), m_url(std::move(url)), m_callback(&callback), m_limits(limits), m_window(limits.maxBodySize)
{
    m_callback->AddRef();
    m_idle.setSingleShot(true);
    m_deadline.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, [this] { end(INET_E_CONNECTION_TIMEOUT, QStringLiteral("timed out")); });
    connect(&m_deadline, &QTimer::timeout, this,
            [this] { end(TRELLIS_E_DEADLINE, QStringLiteral("deadline passed")); });
    QMetaObject::invokeMethod(this, &UrlTransfer::begin, Qt::QueuedConnection);
}

// Only a transfer cut off by the service's own end gets here with its callback.
UrlTransfer::~UrlTransfer()
{
    m_source.reset();
    if (m_callback)
        m_callback->Release();
}

bool UrlTransfer::canFetch(const QUrl& url)
{
    return isHttp(url) || (url.isValid() && url.isLocalFile());
}

// Both clocks run from here: a transfer waits for nothing before it starts.
void UrlTransfer::begin()
{
    m_callback->OnStartBinding(0, nullptr);
    m_idle.start(m_limits.idleTimeout);
    m_deadline.start(m_limits.deadline);
    if (m_url.isValid() && m_url.isLocalFile())
        return openFile();
    if (isHttp(m_url))
        return startHop(m_url);
    if (!m_url.isValid() || m_url.scheme().isEmpty() || isHttpScheme(m_url))
        return end(INET_E_INVALID_URL, QStringLiteral("not a URL"));
    end(INET_E_UNKNOWN_PROTOCOL, QStringLiteral("unsupported URL"));
}

// Opening a FIFO would block the event loop for good, so only regular files are read.
void UrlTransfer::openFile()
{
    const QString path = m_url.toLocalFile();
    const QFileInfo file(path);
    if (!file.isFile())
        return end(INET_E_OBJECT_NOT_FOUND,
                   file.exists() ? QStringLiteral("not a regular file") : QStringLiteral("no such file"));
    m_source = std::make_unique<FileBody>(path);
    if (m_source->result() != S_FALSE)
        return end(m_source->result(), m_source->error());
    m_decoder = std::make_unique<ContentDecoder>("");
    scheduleNotify();
}

void UrlTransfer::startHop(const QUrl& url)
{
    m_hop = url;
    m_exchange = nullptr;
    m_source.reset();
    auto exchange = std::make_unique<HttpExchange>(url, m_limits.maxHeadSize, [this] { active(); });
    m_exchange = exchange.get();
    m_source = std::move(exchange);
}

void UrlTransfer::active()
{
    m_idle.start(m_limits.idleTimeout);
    scheduleNotify();
}

// The head of an HTTP answer: its status to the callback, then the redirect
// followed or the body's decoding set up. False while there is no body to read.
bool UrlTransfer::answer()
{
    if (!m_exchange)
        return false;
    const HttpResponseReader& response = m_exchange->response();
    if (response.state() == HttpResponseReader::State::head || response.state() == HttpResponseReader::State::failed) {
        if (m_exchange->result() != S_FALSE)
            end(m_exchange->result(), m_exchange->error());
        return false;
    }
    m_callback->OnProgress(static_cast<ULONG>(response.status()), 0, BINDSTATUS_HTTPSTATUS, response.reason().c_str());
    const std::string location = response.header("location");
    if (isRedirect(response.status()) && !location.empty()) {
        redirect(QByteArray::fromStdString(location));
        return false;
    }
    m_decoder = std::make_unique<ContentDecoder>(response.header("content-encoding"));
    return true;
}

void UrlTransfer::redirect(const QByteArray& location)
{
    const QUrl target = m_hop.resolved(QUrl(QString::fromUtf8(location), QUrl::TolerantMode));
    if (++m_redirects > maxRedirects)
        return end(TRELLIS_E_TOO_MANY_REDIRECTS, QStringLiteral("more than %1 redirects").arg(maxRedirects));
    if (!isHttp(target))
        return end(INET_E_REDIRECT_FAILED, QStringLiteral("redirected to ") + target.toString());
    const QByteArray text = target.toEncoded();
    m_callback->OnProgress(0, 0, BINDSTATUS_REDIRECTING, text.constData());
    startHop(target);
}

// Sources signal bytes when they arrive, not again while they wait unread, so
// the transfer asks itself to notify once more while the callback reads.
void UrlTransfer::scheduleNotify()
{
    if (m_notifyQueued)
        return;
    m_notifyQueued = true;
    QMetaObject::invokeMethod(this, &UrlTransfer::notify, Qt::QueuedConnection);
}

void UrlTransfer::notify()
{
    m_notifyQueued = false;
    if (!m_source || (!m_decoder && !answer()))
        return;
    for (int turn = 0; turn < readsPerTurn; ++turn) {
        if (!fill())
            return end(TRELLIS_E_DECODING, QStringLiteral("the body is not in the coding it claims"));
        if (m_window.waiting() == 0)
            break;
        const bool took = deliver();
        if (!m_source) // ended from an event loop the callback ran
            return;
        if (m_window.exhausted())
            return end(S_OK, {});
        // A callback that reads nothing is told again only when more arrives.
        if (!took)
            return;
    }
    if (m_window.waiting() > 0)
        return scheduleNotify();
    if (m_encoded.empty() && m_source->result() != S_FALSE)
        end(m_source->result(), m_source->error());
}

// One data notification; true when the callback read from it.
bool UrlTransfer::deliver()
{
    const std::size_t before = m_window.consumed();
    STGMEDIUM medium{TYMED_ISTREAM, &m_window, nullptr};
    const DWORD flags = m_dataSeen ? BSCF_INTERMEDIATEDATANOTIFICATION : BSCF_FIRSTDATANOTIFICATION;
    m_dataSeen = true;
    m_callback->OnDataAvailable(flags, clampToULong(before + m_window.waiting()), nullptr, &medium);
    return m_window.consumed() > before;
}

// Reads and decodes until the window is full or the source has nothing more
// for now. False when the body does not decode.
bool UrlTransfer::fill()
{
    std::string& window = m_window.refill();
    while (window.size() < windowSize) {
        if (m_encoded.empty())
            m_source->readBody(m_encoded, windowSize);
        const std::size_t decoded = window.size(), encoded = m_encoded.size();
        if (encoded == 0)
            break;
        if (!m_decoder->decode(m_encoded, window, windowSize))
            return false;
        if (window.size() == decoded && m_encoded.size() == encoded)
            break;
    }
    return true;
}

// Everything is let go before the callback hears of the end, so whatever it
// does then (a modal message box, a new transfer) finds no transfer half done.
void UrlTransfer::end(HRESULT result, const QString& error)
{
    if (!m_callback)
        return;
    m_idle.stop();
    m_deadline.stop();
    m_exchange = nullptr;
    m_source.reset();
    deleteLater();
    IBindStatusCallback* callback = std::exchange(m_callback, nullptr);
    const QByteArray text = error.toUtf8();
    callback->OnStopBinding(result, text.isEmpty() ? nullptr : text.constData());
    callback->Release();
}
