#include "http_fixture.h"

#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

#include <numeric>
#include <stdexcept>

namespace {

// A self-signed certificate for 127.0.0.1, valid from 2000 to 2100, and its key.
constexpr char certificatePem[] = R"(-----BEGIN CERTIFICATE-----
MIIBXDCCAQKgAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w
LjEwIBcNMDAwMTAxMDAwMDAwWhgPMjEwMDAxMDEwMDAwMDBaMBQxEjAQBgNVBAMM
CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABOGmQdiuJ6SotW5e
dGvApt2URj1kqKBd1xO9mGVIXOwL1Z1H176XXmYSFhrpNRhGeghY+26a4GIfKyZU
UL1S7aijQzBBMA8GA1UdEQQIMAaHBH8AAAEwDwYDVR0TAQH/BAUwAwEB/zAdBgNV
HQ4EFgQUIJCsdR7sbzqDFbMegBmb6vy2lcEwCgYIKoZIzj0EAwIDSAAwRQIgT8+D
+F+gpqbTI0CTWNKKUvhq2R04V8ezgCyopyPoKokCIQCppn3HSjiujNDYBIMpA8ld
TjtnjmC3pEpC0A2MCYz5ZQ==
-----END CERTIFICATE-----
)";
constexpr char keyPem[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgLBKoVielKMUoGFCx
uFyAraBOJ1DV+pkcAi/nGLbPHSqhRANCAAThpkHYriekqLVuXnRrwKbdlEY9ZKig
XdcTvZhlSFzsC9WdR9e+l15mEhYa6TUYRnoIWPtumuBiHysmVFC9Uu2o
-----END PRIVATE KEY-----
)";

QSslCertificate certificate()
{
    return QSslCertificate(QByteArray(certificatePem), QSsl::Pem);
}

std::unique_ptr<QTcpServer> makeServer(HttpFixture::Transport transport)
{
    if (transport == HttpFixture::Transport::plain)
        return std::make_unique<QTcpServer>();
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate());
    configuration.setPrivateKey(QSslKey(QByteArray(keyPem), QSsl::Ec));
    server->setSslConfiguration(configuration);
    return server;
}

// Writes one answer on one connection, chunk by chunk: the next chunk waits
// until the last is on the wire, and then for the gap. Lives with its socket.
class AnswerSender final : public QObject {
public:
    AnswerSender(QTcpSocket* socket, HttpAnswer answer)
        : QObject(socket), m_socket(socket), m_answer(std::move(answer))
    {
        connect(socket, &QTcpSocket::bytesWritten, this, &AnswerSender::written);
        m_waiting = true;
        QTimer::singleShot(m_answer.delay, this, &AnswerSender::writeNext);
    }

private:
    void written()
    {
        if (m_waiting || m_socket->bytesToWrite() > 0)
            return;
        m_waiting = true;
        QTimer::singleShot(m_answer.gap, this, &AnswerSender::writeNext);
    }
    void writeNext()
    {
        m_waiting = false;
        if (m_next < m_answer.chunks.size())
            m_socket->write(m_answer.chunks[m_next++]);
        else if (!m_answer.endless.isEmpty())
            m_socket->write(m_answer.endless);
        else
            m_socket->disconnectFromHost();
    }

    QTcpSocket* m_socket;
    HttpAnswer m_answer;
    std::size_t m_next = 0;
    bool m_waiting = false;
};

} // namespace

HttpAnswer httpAnswer(std::vector<QByteArray> body, const QByteArray& status, const QByteArray& headers)
{
    const qsizetype length = std::accumulate(body.begin(), body.end(), qsizetype{0},
                                             [](qsizetype sum, const QByteArray& chunk) { return sum + chunk.size(); });
    if (body.empty())
        body.emplace_back();
    body.front().prepend("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(length) +
                         "\r\nConnection: close\r\n" + headers + "\r\n");
    return {std::move(body)};
}

// A TLS server has a connection to hand out only once its handshake is done.
HttpFixture::HttpFixture(Transport transport) : m_server(makeServer(transport)), m_transport(transport)
{
    if (!m_server->listen(QHostAddress::LocalHost))
        throw std::runtime_error("cannot listen on 127.0.0.1");
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &HttpFixture::accept);
}

std::string HttpFixture::url(const QByteArray& path) const
{
    const char* scheme = m_transport == Transport::tls ? "https" : "http";
    return scheme + ("://127.0.0.1:" + std::to_string(m_server->serverPort())) + path.toStdString();
}

void HttpFixture::trustTheCertificate()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(certificate());
    QSslConfiguration::setDefaultConfiguration(configuration);
}

quint16 HttpFixture::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void HttpFixture::accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (!m_greeting.isEmpty()) {
            socket->write(m_greeting);
            socket->disconnectFromHost();
            continue;
        }
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
    }
}

// Answers once the request's head is complete; the request line's path picks the answer.
void HttpFixture::readRequest(QTcpSocket* socket)
{
    if (socket->property("answered").toBool() || !socket->peek(64 * 1024).contains("\r\n\r\n"))
        return;
    socket->setProperty("answered", true);
    const QList<QByteArray> requestLine = socket->readLine().split(' ');
    const auto found = m_answers.find(requestLine.value(1));
    if (found != m_answers.end())
        new AnswerSender(socket, found->second);
}
