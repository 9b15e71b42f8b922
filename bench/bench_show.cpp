// trellis-cli show --json of files of 10k, 100k and 1M links against
// trellis-cli show of the same file in the same run, both whole runs of the
// program (load and print) with the output going to /dev/null.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "generate_bookmarks.h"
#include "measure.h"

namespace fs = std::filesystem;

namespace {

// Runs trellis-cli with args, its output thrown away; false when it failed.
bool runCli(std::vector<std::string> args)
{
    args.insert(args.begin(), TRELLIS_CLI);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, TRELLIS_CLI, &actions, nullptr, argv.data(), environ) == 0)
        ::waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return status == 0;
}

double medianRun(int runs, const std::vector<std::string>& args)
{
    return bench::medianSeconds(runs, [&] {
        if (!runCli(args))
            std::fprintf(stderr, "trellis-cli failed\n");
    });
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path dir = argc > 1 ? argv[1] : "bench-data";
    fs::create_directories(dir);
    std::printf("%-9s %-6s | %8s %8s %6s\n", "links", "shape", "show s", "json s", "ratio");
    for (std::size_t links : {10000u, 100000u, 1000000u}) {
        for (Shape shape : {Shape::Nested, Shape::Flat}) {
            const std::string file = bookmarkFile(dir, links, shape).string();
            const int runs = links >= 1000000 ? 3 : 5;
            const double show = medianRun(runs, {"show", file});
            const double json = medianRun(runs, {"show", "--json", file});
            std::printf("%-9zu %-6s | %8.3f %8.3f %5.2fx\n", links, shape == Shape::Flat ? "flat" : "nested", show,
                        json, json / show);
            std::fflush(stdout);
        }
    }
}
