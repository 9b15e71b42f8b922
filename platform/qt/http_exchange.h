#pragma once
// One HTTP/1.1 GET on a connection of its own, plain or TLS, which the server
// is asked to close after its answer. The head is read as it arrives; the body
// only when asked for, so it waits on the socket, and then in the kernel,
// while the reader is busy. Qt Network's own client hides the head and the
// content coding from its caller, so neither could be bounded through it.

#include <QAbstractSocket>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

#include "body_source.h"
#include "platform/http_response.h"

class HttpExchange final : public QObject, public BodySource {
public:
    // Connects to url's server at once. changed runs, never inside this
    // constructor's caller's call, whenever bytes arrive or the exchange moves on.
    HttpExchange(const QUrl& url, std::size_t maxHead, std::function<void()> changed);
    ~HttpExchange() override;

    // The answer: its head once response().state() has left State::head.
    const HttpResponseReader& response() const { return m_response; }
    void readBody(std::string& out, std::size_t room) override;
    HRESULT result() const override { return m_result; }
    QString error() const override { return m_error; }

    static bool isTls(const QUrl& url);

private:
    void connectToServer();
    void send();
    void received();
    void closed();
    void failed(QAbstractSocket::SocketError error);
    void readHead();
    void settle();
    void end(HRESULT result, const QString& error);

    QUrl m_url;
    std::function<void()> m_changed;
    HttpResponseReader m_response;
    std::unique_ptr<QAbstractSocket> m_socket;
    bool m_encrypted = false;
    bool m_closed = false;
    HRESULT m_result = S_FALSE;
    QString m_error;
};
