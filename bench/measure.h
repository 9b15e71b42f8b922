#pragma once
// Small timing and memory helpers shared by the benchmark programs.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// The wall time of one call of f, in seconds.
inline double seconds(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median wall time in seconds of `runs` calls of f.
inline double medianSeconds(int runs, const std::function<void()>& f)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(seconds(f));
    return median(times);
}

// Resident set size now, and its peak so far, in bytes (from /proc/self/status).
std::size_t residentBytes();
std::size_t peakResidentBytes();

// Runs command (a benchmark program in a mode that calls reportPeakGrowth) in a
// fresh process and returns the growth it reported, in bytes. A fresh process
// keeps memory freed by earlier measurements from hiding the real growth.
std::size_t peakGrowthOfCommand(const std::string& command);
// Prints the growth of the peak resident size since `before`, for peakGrowthOfCommand.
void reportPeakGrowth(std::size_t before);

struct ProcessRun {
    double seconds = 0;
    double cpuSeconds = 0; // user and system
    std::size_t peakBytes = 0;
    int exitCode = -1;
};

// Runs argv[0] (found on the PATH) with argv as a whole process, its output
// into outputPath (or nowhere), and waits for it: wall time, peak resident
// size, CPU time, exit code. Meanwhile, when given, whileRunning is called again and
// again, to serve what the process talks to; it should return within a few
// milliseconds.
ProcessRun runProcess(const std::vector<std::string>& argv, const std::string& outputPath = "/dev/null",
                      const std::function<void()>& whileRunning = {});

} // namespace bench
