// bench-check DATA-DIR: trellis-cli check against loopback HTTP servers that
// this program runs; nothing but 127.0.0.1 is contacted. Each figure is set
// against a baseline of the same run:
//   2,000 links on one port: --jobs 16 against --jobs 1; peak memory against
//     `trellis-cli show` of the same file, and with a 50 MB page in the set;
//   5,000 links over 64 ports at --jobs 16 and 64: links/s and peak memory
//     against a minimal Qt Network loop doing the same fetches (qt-fetch-loop);
//   the same 5,000 at trellis-cli's default concurrency against peers: curl
//     --parallel and a Python thread pool that finds titles, in wall and CPU time;
//   peak memory with hostile links among the 5,000 (a gzip bomb, header lines
//     without end, a one-byte-a-second trickle, a 100 KB title) against without.

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "loopback_server.h"
#include "measure.h"

namespace fs = std::filesystem;

namespace {

using bench::ProcessRun;

constexpr int linkCount = 2000;
constexpr int manyLinks = 5000;
constexpr int portCount = 64;
const char* const hostilePaths[] = {"/bomb", "/headers", "/trickle", "/title"};

std::string base(quint16 port)
{
    return "http://127.0.0.1:" + std::to_string(port);
}

void writeBookmarks(const fs::path& path, const std::vector<std::string>& urls)
{
    std::ofstream out(path, std::ios::binary);
    out << "<TITLE>Bench</TITLE>\n<DL>\n";
    for (int folder = 0; folder < 20; ++folder) {
        out << "<DT><H3>Folder " << folder << "</H3>\n<DL>\n";
        for (std::size_t i = folder; i < urls.size(); i += 20)
            out << "<DT><A HREF=\"" << urls[i] << "\">Link " << i << "</A>\n";
        out << "</DL>\n";
    }
    out << "</DL>\n";
}

// Links to small pages, spread over the ports in turn.
std::vector<std::string> pageUrls(int count, const std::vector<quint16>& ports)
{
    std::vector<std::string> urls;
    for (int i = 0; i < count; ++i)
        urls.push_back(base(ports[i % ports.size()]) + "/page/" + std::to_string(i));
    return urls;
}

void writeLines(const fs::path& path, const std::vector<std::string>& lines)
{
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines)
        out << line << "\n";
}

// A curl config that fetches every URL into /dev/null.
void writeCurlConfig(const fs::path& path, const std::vector<std::string>& urls)
{
    std::ofstream out(path, std::ios::binary);
    for (const std::string& url : urls)
        out << "url = \"" << url << "\"\noutput = \"/dev/null\"\n";
}

// Runs program with args, its output thrown away, serving the event loop (and
// so the servers) meanwhile.
ProcessRun runProgram(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    return bench::runProcess(argv, "/dev/null", [] {
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    });
}

double megabytes(const ProcessRun& run)
{
    return static_cast<double>(run.peakBytes) / (1 << 20);
}

struct Contender {
    std::string program;
    std::vector<std::string> args;
};

// The run of median time among three of each contender, run in turn, so that
// a machine busy for a while slows them all alike.
std::vector<ProcessRun> medianRuns(const std::vector<Contender>& contenders)
{
    std::vector<std::vector<ProcessRun>> runs(contenders.size());
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < contenders.size(); ++i)
            runs[i].push_back(runProgram(contenders[i].program, contenders[i].args));
    std::vector<ProcessRun> medians;
    for (std::vector<ProcessRun>& each : runs) {
        std::sort(each.begin(), each.end(),
                  [](const ProcessRun& a, const ProcessRun& b) { return a.seconds < b.seconds; });
        medians.push_back(each[1]);
    }
    return medians;
}

ProcessRun runCli(const std::vector<std::string>& args)
{
    return runProgram(TRELLIS_CLI, args);
}

void warnOnFailure(const char* what, const ProcessRun& run, int expected = 0)
{
    if (run.exitCode != expected)
        std::printf("warning: %s exited with %d\n", what, run.exitCode);
}

void benchOnePort(const fs::path& dir, quint16 port)
{
    const fs::path plain = dir / "check-2000.htm", withBig = dir / "check-2000-big.htm";
    std::vector<std::string> urls = pageUrls(linkCount, {port});
    writeBookmarks(plain, urls);
    urls.push_back(base(port) + "/big");
    writeBookmarks(withBig, urls);

    const ProcessRun load = runCli({"show", plain.string()});
    const ProcessRun serial = runCli({"check", plain.string(), "--jobs", "1"});
    const ProcessRun parallel = runCli({"check", plain.string(), "--jobs", "16"});
    const ProcessRun big = runCli({"check", withBig.string(), "--jobs", "16"});
    for (const ProcessRun* run : {&serial, &parallel, &big})
        warnOnFailure("a check run", *run);

    std::printf("check, %d links on one loopback port:\n", linkCount);
    std::printf("  --jobs 16: %.0f links/s (%.2fx the --jobs 1 baseline of %.0f links/s)\n",
                linkCount / parallel.seconds, serial.seconds / parallel.seconds, linkCount / serial.seconds);
    std::printf("  peak memory: %.1f MB (%.2fx `show` of the same file, %.1f MB)\n", megabytes(parallel),
                megabytes(parallel) / megabytes(load), megabytes(load));
    std::printf("  with a 50 MB page in the set: %.1f MB (%+.1f MB, %.2fx the run without it)\n", megabytes(big),
                megabytes(big) - megabytes(parallel), megabytes(big) / megabytes(parallel));
}

