/*
 * Runs one HTTP GET over a Qt socket, plain or TLS, and feeds the answer through an
 * HttpResponseReader. The constructor wires the socket's signals and queues the connect; connected
 * or encrypted sends the request, readyRead reads the head at once, and body bytes wait in the
 * socket until readBody asks for them, with the socket's buffer capped at socketWindow. settle
 * turns the reader's done or failed state into m_result through end, which keeps the first outcome
 * only and detaches the socket. Each event calls m_changed so the owner can look again.
 */
#include "http_exchange.h"

#include <QSslSocket>
#include <QTcpSocket>

#include <algorithm>

#include "platform/url_moniker.h"

namespace {

// The most the socket holds of an answer that has not been read yet.
constexpr qint64 socketWindow = 16 * 1024;

HRESULT resultOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return INET_E_CANNOT_CONNECT;
    case QAbstractSocket::HostNotFoundError: return INET_E_RESOURCE_NOT_FOUND;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError: return INET_E_SECURITY_PROBLEM;
    default: return INET_E_DOWNLOAD_FAILURE;
    }
}

// Truncation and an oversized head get results of their own; malformed and any other failure read
// as an invalid response.
HRESULT resultOf(HttpResponseReader::Failure failure)
{
    switch (failure) {
    case HttpResponseReader::Failure::headTooLarge: return TRELLIS_E_HEAD_TOO_LARGE;
    case HttpResponseReader::Failure::truncated: return TRELLIS_E_CLOSED;
    default: return INET_E_INVALID_RESPONSE;
    }
}

const char* wordsFor(HttpResponseReader::Failure failure)
{
    switch (failure) {
    case HttpResponseReader::Failure::headTooLarge: return "answer head too large";
    case HttpResponseReader::Failure::truncated: return "connection closed before the answer was complete";
    default: return "not an HTTP answer";
    }
}

QByteArray requestFor(const QUrl& url, bool tls)
{
    // An empty path becomes "/", so a URL with no path asks for "/".
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // A host containing ':' is an IPv6 address, which the Host field needs in brackets.
    if (host.contains(':'))
        host = '[' + host + ']';
    const int defaultPort = tls ? 443 : 80;
    // The port is named only when it is not the scheme's default, so https on 443 sends the host
    // alone.
    if (url.port(defaultPort) != defaultPort)
        host += ':' + QByteArray::number(url.port());
    // Connection: close makes the server end the connection after one answer, which lets a body
    // without a length run to the end; gzip is the only content coding offered.
    QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: " + host +
                         "\r\nUser-Agent: Mozilla/5.0 (compatible; Trellis/1.0)"
                         "\r\nAccept: text/html,application/xhtml+xml,*/*;q=0.8"
                         "\r\nAccept-Encoding: gzip\r\nConnection: close\r\n";
    // Credentials in the URL are decoded, joined by ':' in UTF-8, and sent base64-encoded as Basic
    // authorisation.
    if (!url.userName().isEmpty()) {
        const QString credentials = url.userName(QUrl::FullyDecoded) + ':' + url.password(QUrl::FullyDecoded);
        request += "Authorization: Basic " + credentials.toUtf8().toBase64() + "\r\n";
    }
    return request + "\r\n";
}

} // namespace

HttpExchange::HttpExchange(const QUrl& url, std::size_t maxHead, std::function<void()> changed)
    : m_url(url), m_changed(std::move(changed)), m_response(maxHead)
{
    // For https the request is sent only after encrypted, and m_encrypted records that the
    // handshake finished, for closed() to check.
    if (isTls(url)) {
        auto socket = std::make_unique<QSslSocket>();
        connect(socket.get(), &QSslSocket::encrypted, this, [this] {
            m_encrypted = true;
            send();
        });
        m_socket = std::move(socket);
    } else {
        m_socket = std::make_unique<QTcpSocket>();
        connect(m_socket.get(), &QAbstractSocket::connected, this, &HttpExchange::send);
    }
    m_socket->setReadBufferSize(socketWindow);
    connect(m_socket.get(), &QAbstractSocket::readyRead, this, &HttpExchange::received);
    connect(m_socket.get(), &QAbstractSocket::disconnected, this, &HttpExchange::closed);
    connect(m_socket.get(), &QAbstractSocket::errorOccurred, this, &HttpExchange::failed);
    // Sockets may report a failure inside the call that connects.
    QMetaObject::invokeMethod(this, &HttpExchange::connectToServer, Qt::QueuedConnection);
}

