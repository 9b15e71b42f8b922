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

// The file creation mask, read without changing it: umask() would change it for
// every thread of the process for a moment.
mode_t currentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    return 022;
}

// The new file until it is renamed into place; removed on every other way out,
// an exception from the writer included.
struct TemporaryFile {
    explicit TemporaryFile(fs::path p) : path(std::move(p)) {}
    ~TemporaryFile()
    {
        if (!renamed) {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
    }
    fs::path path;
    bool renamed = false;
};

} // namespace

FileResult saveAtomically(const fs::path& path, const std::function<void(std::ostream&)>& write)
{
    const fs::path target = resolveTarget(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");

    std::string pattern = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return errorFor(path, errno);
    TemporaryFile temp(pattern);

    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat old {};
    ::fchmod(fd, ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~currentUmask()));
    ::close(fd);

    int err = 0;
    {
        std::ofstream out(temp.path, std::ios::binary | std::ios::trunc);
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
    if (!err && !syncFile(temp.path, O_RDONLY))
        err = errno ? errno : EIO;
    if (!err && ::rename(temp.path.c_str(), target.c_str()) != 0)
        err = errno;
    if (err)
        return errorFor(path, err);
    temp.renamed = true;
    syncFile(dir, O_RDONLY | O_DIRECTORY);
    return std::nullopt;
}
