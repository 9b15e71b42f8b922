/*
 * Reads a file into a string through POSIX open, fstat and read, in 64 KiB chunks, and reports a
 * failure as a FileError holding the path and the strerror text. fstat is used only to size the
 * reservation and to refuse an oversized file before reading; the size check inside the loop is
 * what actually bounds memory.
 */
#include "whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

FileError systemError(const std::filesystem::path& file, int error)
{
    return {file.string(), std::strerror(error)};
}

FileError tooLarge(const std::filesystem::path& file)
{
    // The limit is shown in MiB: 64 << 20 shifted back right by 20 gives 64.
    return {file.string(), "larger than " + std::to_string(MAX_WHOLE_FILE_SIZE >> 20) + " MiB"};
}

} // namespace

FileResult readWholeFile(const std::filesystem::path& file, std::string& content)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return systemError(file, errno);
    struct stat status {};
    // When fstat fails or reports size zero, the reservation is skipped; the read loop still reads
    // whatever bytes are there.
    if (::fstat(fd, &status) == 0 && status.st_size > 0) {
        if (static_cast<std::size_t>(status.st_size) > MAX_WHOLE_FILE_SIZE) {
            ::close(fd);
            return tooLarge(file);
        }
        content.reserve(static_cast<std::size_t>(status.st_size));
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried rather than reported as an error.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            // The content is cleared so that a caller never sees part of a file alongside an
            // error.
            content.clear();
            return systemError(file, error);
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
        // A file that grows while it is read.
        if (content.size() > MAX_WHOLE_FILE_SIZE) {
            ::close(fd);
            content.clear();
            return tooLarge(file);
        }
    }
    ::close(fd);
    return std::nullopt;
}
