#pragma once
// Text files as the Favorites import reads them: one line looked for in a file
// of any size.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "line_reader.h"

class TextFileReader {
public:
    TextFileReader() = default;
    ~TextFileReader() { Close(); }
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // Opens path for reading; others may read and write the file meanwhile. Only
    // a plain file opens (a symbolic link is followed): a directory, FIFO or device
    // fails at once, without waiting for a writer.
    bool Open(const std::string& path);
    // Reads on to the first line that begins with prefix (exact bytes) and gives
    // the rest of that line without its line end (LF, or CR LF). False when the file
    // ends without such a line or cannot be read. Lines are kept only up to
    // maxLineLength bytes, so a file of any size is read in bounded memory; a found
    // line longer than that counts as unreadable.
    bool ReadLineStartingWith(std::string_view prefix, std::string& rest);
    static constexpr std::size_t maxLineLength = 1 << 20;
    void Close();

private:
    int m_fd = -1;
    std::optional<FileSource> m_source;
    std::optional<LineReader> m_lines;
};
