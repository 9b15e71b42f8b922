#include "trellis_doc.h"

#include <algorithm>

#include "bookmarks/bookmark_writer.h"
#include "bookmarks/command_ids.h"
#include "bookmarks/document_messages.h"

namespace {

// The document whose check is in progress. The completion routine takes no
// arguments, so this is how a finished transfer finds its document.
CTrellisDoc* linkCheckOwner = nullptr;

void linkChecked()
{
    if (linkCheckOwner)
        linkCheckOwner->OnLinkChecked();
}

} // namespace

CTrellisDoc::CTrellisDoc(DocumentServices services)
    : m_services{services.ui ? services.ui : &m_silentUi, services.favorites,
                 services.linkChecks ? services.linkChecks : &m_noLinkChecks}
{
    AddCommand(ID_IMPORT_FAVORITES, [this] { OnImportFavorites(); });
    AddCommand(ID_EXPORT_FAVORITES, [this] { OnExportFavorites(); });
}

CTrellisDoc::~CTrellisDoc()
{
    AbandonLinkCheck();
}

void CTrellisDoc::Serialize(Archive& archive)
{
    if (archive.IsStoring())
        BookmarkWriter(*this).writeBookmarkFile(archive);
    else
        readBookmarkFile(archive);
}

// A file with a NUL byte near its start is binary, and one in which no list
// begins holds no bookmarks: either is refused, lest a later save replace it by
// an empty collection. The NUL is looked for before anything is read; up to its
// first list the reader takes nothing but the title, so putting the title back
// undoes all that a file without a list did.
void CTrellisDoc::readBookmarkFile(Archive& archive)
{
    constexpr std::size_t binaryProbe = 4096;
    m_lastRead = {};
    const std::string_view start = archive.Peek(binaryProbe);
    if (start.find('\0') != std::string_view::npos) {
        archive.Refuse(notABookmarkFile);
        return;
    }
    const bool empty = start.empty();
    const std::string title = m_strBookmarkTitle;
    m_lastRead = BookmarkReader(*this).readBookmarkFile(archive);
    if (!m_lastRead.listFound && !empty) {
        m_strBookmarkTitle = title;
        m_lastRead = {};
        archive.Refuse(notABookmarkFile);
    }
}

bool CTrellisDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}

ImportResult CTrellisDoc::OnImportFavorites()
{
    WaitCursor wait(ui());
    if (!m_services.favorites)
        return {};
    ImportResult result = m_services.favorites->importInto(*this);
    if (result.folderFound)
        UpdateAllViews(nullptr, HINT_CONTENT_CHANGED, nullptr);
    else
        show(favoritesFolderMissingMessage(result.folder));
    return result;
}

ExportResult CTrellisDoc::OnExportFavorites()
{
    WaitCursor wait(ui());
    if (!m_services.favorites)
        return {};
    ExportResult result = m_services.favorites->exportFrom(*this);
    if (!result.folderFound)
        show(favoritesFolderMissingMessage(result.folder));
    for (const ExportResult::Failure& failure : result.failures)
        if (failure.kind == ExportResult::Kind::Directory)
            show(directoryNotCreatedMessage(failure.path));
    return result;
}

bool CTrellisDoc::CheckLink(const std::string&, const std::string& url)
{
    if (LinkCheckRunning())
        return true;
    m_pLinkCheck = m_services.linkChecks->NewCheck();
    linkCheckOwner = this;
    m_strCheckUrl = url;
    m_pLinkCheck->SetDone(linkChecked);
    for (LinkCheckObserver* observer : std::vector(m_linkCheckObservers))
        observer->linkCheckStarted(m_strCheckUrl);
    m_services.linkChecks->Open(*m_pLinkCheck, m_strCheckUrl);
    return true;
}

void CTrellisDoc::OnLinkChecked()
{
    if (!m_pLinkCheck)
        return;
    const CheckResult result = m_pLinkCheck->Result(m_strCheckUrl);
    show(linkCheckMessage(m_strCheckUrl, result));
    m_pLinkCheck->Release();
    m_pLinkCheck = nullptr;
    for (LinkCheckObserver* observer : std::vector(m_linkCheckObservers))
        observer->linkCheckEnded(result);
}

bool CTrellisDoc::LinkCheckRunning()
{
    return linkCheckOwner && linkCheckOwner->m_pLinkCheck;
}

void CTrellisDoc::AddLinkCheckObserver(LinkCheckObserver& observer)
{
    m_linkCheckObservers.push_back(&observer);
}

void CTrellisDoc::RemoveLinkCheckObserver(LinkCheckObserver& observer)
{
    std::erase(m_linkCheckObservers, &observer);
}

void CTrellisDoc::show(const DocumentMessage& message)
{
    ui().MessageBox(message.text, message.style);
}

// The transfer may still report to the check after the document is gone: the
// check then runs no routine, and the owner slot names no dead document.
void CTrellisDoc::AbandonLinkCheck()
{
    if (m_pLinkCheck) {
        m_pLinkCheck->SetDone(nullptr);
        m_pLinkCheck->Release();
        m_pLinkCheck = nullptr;
    }
    if (linkCheckOwner == this)
        linkCheckOwner = nullptr;
}
