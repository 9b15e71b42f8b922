#include "directory_walk.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "write_all.h"

namespace {

// O_PATH: a directory is only passed through, so it need not be readable.
constexpr int directoryFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
constexpr int newFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;

// 0, or the errno of the step that failed; the descriptor is closed either way.
int writeAndClose(int fd, std::string_view content, bool sync)
{
    int error = writeAll(fd, content);
    if (error == 0 && sync && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// Why name in dir, which exists, cannot be written as a plain file; 0 when it can.
int notPlainFile(int dir, const std::string& name, mode_t& mode)
{
    struct stat status {};
    if (::fstatat(dir, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    mode = status.st_mode & 07777;
    if (S_ISREG(status.st_mode))
        return 0;
    return S_ISDIR(status.st_mode) ? EISDIR : S_ISLNK(status.st_mode) ? ELOOP : EINVAL;
}

// A hidden name that no shortcut or folder of the export has.
std::string temporaryName()
{
    static std::minstd_rand random(std::random_device{}());
    constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ".trellis-";
    for (int i = 0; i < 8; ++i)
        name += letters[random() % (sizeof letters - 1)];
    return name;
}

} // namespace

DirectoryWalk::DirectoryWalk(const std::string& root)
{
    m_fd = ::open(root.c_str(), directoryFlags);
    struct stat status {};
    if (m_fd < 0 || ::fstat(m_fd, &status) != 0)
        m_error = errno;
    else
        m_opened.push_back({status.st_dev, status.st_ino});
}

DirectoryWalk::~DirectoryWalk()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int DirectoryWalk::makeDirectory(const std::string& name)
{
    if (const int error = unusable())
        return error;
    return ::mkdirat(m_fd, name.c_str(), 0777) == 0 ? 0 : errno;
}

int DirectoryWalk::enter(const std::string& name)
{
    if (const int error = unusable()) {
        ++m_unopened;
        return error;
    }
    const int fd = ::openat(m_fd, name.c_str(), directoryFlags | O_NOFOLLOW);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        m_error = errno;
        if (fd >= 0)
            ::close(fd);
        else if (struct stat link {}; ::fstatat(m_fd, name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 &&
                                      S_ISLNK(link.st_mode))
            m_error = ELOOP;
        ++m_unopened;
        return m_error;
    }
    ::close(m_fd);
    m_fd = fd;
    m_opened.push_back({status.st_dev, status.st_ino});
    return 0;
}

// A directory moved away while the walk was in it has another parent now; the
// walk does not follow it there, and all that is left of the walk fails.
void DirectoryWalk::leave()
{
    if (m_unopened > 0) {
        if (--m_unopened == 0 && m_fd >= 0)
            m_error = 0;
        return;
    }
    if (m_opened.size() < 2)
        return;
    m_opened.pop_back();
    const int parent = m_fd >= 0 ? ::openat(m_fd, "..", directoryFlags) : -1;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    struct stat status {};
    if (parent >= 0 && ::fstat(parent, &status) == 0 && Identity{status.st_dev, status.st_ino} == m_opened.back()) {
        m_fd = parent;
        return;
    }
    if (parent >= 0)
        ::close(parent);
    m_error = ESTALE;
}

int DirectoryWalk::writeFile(const std::string& name, std::string_view content)
{
    if (const int error = unusable())
        return error;
    const int fd = ::openat(m_fd, name.c_str(), newFileFlags, 0666);
    if (fd < 0)
        return errno == EEXIST ? replaceFile(name, content) : errno;
    const int error = writeAndClose(fd, content, false);
    if (error)
        ::unlinkat(m_fd, name.c_str(), 0);
    return error;
}

// The new content goes to a file of its own, flushed to disk, that takes the
// old one's place (and permissions) in one rename. A link put in the old one's
// place meanwhile is replaced, not followed.
int DirectoryWalk::replaceFile(const std::string& name, std::string_view content)
{
    mode_t mode = 0;
    if (const int error = notPlainFile(m_fd, name, mode))
        return error;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = temporaryName();
        fd = ::openat(m_fd, temporary.c_str(), newFileFlags, 0600);
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    ::fchmod(fd, mode);
    int error = writeAndClose(fd, content, true);
    if (error == 0 && ::renameat(m_fd, temporary.c_str(), m_fd, name.c_str()) != 0)
        error = errno;
    if (error)
        ::unlinkat(m_fd, temporary.c_str(), 0);
    return error;
}
