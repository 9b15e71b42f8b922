#include "url_transfer.h"

#include <QFileInfo>
#include <QNetworkAccessManager>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The most Qt holds of a body that the callback has not read yet. Larger than
// one read of the callback, so reads are never cut short by the window.
constexpr qint64 readWindow = 16 * 1024;
constexpr int maxRedirects = 10;

ULONG clampToULong(qint64 value)
{
    return static_cast<ULONG>(std::clamp<qint64>(value, 0, std::numeric_limits<ULONG>::max()));
}

} // namespace

void ReplyStream::attach(QNetworkReply* reply, qint64 budget)
{
    m_reply = reply;
    m_budget = budget;
}

HRESULT ReplyStream::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid != IID_IUnknown)
        return E_NOINTERFACE;
    *object = static_cast<IUnknown*>(this);
    return S_OK;
}

HRESULT ReplyStream::Read(void* buffer, ULONG size, ULONG* read)
{
    if (read)
        *read = 0;
    if (!buffer || !read || !m_reply)
        return E_POINTER;
    const qint64 wanted = std::min<qint64>(size, m_budget - m_consumed);
    const qint64 count = wanted > 0 ? m_reply->read(static_cast<char*>(buffer), wanted) : 0;
    if (count < 0)
        return E_FAIL;
    m_consumed += count;
    *read = static_cast<ULONG>(count);
    return count > 0 ? S_OK : S_FALSE;
}

UrlTransfer::UrlTransfer(QNetworkAccessManager& network, QUrl url, IBindStatusCallback& callback,
                         TransferLimits limits, QObject* parent)
    : QObject(parent), m_network(network), m_url(std::move(url)), m_callback(&callback), m_limits(limits)
{
    m_callback->AddRef();
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, [this] { end(E_ABORT, QStringLiteral("timed out")); });
    QMetaObject::invokeMethod(this, &UrlTransfer::begin, Qt::QueuedConnection);
}

// Only a transfer cut off by the service's own end gets here with its callback.
UrlTransfer::~UrlTransfer()
{
    if (m_reply) {
        m_reply->disconnect(this);
        delete m_reply;
    }
    if (m_callback)
        m_callback->Release();
}

bool UrlTransfer::canFetch(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https" || scheme == u"file");
}

void UrlTransfer::begin()
{
    m_callback->OnStartBinding(0, nullptr);
    if (!canFetch(m_url))
        return end(INET_E_UNKNOWN_PROTOCOL, QStringLiteral("unsupported URL"));
    // Qt opens a local file inside get(): a FIFO there would block the event loop
    // for good, so only regular files are fetched.
    if (m_url.isLocalFile() && !QFileInfo(m_url.toLocalFile()).isFile())
        return end(INET_E_DOWNLOAD_FAILURE, QStringLiteral("not a regular file"));
    QNetworkRequest request(m_url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maxRedirects);
    m_reply = m_network.get(request);
    m_reply->setReadBufferSize(readWindow);
    m_stream.attach(m_reply, m_limits.maxBodySize);
    connect(m_reply, &QNetworkReply::readyRead, this, &UrlTransfer::received);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &UrlTransfer::progressed);
    connect(m_reply, &QNetworkReply::redirected, this, &UrlTransfer::redirected);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &UrlTransfer::answered);
    connect(m_reply, &QNetworkReply::finished, this, [this] {
        m_replyFinished = true;
        scheduleNotify();
    });
    m_idle.start(m_limits.idleTimeout);
}

void UrlTransfer::received()
{
    m_idle.start(m_limits.idleTimeout);
    scheduleNotify();
}

void UrlTransfer::progressed(qint64 received, qint64 total)
{
    m_idle.start(m_limits.idleTimeout);
    m_callback->OnProgress(clampToULong(received), clampToULong(total), BINDSTATUS_DOWNLOADINGDATA, nullptr);
}

void UrlTransfer::redirected(const QUrl& url)
{
    const QByteArray text = url.toEncoded();
    m_callback->OnProgress(0, 0, BINDSTATUS_REDIRECTING, text.constData());
}

// The status of each HTTP answer as it arrives; other schemes have none.
void UrlTransfer::answered()
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    const QByteArray reason = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    m_callback->OnProgress(clampToULong(status.toInt()), 0, BINDSTATUS_HTTPSTATUS, reason.constData());
}

// Qt signals bytes once when they arrive, not again while they wait unread, so
// the transfer asks itself to notify once more after each read that took some.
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
    if (!m_reply)
        return;
    const qint64 before = m_stream.consumed();
    if (m_reply->bytesAvailable() > 0) {
        STGMEDIUM medium{TYMED_ISTREAM, &m_stream, nullptr};
        const DWORD flags = m_dataSeen ? BSCF_INTERMEDIATEDATANOTIFICATION : BSCF_FIRSTDATANOTIFICATION;
        m_dataSeen = true;
        const qint64 size = m_stream.consumed() + m_reply->bytesAvailable();
        m_callback->OnDataAvailable(flags, clampToULong(size), nullptr, &medium);
        if (!m_reply) // ended from an event loop the callback ran
            return;
    }
    if (m_stream.exhausted())
        return end(S_OK, {});
    // A callback that reads nothing is told again only when more arrives.
    if (m_stream.consumed() > before && m_reply->bytesAvailable() > 0)
        return scheduleNotify();
    if (m_replyFinished) {
        const bool failed = m_reply->error() != QNetworkReply::NoError;
        end(failed ? INET_E_DOWNLOAD_FAILURE : S_OK, failed ? m_reply->errorString() : QString());
    }
}

// Everything is let go before the callback hears of the end, so whatever it
// does then (a modal message box, a new transfer) finds no transfer half done.
void UrlTransfer::end(HRESULT result, const QString& error)
{
    m_idle.stop();
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    deleteLater();
    IBindStatusCallback* callback = std::exchange(m_callback, nullptr);
    const QByteArray text = error.toUtf8();
    callback->OnStopBinding(result, text.isEmpty() ? nullptr : text.constData());
    callback->Release();
}
