#pragma once
// The document's serialisation channel: line reading when loading, string writing
// when saving. Readers and writers take an Archive, so tests feed them a buffer.

#include <cstddef>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

class Archive {
public:
    // A loading archive reading from in.
    explicit Archive(std::istream& in);
    // A storing archive writing to out.
    explicit Archive(std::ostream& out);

    bool IsStoring() const { return m_out != nullptr; }
    bool IsLoading() const { return m_in != nullptr; }

    // The next line without its terminator (LF, with any CRs before it) and true;
    // at the end of the input false and an empty line. Lines may be of any length.
    bool ReadString(std::string& line);
    // Writes the bytes as they are: no terminator, no translation.
    void WriteString(std::string_view text);

    // False once reading or writing hit an error of the stream (not the end of input).
    bool good() const;

private:
    bool fill();

    std::istream* m_in = nullptr;
    std::ostream* m_out = nullptr;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
};
