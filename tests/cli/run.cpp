/*
 * Runs the trellis-cli binary named by TRELLIS_CLI as a child process with posix_spawn and returns
 * its exit code and output. Its stdin reads /dev/null, and its stdout and stderr go to two files
 * in the system temp directory that are read back and then removed. The file names carry this
 * process's id, so two test processes running at once never share them.
 */
#include "run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

CliRun runCli(const std::vector<std::string>& args)
{
    const auto dir = std::filesystem::temp_directory_path();
    const std::string tag = std::to_string(::getpid());
    const std::string outPath = (dir / ("trellis-cli-out-" + tag)).string();
    const std::string errPath = (dir / ("trellis-cli-err-" + tag)).string();

    std::vector<std::string> argv{TRELLIS_CLI};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    CliRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, TRELLIS_CLI, &actions, nullptr, cargv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child killed by a signal reports 128 plus the signal number, as a shell does. If the
        // spawn itself fails, exitCode stays at CliRun's -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = slurp(outPath);
    run.err = slurp(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return run;
}
