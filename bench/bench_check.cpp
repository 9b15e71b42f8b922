// trellis-cli check over 2,000 links against a loopback HTTP server that this
// program runs: links checked per second at --jobs 16, with --jobs 1 of the same
// run as the baseline, and peak memory of the checking process against that of
// `trellis-cli show` loading the same file, and with a 50 MB page in the set.
// Nothing but 127.0.0.1 is contacted.

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int linkCount = 2000;
constexpr qint64 bigPageBytes = 50'000'000;

// Streams a body of `size` bytes without holding it, as the socket drains.
class BigBody final : public QObject {
public:
    BigBody(QTcpSocket* socket, qint64 size) : QObject(socket), m_socket(socket), m_left(size)
    {
        connect(socket, &QTcpSocket::bytesWritten, this, &BigBody::fill);
        fill();
    }

private:
    void fill()
    {
        static const QByteArray block(64 * 1024, 'x');
        while (m_left > 0 && m_socket->bytesToWrite() < 4 * block.size()) {
            const qint64 n = std::min<qint64>(m_left, block.size());
            m_socket->write(block.constData(), n);
            m_left -= n;
        }
        if (m_left == 0)
            m_socket->disconnectFromHost();
    }

    QTcpSocket* m_socket;
    qint64 m_left;
};

// Answers /big with the large page and any other path with a small titled page.
class LoopbackServer final : public QObject {
public:
    LoopbackServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, &LoopbackServer::accept);
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [socket] { answer(socket); });
        }
    }
    static void answer(QTcpSocket* socket)
    {
        if (socket->property("answered").toBool() || !socket->peek(16 * 1024).contains("\r\n\r\n"))
            return;
        socket->setProperty("answered", true);
        const QByteArray path = socket->readLine().split(' ').value(1);
        const bool big = path == "/big";
        const QByteArray body = big ? QByteArray() : "<html><head><title>Page " + path + "</title></head><body>" +
                                                         QByteArray(2000, 'x') + "</body></html>";
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(big ? bigPageBytes : body.size()) + "\r\n\r\n");
        if (big)
            new BigBody(socket, bigPageBytes);
        else {
            socket->write(body);
            socket->disconnectFromHost();
        }
    }

    QTcpServer m_server;
};

void writeBookmarks(const fs::path& path, quint16 port, bool withBigPage)
{
    std::ofstream out(path, std::ios::binary);
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    out << "<TITLE>Bench</TITLE>\n<DL>\n";
    for (int folder = 0; folder < 20; ++folder) {
        out << "<DT><H3>Folder " << folder << "</H3>\n<DL>\n";
        for (int i = folder; i < linkCount; i += 20)
            out << "<DT><A HREF=\"" << base << "/page/" << i << "\">Link " << i << "</A>\n";
        out << "</DL>\n";
    }
    if (withBigPage)
        out << "<DT><A HREF=\"" << base << "/big\">Big</A>\n";
    out << "</DL>\n";
}

struct Run {
    double seconds = 0;
    double peakMegabytes = 0;
    int exitCode = -1;
};

// Runs trellis-cli with args, serving the event loop (and so the server) meanwhile.
Run runCli(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{TRELLIS_CLI};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, TRELLIS_CLI, &actions, nullptr, cargv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (::wait4(pid, &status, WNOHANG, &usage) != 0)
                loop.quit();
        });
        poll.start(5);
        loop.exec();
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.peakMegabytes = usage.ru_maxrss / 1024.0;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench-check DATA-DIR\n");
        return 1;
    }
    QCoreApplication app(argc, argv);
    LoopbackServer server;
    const fs::path dir = argv[1];
    const fs::path plain = dir / "check-2000.htm", withBig = dir / "check-2000-big.htm";
    writeBookmarks(plain, server.port(), false);
    writeBookmarks(withBig, server.port(), true);

    const Run load = runCli({"show", plain.string()});
    const Run serial = runCli({"check", plain.string(), "--jobs", "1"});
    const Run parallel = runCli({"check", plain.string(), "--jobs", "16"});
    const Run big = runCli({"check", withBig.string(), "--jobs", "16"});
    for (const Run* run : {&serial, &parallel, &big})
        if (run->exitCode != 0)
            std::printf("warning: a check run exited with %d\n", run->exitCode);

    std::printf("check, %d links on loopback:\n", linkCount);
    std::printf("  --jobs 16: %.0f links/s (%.2fx the --jobs 1 baseline of %.0f links/s)\n",
                linkCount / parallel.seconds, serial.seconds / parallel.seconds, linkCount / serial.seconds);
    std::printf("  peak memory: %.1f MB (%.2fx `show` of the same file, %.1f MB)\n", parallel.peakMegabytes,
                parallel.peakMegabytes / load.peakMegabytes, load.peakMegabytes);
    std::printf("  with a 50 MB page in the set: %.1f MB (%+.1f MB, %.2fx the run without it)\n", big.peakMegabytes,
                big.peakMegabytes - parallel.peakMegabytes, big.peakMegabytes / parallel.peakMegabytes);
    return 0;
}
