#include "document.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "atomic_save.h"
#include "command_ids.h"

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
    m_modified = false;
    return true;
}

FileResult CDocument::OnOpenDocument(const std::filesystem::path& path)
{
    // Only regular files: a FIFO or a device could block the program for good.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status))
        return FileError{path.string(), std::strerror(EISDIR)};
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return FileError{path.string(), "not a regular file"};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return FileError{path.string(), std::strerror(errno ? errno : ENOENT)};
    Archive archive(in);
    Serialize(archive);
    if (!archive.good())
        return FileError{path.string(), std::strerror(errno ? errno : EIO)};
    m_path = path;
    m_modified = false;
    return std::nullopt;
}

FileResult CDocument::OnSaveDocument(const std::filesystem::path& path)
{
    FileResult error = saveAtomically(path, [this](std::ostream& out) {
        Archive archive(out);
        Serialize(archive);
    });
    if (error)
        return error;
    m_path = path;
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
    if (FileResult error = OnSaveDocument(path)) {
        if (m_host)
            m_host->ReportFileError(*error, DocumentHost::FileOperation::Save);
        return false;
    }
    if (renamed && m_host)
        m_host->PathNameChanged(*this);
    return true;
}
