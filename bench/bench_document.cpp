// Load and save of bookmark files of 10k, 100k and 1M links, nested and flat.
// Baselines measured in the same run: reading the file with std::getline and
// counting the "<DT>" lines (load), and writing the saved bytes in one piece
// through the same atomic save (save).

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "bookmarks/trellis_doc.h"
#include "generate_bookmarks.h"
#include "measure.h"
#include "platform/atomic_save.h"

namespace fs = std::filesystem;

namespace {

// Load baseline: counts lines holding "<DT>" anywhere, read in binary mode; a line with two
// entries counts once.
std::size_t countEntryLines(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::size_t count = 0;
    while (std::getline(in, line))
        if (line.find("<DT>") != std::string::npos)
            ++count;
    return count;
}

// Builds a fresh document and opens path into it; the document is returned whatever the open call
// reports, so callers get a usable pointer either way.
std::unique_ptr<CTrellisDoc> load(const fs::path& path)
{
    auto doc = std::make_unique<CTrellisDoc>();
    if (doc->OnOpenDocument(path))
        std::cerr << "cannot open " << path << "\n";
    return doc;
}

// The whole file as one string, so the save baseline replays exactly the bytes the document wrote.
std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Median seconds of load and save beside their baselines, the file size in decimal megabytes (1e6
// bytes), and peak memory growth per link.
struct Figures {
    double load, loadBaseline, save, saveBaseline, bytesPerLink, megabytes;
};

Figures measure(const std::string& self, const fs::path& dir, std::size_t links, Shape shape)
{
    const fs::path file = bookmarkFile(dir, links, shape);
    const fs::path saved = dir / "saved.htm";
    // Million-link files take three runs each, smaller ones five, for every median taken in this
    // call.
    const int runs = links >= 1000000 ? 3 : 5;
    Figures f{};
    f.megabytes = static_cast<double>(fs::file_size(file)) / 1e6;

    // The volatile store keeps the line count from being dropped as unused, so the baseline really
    // reads the file.
    volatile std::size_t sink = 0;
    f.loadBaseline = bench::medianSeconds(runs, [&] { sink = countEntryLines(file); });
    // The destruction of the previous document is not part of a load.
    std::unique_ptr<CTrellisDoc> doc;
    std::vector<double> loads;
    for (int i = 0; i < runs; ++i) {
        doc.reset();
        loads.push_back(bench::seconds([&] { doc = load(file); }));
    }
    f.load = bench::median(loads);

    // Saves the document left by the last load; the file it writes is the input of the save
    // baseline below.
    f.save = bench::medianSeconds(runs, [&] { doc->OnSaveDocument(saved); });
    const std::string bytes = slurp(saved);
    f.saveBaseline = bench::medianSeconds(runs, [&] {
        saveAtomically(saved, [&](std::ostream& out) { out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); });
    });
    // Frees the last document before the memory figure, which comes from a separate process of
    // this program started with --memory.
    doc.reset();
    // Peak growth of that process divided by links, e.g. 50,000,000 bytes over 100,000 links gives
    // 500 B/link.
    f.bytesPerLink = static_cast<double>(bench::peakGrowthOfCommand(self + " --memory " + file.string())) /
                     static_cast<double>(links);
    fs::remove(saved);
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--memory") {
        // Run by peakGrowthOfCommand in a fresh process: load once and report.
        const std::size_t before = bench::residentBytes();
        auto doc = load(argv[2]);
        bench::reportPeakGrowth(before);
        return 0;
    }
    const std::string self = argv[0];
    // With no argument, data goes to bench-data relative to the working directory.
    const fs::path dir = argc > 1 ? argv[1] : "bench-data";
    fs::create_directories(dir);
    std::printf("%-9s %-6s %7s | %8s %8s %6s %7s | %8s %8s %6s | %9s\n", "links", "shape", "MB", "load s", "getline",
                "ratio", "MB/s", "save s", "write", "ratio", "B/link");
    for (std::size_t links : {10000u, 100000u, 1000000u}) {
        // Index 0 holds the nested figure and 1 the flat one, chosen by shape == Shape::Flat
        // below.
        double loadPerLink[2] = {};
        double savePerLink[2] = {};
        for (Shape shape : {Shape::Nested, Shape::Flat}) {
            const Figures f = measure(self, dir, links, shape);
            loadPerLink[shape == Shape::Flat] = f.load / static_cast<double>(links);
            savePerLink[shape == Shape::Flat] = f.save / static_cast<double>(links);
            // The MB/s column is file megabytes over load seconds, e.g. 12.0 MB loaded in 0.300 s
            // prints 40.
            std::printf("%-9zu %-6s %7.1f | %8.3f %8.3f %5.2fx %7.0f | %8.3f %8.3f %5.2fx | %9.0f\n", links,
                        shape == Shape::Flat ? "flat" : "nested", f.megabytes, f.load, f.loadBaseline,
                        f.load / f.loadBaseline, f.megabytes / f.load, f.save, f.saveBaseline, f.save / f.saveBaseline,
                        f.bytesPerLink);
            // Flushing after each row shows results while the larger, slower sizes are still
            // running.
            std::fflush(stdout);
        }
        // Both shapes have the same link count, so this equals flat time over nested time, e.g.
        // 0.6 s against 0.5 s prints 1.20x.
        std::printf("%-9zu flat/nested per link: load %.2fx, save %.2fx\n", links, loadPerLink[1] / loadPerLink[0],
                    savePerLink[1] / savePerLink[0]);
    }
}
