#pragma once
// Text files as the Favorites import and export use them: one line looked for
// in a file of any size, and a whole file written in one piece.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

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
    // ends without such a line or cannot be read. The lines passed over are not
    // kept, so a file of any size is read in the memory of one buffer; a found line
    // longer than maxLineLength counts as unreadable.
    bool ReadLineStartingWith(std::string_view prefix, std::string& rest);
    static constexpr std::size_t maxLineLength = 1 << 20;
    void Close();

private:
    bool fill();
    bool lineStartsWith(std::string_view prefix);
    bool skipLine();
    bool readRestOfLine(std::string& rest);

    int m_fd = -1;
    std::array<char, 16384> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_failed = false;
};

// Creates or truncates a plain file at path and writes content, all of it. A
// symbolic link, FIFO, directory or device at path is left alone and fails.
bool writeTextFile(const std::string& path, std::string_view content);
