/*
 * Reads this process's memory figures from /proc, runs shell commands that report their own peak
 * growth, and spawns a whole process with its output redirected. The spawn helper polls the
 * process through a callback and collects wall time, CPU time, peak memory and exit status from
 * wait4.
 */
#include "measure.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace bench {
namespace {

std::size_t statusField(const char* field)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    std::size_t kb = 0;
    const std::size_t n = std::strlen(field);
    // The last matching line wins. A line such as "VmRSS:   1234 kB" gives 1234 × 1024 = 1,263,616
    // bytes. The result is 0 when the file or the field is missing.
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0)
            kb = std::strtoul(line + n, nullptr, 10);
    std::fclose(f);
    return kb * 1024;
}

} // namespace

std::size_t residentBytes() { return statusField("VmRSS:"); }
std::size_t peakResidentBytes() { return statusField("VmHWM:"); }

std::size_t peakGrowthOfCommand(const std::string& command)
{
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return 0;
    unsigned long long growth = 0;
    // The first unsigned number printed by the command is taken as the growth; no number gives 0.
    if (std::fscanf(pipe, "%llu", &growth) != 1)
        growth = 0;
    ::pclose(pipe);
    return static_cast<std::size_t>(growth);
}

void reportPeakGrowth(std::size_t before)
{
    const std::size_t peak = peakResidentBytes();
    // The result is clamped at 0 in case the peak is not above `before`.
    std::printf("%llu\n", static_cast<unsigned long long>(peak > before ? peak - before : 0));
}

ProcessRun runProcess(const std::vector<std::string>& argv, const std::string& outputPath,
                      const std::function<void()>& whileRunning)
{
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output is created or truncated with mode 0644, and standard error is discarded.
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        // WNOHANG returns 0 while the child is still running, so whileRunning runs between polls.
        // The loop ends when the child exits or wait4 fails.
        while (whileRunning && ::wait4(pid, &status, WNOHANG, &usage) == 0)
            whileRunning();
        if (!whileRunning)
            ::wait4(pid, &status, 0, &usage);
        // A child killed by a signal reports -1. When spawning fails, every field except seconds
        // keeps its default.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // On Linux, ru_maxrss is given in kilobytes.
        run.peakBytes = static_cast<std::size_t>(usage.ru_maxrss) * 1024;
        // Example: user time of 1 s 600000 µs and system time of 0 s 500000 µs give 1 + 1.1 = 2.1
        // seconds.
        run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

} // namespace bench
