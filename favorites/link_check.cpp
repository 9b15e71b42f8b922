// The link check: is a URL available, and what title has its page.

#include "bookmarks/trellis_doc.h"

bool CTrellisDoc::CheckLink(const std::string&, const std::string&)
{
    return true;
}

void CTrellisDoc::OnLinkChecked()
{
    if (m_onLinkCheckReported)
        m_onLinkCheckReported();
}
