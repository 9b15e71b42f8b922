#include "text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// O_NONBLOCK: opening a FIFO must not wait for its other end. It changes nothing
// for the plain files that are kept. -1 for anything else.
int openPlainFile(const std::string& path)
{
    if (path.find('\0') != std::string::npos)
        return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool TextFileReader::Open(const std::string& path)
{
    Close();
    m_fd = openPlainFile(path);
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
