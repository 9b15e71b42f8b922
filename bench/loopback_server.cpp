#include "loopback_server.h"

#include <QTcpSocket>
#include <QTimer>

#include <zlib.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr qint64 bigPageBytes = 50'000'000;

// Writes head, then block again and again as the socket drains, a piece at a
// time after a gap each time, until `total` bytes of blocks are out
// or, with total < 0, until the client goes away. Lives with its socket.
struct Pace {
    qsizetype piece = 0; // 0: a whole block at a time
    std::chrono::milliseconds gap{0};
};

class Stream final : public QObject {
public:
    // The socket's parent-child ownership deletes the Stream with the socket. Calling drained()
    // here schedules the first fill once the head has been written out.
    Stream(QTcpSocket* socket, const QByteArray& head, QByteArray block, qint64 total, Pace pace = {})
        : QObject(socket), m_socket(socket), m_block(std::move(block)), m_left(total), m_pace(pace)
    {
        if (m_pace.piece == 0)
            m_pace.piece = m_block.size();
        connect(socket, &QTcpSocket::bytesWritten, this, &Stream::drained);
        socket->write(head);
        drained();
    }

private:
    void drained()
    {
        // A fill is scheduled only when the buffer is empty and no timer is pending, so at most
        // one piece is ever queued.
        if (m_socket->bytesToWrite() > 0 || m_waiting)
            return;
        m_waiting = true;
        QTimer::singleShot(m_pace.gap, this, &Stream::fill);
    }
    void fill()
    {
        m_waiting = false;
        // m_left > 0 is the number of bytes still to send, 0 means done, and a negative value
        // means no limit.
        if (m_left == 0)
            return m_socket->disconnectFromHost();
        qint64 n = std::min<qint64>(m_pace.piece, m_block.size() - m_offset);
        if (m_left > 0)
            n = std::min(n, m_left);
        m_socket->write(m_block.constData() + m_offset, n);
        // The offset wraps around to repeat the block. For /big, 762 full 64 KiB blocks make
        // 49,938,432 bytes, so the last write is cut to the 61,568 bytes still left.
        m_offset = (m_offset + n) % m_block.size();
        if (m_left > 0)
            m_left -= n;
    }

    QTcpSocket* m_socket;
    QByteArray m_block;
    qint64 m_left;
    Pace m_pace;
    qsizetype m_offset = 0;
    bool m_waiting = false;
};

// The gzip stream's start and a block that repeats it, each a MiB of zeros.
std::pair<QByteArray, QByteArray> gzipBomb()
{
    const QByteArray zeros(1 << 20, '\0');
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of a zlib
    // one.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray blocks[2];
    for (QByteArray& block : blocks) {
        block.resize(64 * 1024);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        stream.avail_in = static_cast<uInt>(zeros.size());
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = static_cast<uInt>(block.size());
        // Z_FULL_FLUSH byte-aligns the output and resets the history, so the second block depends
        // on nothing before it and can be sent again and again. Without Z_FINISH, the stream never
        // ends.
        deflate(&stream, Z_FULL_FLUSH);
        block.resize(block.size() - static_cast<qsizetype>(stream.avail_out));
    }
    deflateEnd(&stream);
    return {blocks[0], blocks[1]};
}

QByteArray head(qint64 length, const QByteArray& extra = {})
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n" + extra +
           (length >= 0 ? "Content-Length: " + QByteArray::number(length) + "\r\n" : QByteArray()) + "\r\n";
}

void answer(QTcpSocket* socket, const QByteArray& path)
{
    // The function-local static compresses once, on the first request.
    static const auto [bombStart, bombBlock] = gzipBomb();
    // /big sends a 64 KiB block of 'x' until 50,000,000 bytes are out, which matches its
    // Content-Length.
    if (path == "/big")
        new Stream(socket, head(bigPageBytes), QByteArray(64 * 1024, 'x'), bigPageBytes);
    else if (path == "/bomb")
        new Stream(socket, head(-1, "Content-Encoding: gzip\r\n") + bombStart, bombBlock, -1);
    else if (path == "/headers")
        new Stream(socket, "HTTP/1.1 200 OK\r\n", "X-Filler: " + QByteArray(1000, 'h') + "\r\n", -1);
    else if (path == "/trickle") {
        const QByteArray page = head(19) + "<title>Slow</title>";
        // One piece of 1 byte every second: the head and the 19-byte body go out byte by byte,
        // then m_left reaches 0 and the next fill disconnects.
        new Stream(socket, {}, page, page.size(), {1, 1s});
    } else if (path == "/title") {
        const QByteArray body = "<title>" + QByteArray(100'000, 't') + "</title>";
        new Stream(socket, head(body.size()), body, body.size());
    } else {
        const QByteArray body =
            "<html><head><title>Page " + path + "</title></head><body>" + QByteArray(2000, 'x') + "</body></html>";
        // Short pages skip Stream. They are written whole and the connection is closed once the
        // data has been sent.
        socket->write(head(body.size()) + body);
        socket->disconnectFromHost();
    }
}

} // namespace

LoopbackServer::LoopbackServer(int ports)
{
    for (int i = 0; i < ports; ++i) {
        // The lambda captures a reference to the QTcpServer on the heap, which does not move when
        // the vector reallocates.
        auto& server = *m_servers.emplace_back(std::make_unique<QTcpServer>());
        server.setMaxPendingConnections(1000);
        // With no port given, the system picks a free one, which ports() then reports.
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this, &server] { accept(server); });
    }
}

std::vector<quint16> LoopbackServer::ports() const
{
    std::vector<quint16> ports;
    for (const auto& server : m_servers)
        ports.push_back(server->serverPort());
    return ports;
}

void LoopbackServer::accept(QTcpServer& server)
{
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            // peek leaves the data in the buffer; the request is answered once the blank line
            // ending the headers appears within the first 16 KiB. The property makes later
            // readyRead signals do nothing.
            if (socket->property("answered").toBool() || !socket->peek(16 * 1024).contains("\r\n\r\n"))
                return;
            socket->setProperty("answered", true);
            // The request line "GET /path HTTP/1.1" splits into three parts, and value(1) gives
            // the path, or an empty array when it is missing.
            answer(socket, socket->readLine().split(' ').value(1));
        });
    }
}
