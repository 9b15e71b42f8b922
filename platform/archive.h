#pragma once
// The document's serialisation channel: line reading when loading, string writing
// when saving. Readers and writers take an Archive, so tests feed them a buffer.

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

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
    // Up to size bytes (at most 64 KiB) of what the next reads will deliver, left
    // unread: a loader may look at the start of the input before taking it in.
    std::string_view Peek(std::size_t size);
    // The loader found the input to be no file of its kind; what it says is why.
    // Opening then fails with that reason, as with a read error.
    void Refuse(std::string reason) { m_refusal = std::move(reason); }
    // The reason of Refuse, empty when the input was not refused.
    const std::string& refusal() const { return m_refusal; }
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
    std::string m_refusal;
};
