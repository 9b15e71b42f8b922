#pragma once
// What tells one state of a file from another: which file it is (device and
// inode), its size, and when it was last modified, to the nanosecond. A file
// replaced, grown, cut or rewritten since its stamp was taken has another one.

#include <cstdint>
#include <filesystem>
#include <optional>

struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of an open file; nothing when it cannot be had.
std::optional<FileStamp> stampOf(int fd);
// The stamp of the file at path, symbolic links followed; nothing when there is none.
std::optional<FileStamp> stampOf(const std::filesystem::path& path);
