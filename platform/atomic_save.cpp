#include "atomic_save.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Where the new file goes: the target of a symbolic link, else the path itself.
fs::path resolveTarget(const fs::path& path)
{
    std::error_code ec;
    fs::path target = path;
    for (int hops = 0; hops < 40 && fs::is_symlink(target, ec); ++hops) {
        fs::path next = fs::read_symlink(target, ec);
        if (ec)
            break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

FileError errorFor(const fs::path& path, int err)
{
    return FileError{path.string(), std::strerror(err)};
}

bool syncFile(const fs::path& path, int flags)
{
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot sync a directory
    ::close(fd);
    return ok;
}

} // namespace

FileResult saveAtomically(const fs::path& path, const std::function<void(std::ostream&)>& write)
{
    const fs::path target = resolveTarget(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");

    std::string pattern = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return errorFor(path, errno);
    const fs::path temp = pattern;

    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat old {};
    mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~[] {
        mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
    }());
    ::fchmod(fd, mode);
    ::close(fd);

    int err = 0;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            err = errno ? errno : EIO;
        } else {
            errno = 0;
            write(out);
            out.flush();
            if (!out)
                err = errno ? errno : EIO;
            out.close();
            if (!err && out.fail())
                err = errno ? errno : EIO;
        }
    }
    if (!err && !syncFile(temp, O_RDONLY))
        err = errno ? errno : EIO;
    if (!err && ::rename(temp.c_str(), target.c_str()) != 0)
        err = errno;
    if (err) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return errorFor(path, err);
    }
    syncFile(dir, O_RDONLY | O_DIRECTORY);
    return std::nullopt;
}