void benchManyPorts(const fs::path& dir, const std::vector<quint16>& ports)
{
    const fs::path file = dir / "check-5000.htm", urlFile = dir / "check-5000.txt", curlFile = dir / "check-5000.curl";
    const std::vector<std::string> urls = pageUrls(manyLinks, ports);
    writeBookmarks(file, urls);
    writeLines(urlFile, urls);
    writeCurlConfig(curlFile, urls);

    std::printf("check, %d links over %d loopback ports (median of 3 runs):\n", manyLinks, portCount);
    const std::vector<ProcessRun> at16 = medianRuns({{TRELLIS_CLI, {"check", file.string()}},
                                              {QT_FETCH_LOOP, {urlFile.string(), "16"}},
                                              {"curl", {"--parallel", "--parallel-max", "16", "--silent", "--config",
                                                        curlFile.string()}},
                                              {"python3", {PEER_TITLES, urlFile.string(), "16"}}});
    const std::vector<ProcessRun> at64 = medianRuns(
        {{TRELLIS_CLI, {"check", file.string(), "--jobs", "64"}}, {QT_FETCH_LOOP, {urlFile.string(), "64"}}});
    for (const auto& [jobs, runs] : {std::pair{16, at16}, std::pair{64, at64}}) {
        warnOnFailure("check", runs[0]);
        std::printf("  --jobs %d: %.0f links/s, peak %.1f MB; %.2fx the time of a minimal Qt Network loop "
                    "(%.0f links/s, peak %.1f MB)\n",
                    jobs, manyLinks / runs[0].seconds, megabytes(runs[0]), runs[0].seconds / runs[1].seconds,
                    manyLinks / runs[1].seconds, megabytes(runs[1]));
    }
    // The servers share the machine with the contender, so on a small machine
    // the CPU time each contender takes tells them apart more steadily.
    const auto cpuPerThousand = [](const ProcessRun& run) { return 1e6 * run.cpuSeconds / manyLinks; };
    std::printf("  peers at trellis-cli's default concurrency (--jobs 16; trellis-cli takes %.0f ms CPU per 1,000):\n",
                cpuPerThousand(at16[0]));
    for (const auto& [name, peer] :
         {std::pair{"curl --parallel-max 16", at16[2]}, std::pair{"Python, 16 threads", at16[3]}})
        std::printf("    %s: %.0f links/s, peak %.1f MB, %.0f ms CPU per 1,000; trellis-cli %.2fx its speed, "
                    "%.2fx its CPU%s\n",
                    name, manyLinks / peer.seconds, megabytes(peer), cpuPerThousand(peer),
                    peer.seconds / at16[0].seconds, at16[0].cpuSeconds / peer.cpuSeconds,
                    peer.exitCode == 0 ? "" : " [the peer failed]");
}

void benchHostile(const fs::path& dir, const std::vector<quint16>& ports)
{
    const fs::path calm = dir / "check-calm.htm", hostile = dir / "check-hostile.htm";
    std::vector<std::string> urls = pageUrls(manyLinks, ports);
    writeBookmarks(calm, urls);
    for (const char* path : hostilePaths)
        urls.push_back(base(ports[0]) + path);
    writeBookmarks(hostile, urls);

    const ProcessRun without = runCli({"check", calm.string(), "--deadline", "3"});
    const ProcessRun with = runCli({"check", hostile.string(), "--deadline", "3"});
    warnOnFailure("the calm check", without);
    warnOnFailure("the hostile check", with, 3);
    std::printf("  with a gzip bomb, endless headers, a trickle and a 100 KB title among them (--deadline 3): "
                "peak %.1f MB, %.2fx the %.1f MB without them, in %.1f s\n",
                megabytes(with), megabytes(with) / megabytes(without), megabytes(without), with.seconds);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench-check DATA-DIR\n");
        return 1;
    }
    QCoreApplication app(argc, argv);
    LoopbackServer server(portCount);
    const fs::path dir = argv[1];
    benchOnePort(dir, server.ports().front());
    benchManyPorts(dir, server.ports());
    benchHostile(dir, server.ports());
    return 0;
}
