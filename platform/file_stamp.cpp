/*
 * Fills a FileStamp from the system's stat record, taken from an open descriptor with fstat or
 * from a path with stat, which follows symbolic links; a failed call gives nothing.
 */
#include "file_stamp.h"

#include <sys/stat.h>

namespace {

FileStamp stampOf(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino), status.st_size,
            status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

} // namespace

std::optional<FileStamp> stampOf(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return std::nullopt;
    return stampOf(status);
}

std::optional<FileStamp> stampOf(const std::filesystem::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return stampOf(status);
}
