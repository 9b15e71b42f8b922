#include "link_check.h"

#include "favorites/link_check_callback.h"

PendingLinkCheck* LinkCheck::NewCheck()
{
    auto* callback = new LinkCheckCallback(m_accepted);
    callback->AddRef();
    return callback;
}

// Every check of this service is one of its callbacks.
void LinkCheck::Open(PendingLinkCheck& check, const std::string& url)
{
    m_urls.URLOpenStreamA(nullptr, url, 0, &static_cast<LinkCheckCallback&>(check));
}
