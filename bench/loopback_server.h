#pragma once
// Loopback HTTP servers for bench-check, one per port on 127.0.0.1, all on the
// event loop of the thread that makes them. Paths:
//   /big      a page of 50 MB
//   /bomb     a gzip body that inflates to a MiB of zeros per KiB, without end
//   /headers  header lines without end
//   /trickle  a small page, one byte a second
//   /title    a page whose title is 100 KB long
//   anything else: a 2 KB page titled after its path.
// Every answer asks the client to close the connection.

#include <QObject>
#include <QTcpServer>

#include <memory>
#include <vector>

class LoopbackServer final : public QObject {
public:
    explicit LoopbackServer(int ports);
    std::vector<quint16> ports() const;

private:
    void accept(QTcpServer& server);

    std::vector<std::unique_ptr<QTcpServer>> m_servers;
};
