#include "line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
constexpr std::size_t bufferSize = 1 << 16;
}

std::ptrdiff_t FileSource::read(char* buffer, std::size_t size)
{
    ssize_t got;
    do
        got = ::read(m_fd, buffer, size);
    while (got < 0 && errno == EINTR);
    if (got < 0)
        m_error = errno;
    return got;
}

LineReader::LineReader(ByteSource& source, std::size_t maxLineLength)
    : m_source(source), m_max(maxLineLength), m_buffer(new char[bufferSize])
{
}

// A source that failed, here or while peeking, is not read again: the failure
// is what the lines end with, whatever a second read would answer.
bool LineReader::fill()
{
    if (m_failed)
        return false;
    const std::ptrdiff_t got = m_source.read(m_buffer.get(), bufferSize);
    m_failed = got < 0;
    m_begin = 0;
    m_end = got > 0 ? static_cast<std::size_t>(got) : 0;
    return got > 0;
}

// With the buffer used up it is filled again, once per 64 KiB; a line that
// runs past its end is gathered by assemble().
LineReader::Status LineReader::nextElsewhere(std::string_view& line)
{
    line = {};
    if (m_begin == m_end) {
        if (!fill())
            return m_failed ? Status::Error : Status::End;
        if (std::memchr(m_buffer.get() + m_begin, '\n', m_end - m_begin))
            return next(line);
    }
    return assemble(line);
}

std::string_view LineReader::peek(std::size_t size)
{
    size = std::min(size, bufferSize);
    if (m_end - m_begin < size && !m_failed) {
        char* buffer = m_buffer.get();
        std::memmove(buffer, buffer + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
        while (m_end < size) {
            const std::ptrdiff_t got = m_source.read(buffer + m_end, bufferSize - m_end);
            if (got <= 0) {
                m_failed = got < 0;
                break;
            }
            m_end += static_cast<std::size_t>(got);
        }
    }
    return {m_buffer.get() + m_begin, std::min(size, m_end - m_begin)};
}

// A line that runs past the end of the buffer is gathered in a string of its
// own, up to the bound; whatever lies beyond the bound is read and dropped.
LineReader::Status LineReader::assemble(std::string_view& line)
{
    m_long.clear();
    m_cut = false;
    for (;;) {
        if (m_begin == m_end && !fill()) {
            if (m_failed)
                return Status::Error;
            break; // the last line, without LF
        }
        const char* start = m_buffer.get() + m_begin;
        const std::size_t available = m_end - m_begin;
        const void* lf = std::memchr(start, '\n', available);
        const std::size_t length = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : available;
        keep(start, length);
        m_begin += lf ? length + 1 : length;
        if (lf)
            break;
    }
    line = m_long;
    return m_cut ? Status::TooLong : Status::Line;
}

void LineReader::keep(const char* bytes, std::size_t count)
{
    const std::size_t room = m_max - m_long.size();
    if (count > room) {
        count = room;
        m_cut = true;
    }
    m_long.append(bytes, count);
}