HttpExchange::~HttpExchange()
{
    // Signals are detached before abort so the slots do not run while the exchange is being
    // destroyed.
    m_socket->disconnect(this);
    m_socket->abort();
}

bool HttpExchange::isTls(const QUrl& url)
{
    return url.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
}

void HttpExchange::readBody(std::string& out, std::size_t room)
{
    // The socket is peeked, not read, and only what the response reader took is skipped, so bytes
    // it leaves, as when room is full, stay in the socket for the next call.
    char buffer[socketWindow];
    while (m_result == S_FALSE && m_response.state() == HttpResponseReader::State::body && out.size() < room) {
        const qint64 peeked = m_socket->peek(buffer, sizeof buffer);
        if (peeked <= 0)
            break;
        const std::size_t took = m_response.read({buffer, static_cast<std::size_t>(peeked)}, out, room);
        if (took == 0)
            break;
        m_socket->skip(static_cast<qint64>(took));
    }
    settle();
}

void HttpExchange::connectToServer()
{
    const QString host = m_url.host(QUrl::FullyEncoded);
    if (isTls(m_url))
        static_cast<QSslSocket&>(*m_socket).connectToHostEncrypted(host, static_cast<quint16>(m_url.port(443)));
    else
        m_socket->connectToHost(host, static_cast<quint16>(m_url.port(80)));
    m_changed();
}

void HttpExchange::send()
{
    m_socket->write(requestFor(m_url, isTls(m_url)));
    m_changed();
}

void HttpExchange::received()
{
    // Only the head is read on arrival; body bytes stay in the socket until readBody asks for
    // them.
    if (m_response.state() == HttpResponseReader::State::head)
        readHead();
    m_changed();
}

// Bytes the socket still holds are read before the end counts.
void HttpExchange::closed()
{
    m_closed = true;
    // A TLS connection closed before encryption finished is reported as a security problem, not as
    // a truncated answer.
    if (isTls(m_url) && !m_encrypted)
        return end(INET_E_SECURITY_PROBLEM, QStringLiteral("connection closed during the TLS handshake"));
    if (m_response.state() == HttpResponseReader::State::head)
        readHead();
    else
        settle();
    m_changed();
}

// A closed connection is told by closed() too, which knows whether the answer
// was complete.
void HttpExchange::failed(QAbstractSocket::SocketError error)
{
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;
    end(resultOf(error), m_socket->errorString());
    m_changed();
}

void HttpExchange::readHead()
{
    // With room 0 and a throwaway body string, read stops once a head is complete, and the loop
    // ends when the state leaves head, so body bytes stay in the socket. Interim heads keep the
    // loop going.
    char buffer[4096];
    std::string none;
    while (m_result == S_FALSE && m_response.state() == HttpResponseReader::State::head) {
        const qint64 peeked = m_socket->peek(buffer, sizeof buffer);
        if (peeked <= 0)
            break;
        m_socket->skip(static_cast<qint64>(m_response.read({buffer, static_cast<std::size_t>(peeked)}, none, 0)));
    }
    settle();
}

// Notes how the answer ended, once the reader knows.
void HttpExchange::settle()
{
    if (m_result != S_FALSE)
        return;
    // End of input is passed on only once the socket is closed and empty, so a to-end body is not
    // called complete while bytes remain unread.
    if (m_closed && m_socket->bytesAvailable() == 0)
        m_response.endOfInput();
    if (m_response.state() == HttpResponseReader::State::done)
        end(S_OK, {});
    else if (m_response.state() == HttpResponseReader::State::failed)
        end(resultOf(m_response.failure()), QString::fromLatin1(wordsFor(m_response.failure())));
}

void HttpExchange::end(HRESULT result, const QString& error)
{
    // Only the first outcome is kept; later calls change nothing.
    if (m_result != S_FALSE)
        return;
    m_result = result;
    m_error = error;
    // After this, socket events, including disconnected, no longer reach the exchange.
    m_socket->disconnect(this);
}
