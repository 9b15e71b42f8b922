#pragma once
// A loopback HTTP server for tests: it answers each path with the exact bytes it
// was given, in the exact chunks, each chunk on the wire before the next is
// written, and closes the connection after the last. A path it has no answer
// for is never answered. It listens on 127.0.0.1 only; every connection is
// served at once, each on its own.

#include <QByteArray>
#include <QTcpServer>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QTcpSocket;

struct HttpAnswer {
    std::vector<QByteArray> chunks;
    // Pause before each chunk after the first.
    std::chrono::milliseconds gap{0};
    // Pause before the first chunk.
    std::chrono::milliseconds delay{0};
    // Written again and again after the chunks, each time the last is on the
    // wire, until the client goes away; nothing is closed then.
    QByteArray endless{};
};

// A complete response: status line, Content-Length and any extra header lines,
// then the body split into the given chunks (the first carries the head).
HttpAnswer httpAnswer(std::vector<QByteArray> body, const QByteArray& status = "200 OK",
                      const QByteArray& headers = {});

class HttpFixture : public QObject {
public:
    // tls: the server speaks TLS with a certificate for 127.0.0.1 that no one
    // trusts until trustTheCertificate().
    enum class Transport { plain, tls };

    explicit HttpFixture(Transport transport = Transport::plain);
    void answer(const QByteArray& path, HttpAnswer answer) { m_answers[path] = std::move(answer); }
    // Bytes written to every connection as soon as it is made, whatever it asks.
    void greet(QByteArray bytes) { m_greeting = std::move(bytes); }
    // "http://127.0.0.1:PORT" + path, or https.
    std::string url(const QByteArray& path) const;
    // A loopback port that nobody listens on.
    static quint16 closedPort();
    // Adds the TLS server's certificate to those every new TLS socket of this
    // process trusts.
    static void trustTheCertificate();

private:
    void accept();
    void readRequest(QTcpSocket* socket);

    std::unique_ptr<QTcpServer> m_server;
    Transport m_transport;
    std::map<QByteArray, HttpAnswer> m_answers;
    QByteArray m_greeting;
};
