#include "text_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// O_NONBLOCK: opening a FIFO must not wait for its other end. It changes nothing
// for the plain files that are kept. Fails with -1 and *error set.
int openPlainFile(const std::string& path, int flags, int& error)
{
    if (path.find('\0') != std::string::npos) {
        error = EINVAL;
        return -1;
    }
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return -1;
    }
    return fd;
}

// 0, or the errno of the write that failed.
int writeAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

} // namespace

bool TextFileReader::Open(const std::string& path)
{
    Close();
    int ignored = 0;
    m_fd = openPlainFile(path, O_RDONLY, ignored);
    if (m_fd < 0)
        return false;
    m_source.emplace(m_fd);
    m_lines.emplace(*m_source, maxLineLength);
    return true;
}

void TextFileReader::Close()
{
    m_lines.reset();
    m_source.reset();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool TextFileReader::ReadLineStartingWith(std::string_view prefix, std::string& rest)
{
    rest.clear();
    if (!m_lines)
        return false;
    for (std::string_view line;;) {
        const LineReader::Status status = m_lines->next(line);
        if (status == LineReader::Status::End || status == LineReader::Status::Error)
            return false;
        if (!line.starts_with(prefix))
            continue;
        // A line longer than any real URL makes the file unreadable, not memory-hungry.
        if (status == LineReader::Status::TooLong)
            return false;
        line.remove_prefix(prefix.size());
        // Text-mode reading drops the one CR of a CR LF line end.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        rest.assign(line);
        return true;
    }
}

bool writeTextFile(const std::string& path, std::string_view content, std::string* reason)
{
    // The system truncates nothing but a plain file; anything else is refused unwritten.
    int error = 0;
    const int fd = openPlainFile(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, error);
    if (fd >= 0) {
        error = writeAll(fd, content);
        if (::close(fd) != 0 && error == 0)
            error = errno;
    }
    if (error && reason)
        *reason = std::strerror(error);
    return error == 0;
}
