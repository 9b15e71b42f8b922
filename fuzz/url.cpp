// The reader of internet shortcut files on any bytes, against a model of what
// it promises: the lines that begin with "URL=", in order, each without its
// line end and one CR before it.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"

namespace {

std::vector<std::string> modelUrls(std::string_view bytes)
{
    std::vector<std::string> urls;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.starts_with("URL="))
            continue;
        if (line.size() > TextFileReader::maxLineLength)
            break;
        line.remove_prefix(4);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        urls.emplace_back(line);
    }
    return urls;
}

// The reader opens files by name: the bytes go into a file in memory, named
// through /proc.
struct MemoryFile {
    int fd = ::memfd_create("fuzz-url", MFD_CLOEXEC);
    std::string name = "/proc/self/fd/" + std::to_string(fd);
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const MemoryFile file;
    if (::ftruncate(file.fd, 0) != 0 || ::pwrite(file.fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();

    TextFileReader reader;
    if (!reader.Open(file.name))
        std::abort();
    std::vector<std::string> urls;
    for (std::string url; reader.ReadLineStartingWith("URL=", url);)
        urls.push_back(url);
    if (urls != modelUrls(std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort();
    return 0;
}
