#pragma once
// The document's serialisation channel: line reading when loading, string writing
// when saving. Readers and writers take an Archive, so tests feed them a buffer.

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "line_reader.h"

class Archive {
public:
    // A loading archive reading from source, borrowed.
    explicit Archive(ByteSource& source);
    // A loading archive reading from in.
    explicit Archive(std::istream& in);
    // A storing archive writing to out.
    explicit Archive(std::ostream& out);
    ~Archive();

    bool IsStoring() const { return m_out != nullptr; }
    bool IsLoading() const { return m_lines != nullptr; }

    // The next line without its terminator (LF, with any CRs before it) and true;
    // at the end of the input false and an empty line. Lines may be of any length.
    bool ReadString(std::string& line);
    // The same as a view, valid until the next read.
    bool ReadLine(std::string_view& line);
    // Writes the bytes as they are: no terminator, no translation.
    void WriteString(std::string_view text);

    // False once reading or writing hit an error (not the end of input).
    bool good() const;
    // The errno of a failed read, when the source knows it.
    int error() const;

private:
    std::unique_ptr<ByteSource> m_ownSource;
    ByteSource* m_source = nullptr;
    std::unique_ptr<LineReader> m_lines;
    std::ostream* m_out = nullptr;
    bool m_failed = false;
};
