#include "document.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "atomic_save.h"
#include "command_ids.h"

namespace {

// Closes the descriptor when the load is over, however it ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { ::close(m_fd); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

private:
    int m_fd;
};

} // namespace

CDocument::CDocument()
{
    AddCommand(ID_FILE_SAVE, [this] { DoSave(m_path); });
    AddCommand(ID_FILE_SAVE_AS, [this] { DoSave({}); });
}

void CDocument::AddView(CView& view)
{
    m_views.push_back(&view);
}

void CDocument::RemoveView(CView& view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), &view), m_views.end());
}

void CDocument::UpdateAllViews(CView* sender, long hint, StoreObject* hintObject)
{
    // A copy, so a view may add or remove views while it is told.
    const std::vector<CView*> views = m_views;
    for (CView* view : views)
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
}

void CDocument::SendInitialUpdate()
{
    const std::vector<CView*> views = m_views;
    for (CView* view : views)
        view->OnInitialUpdate();
}

bool CDocument::OnNewDocument()
{
    m_path.clear();
    m_stamp.reset();
    m_modified = false;
    return true;
}

FileResult CDocument::OnOpenDocument(const std::filesystem::path& path)
{
    const auto failed = [&](int error) { return FileError{path.string(), std::strerror(error)}; };
    // O_NONBLOCK: a FIFO must not block the program waiting for a writer. Only
    // regular files are read; the flag means nothing to them.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return failed(errno);
    const FileDescriptor file(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return failed(errno);
    if (S_ISDIR(status.st_mode))
        return failed(EISDIR);
    if (!S_ISREG(status.st_mode))
        return FileError{path.string(), "not a regular file"};
    // Taken before reading: a change made while the file is read shows later.
    const std::optional<FileStamp> stamp = stampOf(fd);
    FileSource source(fd);
    Archive archive(source);
    Serialize(archive);
    if (!archive.good())
        return failed(archive.error() ? archive.error() : EIO);
    if (!archive.refusal().empty())
        return FileError{path.string(), archive.refusal()};
    m_path = path;
    m_stamp = stamp;
    m_modified = false;
    return std::nullopt;
}

FileResult CDocument::OnSaveDocument(const std::filesystem::path& path,
                                     const std::optional<FileStamp>& unchangedSince)
{
    // Unknown when the new file could not be looked at: then nothing later
    // counts as a change by another program.
    std::optional<FileStamp> saved;
    FileResult error = saveAtomically(
        path,
        [this](std::ostream& out) {
            Archive archive(out);
            Serialize(archive);
        },
        unchangedSince, &saved);
    if (error)
        return error;
    m_path = path;
    m_stamp = saved;
    m_modified = false;
    return std::nullopt;
}

std::string CDocument::GetTitle() const
{
    return m_path.empty() ? std::string("Untitled") : m_path.filename().string();
}

bool CDocument::DoSave(std::filesystem::path path)
{
    const bool renamed = path.empty();
    if (renamed) {
        std::optional<std::filesystem::path> chosen = m_host ? m_host->PromptSaveName(*this) : std::nullopt;
        if (!chosen)
            return false;
        path = *chosen;
    }
    std::optional<FileStamp> unchangedSince;
    if (!mayReplace(path, unchangedSince))
        return false;
    if (FileResult error = OnSaveDocument(path, unchangedSince)) {
        if (m_host)
            m_host->ReportFileError(*error, DocumentHost::FileOperation::Save);
        return false;
    }
    if (renamed && m_host)
        m_host->PathNameChanged(*this);
    if (m_host)
        m_host->DocumentSaved(*this);
    return true;
}

// Whether saving may go on over what is at path. Only the document's own file
// is watched: when another program changed it since it was read or saved, the
// host is asked. What the user agreed to replace (or the file as last seen)
// must then still be there when the new file takes its place.
bool CDocument::mayReplace(const std::filesystem::path& path, std::optional<FileStamp>& unchangedSince)
{
    std::error_code ec;
    if (!m_stamp || m_path.empty() || !(path == m_path || std::filesystem::equivalent(path, m_path, ec)))
        return true;
    unchangedSince = m_stamp;
    const std::optional<FileStamp> now = stampOf(path);
    if (!now || *now == *m_stamp)
        return true;
    unchangedSince = now;
    return m_host && m_host->OverwriteChangedFile(path);
}
