#pragma once
// The program's one way of reading lines: bytes from a source through one
// buffer, each line handed out without its LF. A line longer than the reader's
// bound is consumed whole but only its first bytes are kept, so memory stays
// bounded whatever the input; each caller decides what such a line means.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

// Where the bytes come from: a file, a stream, a test's chunks.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to size bytes into buffer: their count, 0 at the end, -1 on an error.
    virtual std::ptrdiff_t read(char* buffer, std::size_t size) = 0;
    // The errno of the read that failed; 0 before any failure.
    virtual int error() const = 0;
};

// A file descriptor, borrowed. The errno of a failed read is kept at once.
class FileSource final : public ByteSource {
public:
    explicit FileSource(int fd) : m_fd(fd) {}
    std::ptrdiff_t read(char* buffer, std::size_t size) override;
    int error() const override { return m_error; }

private:
    int m_fd;
    int m_error = 0;
};

class LineReader {
public:
    static constexpr std::size_t unbounded = std::numeric_limits<std::size_t>::max();

    enum class Status {
        Line,    // a line, without its LF (CRs before it are the caller's)
        TooLong, // a line longer than the bound: only its first maxLineLength bytes
        End,     // no bytes left
        Error,   // the source failed; its error() says why. Nothing more is read.
    };

    explicit LineReader(ByteSource& source, std::size_t maxLineLength = unbounded);

    // The next line, as a view that stays valid until the next call. The last
    // line of the input needs no LF. Inline for the common case, a line that
    // lies whole in the buffer: it costs no copy, and no call.
    Status next(std::string_view& line)
    {
        const char* start = m_buffer.get() + m_begin;
        const void* lf = m_begin == m_end ? nullptr : std::memchr(start, '\n', m_end - m_begin);
        if (!lf)
            return nextElsewhere(line);
        const auto length = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
        m_begin += length + 1;
        line = {start, std::min(length, m_max)};
        return length > m_max ? Status::TooLong : Status::Line;
    }
    // Up to size bytes (at most 64 KiB) from where the next line starts, read
    // ahead without being consumed: a caller may look at the start of the input
    // before reading its lines. Fewer bytes only at the end of the input or when
    // the source failed, which the next line then reports.
    std::string_view peek(std::size_t size);

    std::size_t maxLineLength() const { return m_max; }

private:
    // A line that needs the buffer filled first, or runs past its end.
    Status nextElsewhere(std::string_view& line);
    bool fill();
    Status assemble(std::string_view& line);
    void keep(const char* bytes, std::size_t count);

    ByteSource& m_source;
    std::size_t m_max;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_failed = false;
    // A line that does not fit in what the buffer holds at once.
    std::string m_long;
    bool m_cut = false;
};
