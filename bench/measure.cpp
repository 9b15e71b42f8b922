#include "measure.h"

#include <cstdio>
#include <cstring>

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
    if (std::fscanf(pipe, "%llu", &growth) != 1)
        growth = 0;
    ::pclose(pipe);
    return static_cast<std::size_t>(growth);
}

void reportPeakGrowth(std::size_t before)
{
    const std::size_t peak = peakResidentBytes();
    std::printf("%llu\n", static_cast<unsigned long long>(peak > before ? peak - before : 0));
}

} // namespace bench
