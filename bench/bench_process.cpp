// Whole-process figures of trellis-cli show and merge on generated 100k and 1M
// bookmark files, beside a baseline run the same way in the same run: a getline
// loop over the file (this program in --getline mode) plus cp of the file.
// Prints the ratios the speed goals are stated in, and peak memory per bookmark
// above a 1k run.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "generate_bookmarks.h"
#include "measure.h"

namespace fs = std::filesystem;

namespace {

struct Figures {
    double seconds = 0;
    std::size_t peakBytes = 0;
};

// The median wall time and the largest peak of `runs` runs of argv.
Figures measure(const std::vector<std::string>& argv, int runs, const std::string& output = "/dev/null")
{
    std::vector<double> times;
    Figures f;
    for (int i = 0; i < runs; ++i) {
        const bench::ProcessRun run = bench::runProcess(argv, output);
        if (run.exitCode != 0)
            std::cerr << argv[0] << " " << argv[1] << " exited with " << run.exitCode << "\n";
        times.push_back(run.seconds);
        f.peakBytes = std::max(f.peakBytes, run.peakBytes);
    }
    f.seconds = bench::median(times);
    return f;
}

int getlineLoop(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::size_t lines = 0;
    while (std::getline(in, line))
        ++lines;
    return lines > 0 ? 0 : 1;
}

void row(const char* what, std::size_t links, const Figures& ours, double baseline, std::size_t fileBytes,
         std::size_t smallPeak)
{
    const double perLink = 1e6 / static_cast<double>(links);
    const double growth = static_cast<double>(ours.peakBytes > smallPeak ? ours.peakBytes - smallPeak : 0);
    std::printf("%-6s %8zu | %8.3f s %6.3f us/link | baseline %6.3f us/link | %5.2fx | peak %6.1f MB; above 1k: "
                "%4.0f B/link, %4.2fx the file\n",
                what, links, ours.seconds, ours.seconds * perLink, baseline * perLink, ours.seconds / baseline,
                static_cast<double>(ours.peakBytes) / 1e6, growth / static_cast<double>(links),
                growth / static_cast<double>(fileBytes));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--getline")
        return getlineLoop(argv[2]);
    const std::string self = argv[0];
    const std::string cli = TRELLIS_CLI;
    const fs::path dir = argc > 1 ? argv[1] : "bench-data";
    fs::create_directories(dir);
    const std::string out = (dir / "process-out.htm").string();

    const fs::path small = bookmarkFile(dir, 1000, Shape::Nested);
    const std::size_t smallShow = measure({cli, "show", small.string()}, 3).peakBytes;
    const std::size_t smallMerge = measure({cli, "merge", small.string(), "-o", out}, 3).peakBytes;

    std::printf("whole process, median wall time; baseline: a getline loop over the file plus cp of it\n");
    for (std::size_t links : {100000u, 1000000u}) {
        for (Shape shape : {Shape::Nested, Shape::Flat}) {
            const fs::path file = bookmarkFile(dir, links, shape);
            const std::size_t bytes = fs::file_size(file);
            const int runs = links >= 1000000 ? 3 : 5;
            const double getline = measure({self, "--getline", file.string()}, runs).seconds;
            const double cp = measure({"/bin/cp", file.string(), out}, runs).seconds;
            const Figures show = measure({cli, "show", file.string()}, runs);
            const Figures merge = measure({cli, "merge", file.string(), "-o", out}, runs);
            std::printf("%s, %.1f MB, %.0f bytes per bookmark\n", shape == Shape::Flat ? "flat" : "nested",
                        static_cast<double>(bytes) / 1e6, static_cast<double>(bytes) / static_cast<double>(links));
            row("show", links, show, getline + cp, bytes, smallShow);
            row("merge", links, merge, getline + cp, bytes, smallMerge);
            std::fflush(stdout);
        }
    }
    fs::remove(out);
}
