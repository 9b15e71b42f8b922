// The link check: is a URL available, and what title has its page.

#include "bookmarks/trellis_doc.h"
#include "favorites/link_check_callback.h"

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

// The title is accepted for the caller's sake and not used. The outcome comes
// only as the message at the end; a check asked for while one runs is ignored.
bool CTrellisDoc::CheckLink(const std::string&, const std::string& url)
{
    if (LinkCheckRunning())
        return true;
    m_pLinkCheck = new LinkCheckCallback;
    m_pLinkCheck->AddRef();
    linkCheckOwner = this;
    m_strCheckUrl = url;
    m_pLinkCheck->m_onDone = linkChecked;
    m_services.urls->URLOpenStreamA(nullptr, m_strCheckUrl, 0, m_pLinkCheck);
    return true;
}

void CTrellisDoc::OnLinkChecked()
{
    if (!m_pLinkCheck)
        return;
    if (m_pLinkCheck->m_received)
        ui().MessageBox(m_strCheckUrl + "\nis available and has title\n" + m_pLinkCheck->m_title,
                        UserInterface::Exclamation);
    else
        ui().MessageBox(m_strCheckUrl + "\nis not available.", UserInterface::Stop);
    m_pLinkCheck->Release();
    m_pLinkCheck = nullptr;
    if (m_onLinkCheckReported)
        m_onLinkCheckReported();
}

bool CTrellisDoc::LinkCheckRunning()
{
    return linkCheckOwner && linkCheckOwner->m_pLinkCheck;
}

// The transfer may still report to the callback after the document is gone:
// the callback then runs no routine, and the owner slot names no dead document.
void CTrellisDoc::AbandonLinkCheck()
{
    if (m_pLinkCheck) {
        m_pLinkCheck->m_onDone = nullptr;
        m_pLinkCheck->Release();
        m_pLinkCheck = nullptr;
    }
    if (linkCheckOwner == this)
        linkCheckOwner = nullptr;
}
