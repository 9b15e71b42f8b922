#include "atomic_save.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#include "write_all.h"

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

// Makes the rename itself durable. The new file is in place whatever this
// says, so a failure (some file systems cannot sync a directory) is not one of the save.
void syncDirectory(const fs::path& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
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
    TemporaryFile(fs::path p, int descriptor) : path(std::move(p)), fd(descriptor) {}
    ~TemporaryFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!renamed) {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
    }
    // Closes the file; 0 or the errno of the close.
    int close()
    {
        const int result = ::close(std::exchange(fd, -1));
        return result == 0 ? 0 : errno;
    }
    fs::path path;
    int fd;
    bool renamed = false;
};

// Buffered output into a file descriptor that keeps the errno of the first
// write that failed, read right where it happened.
class FileOutput final : public std::streambuf {
public:
    explicit FileOutput(int fd) : m_fd(fd) { setp(m_buffer, m_buffer + sizeof m_buffer); }
    int error() const { return m_error; }

protected:
    int_type overflow(int_type c) override
    {
        if (!drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    bool drain()
    {
        if (m_error == 0)
            m_error = writeAll(m_fd, std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())));
        setp(m_buffer, m_buffer + sizeof m_buffer);
        return m_error == 0;
    }

    int m_fd;
    int m_error = 0;
    char m_buffer[1 << 16];
};

// 0, or the errno of the step that failed.
int writeAndSync(int fd, const std::function<void(std::ostream&)>& write)
{
    FileOutput buffer(fd);
    std::ostream out(&buffer);
    write(out);
    out.flush();
    if (buffer.error())
        return buffer.error();
    if (!out)
        return EIO;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Whether the file at target is gone or as stamped; nothing stamped, nothing to compare.
bool unchanged(const fs::path& target, const std::optional<FileStamp>& since)
{
    if (!since)
        return true;
    const std::optional<FileStamp> now = stampOf(target);
    return !now || *now == *since;
}

} // namespace

FileResult saveAtomically(const fs::path& path, const std::function<void(std::ostream&)>& write,
                          const std::optional<FileStamp>& unchangedSince, std::optional<FileStamp>* saved)
{
    const fs::path target = resolveTarget(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");

    std::string pattern = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return errorFor(path, errno);
    TemporaryFile temp(pattern, fd);

    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat old {};
    ::fchmod(fd, ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~currentUmask()));

    int err = writeAndSync(fd, write);
    const std::optional<FileStamp> written = err == 0 ? stampOf(fd) : std::nullopt;
    if (const int closed = temp.close(); err == 0)
        err = closed;
    if (err == 0 && !unchanged(target, unchangedSince))
        return FileError{path.string(), changedOnDisk};
    if (err == 0 && ::rename(temp.path.c_str(), target.c_str()) != 0)
        err = errno;
    if (err)
        return errorFor(path, err);
    temp.renamed = true;
    if (saved)
        *saved = written;
    syncDirectory(dir);
    return std::nullopt;
}
