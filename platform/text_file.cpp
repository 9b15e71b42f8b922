#include "text_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// O_NONBLOCK: opening a FIFO must not wait for its other end. It changes nothing
// for the plain files that are kept.
int openPlainFile(const std::string& path, int flags)
{
    if (path.find('\0') != std::string::npos)
        return -1;
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    struct stat status {};
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

bool TextFileReader::Open(const std::string& path)
{
    Close();
    m_fd = openPlainFile(path, O_RDONLY);
    return m_fd >= 0;
}

void TextFileReader::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_begin = m_end = 0;
    m_failed = false;
}

bool TextFileReader::fill()
{
    ssize_t got;
    do
        got = ::read(m_fd, m_buffer.data(), m_buffer.size());
    while (got < 0 && errno == EINTR);
    m_failed = got < 0;
    m_begin = 0;
    m_end = got > 0 ? static_cast<std::size_t>(got) : 0;
    return got > 0;
}

bool TextFileReader::ReadLineStartingWith(std::string_view prefix, std::string& rest)
{
    rest.clear();
    if (m_fd < 0)
        return false;
    for (;;) {
        if (lineStartsWith(prefix))
            return readRestOfLine(rest);
        if (!skipLine())
            return false;
    }
}

// Consumes the bytes of the line that match prefix; at a mismatch the byte that
// differs (it may be the line end) stays for skipLine.
bool TextFileReader::lineStartsWith(std::string_view prefix)
{
    for (char expected : prefix) {
        if (m_begin == m_end && !fill())
            return false;
        if (m_buffer[m_begin] != expected)
            return false;
        ++m_begin;
    }
    return true;
}

// Passes over the rest of the line and its LF; false when the file ends first.
bool TextFileReader::skipLine()
{
    for (;;) {
        if (m_begin == m_end && !fill())
            return false;
        const char* start = m_buffer.data() + m_begin;
        if (const void* lf = std::memchr(start, '\n', m_end - m_begin)) {
            m_begin += static_cast<const char*>(lf) - start + 1;
            return true;
        }
        m_begin = m_end;
    }
}

bool TextFileReader::readRestOfLine(std::string& rest)
{
    for (;;) {
        // A line longer than any real URL makes the file unreadable, not memory-hungry.
        if (rest.size() > maxLineLength)
            return false;
        if (m_begin == m_end && !fill())
            return !m_failed;
        const char* start = m_buffer.data() + m_begin;
        const std::size_t available = m_end - m_begin;
        if (const void* lf = std::memchr(start, '\n', available)) {
            const std::size_t length = static_cast<const char*>(lf) - start;
            rest.append(start, length);
            m_begin += length + 1;
            if (!rest.empty() && rest.back() == '\r')
                rest.pop_back();
            return true;
        }
        rest.append(start, available);
        m_begin = m_end;
    }
}

bool writeTextFile(const std::string& path, std::string_view content)
{
    // The system truncates nothing but a plain file; anything else is refused unwritten.
    const int fd = openPlainFile(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, content);
    return ::close(fd) == 0 && written;
}
