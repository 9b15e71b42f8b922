#pragma once
// The link check over a URL service: each check is a LinkCheckCallback that
// reads the page as it arrives and delivers a CheckResult when it ends. The
// document's single check and the batch check of many links both start their
// checks here, so every link gets the same reading and the same result.

#include <string>
#include <vector>

#include "bookmarks/link_checking.h"
#include "platform/url_moniker.h"

class LinkCheck final : public LinkCheckService {
public:
    // An answer with a status of 400 or more makes a link not available, unless
    // its status is one of accepted (say 401 and 403, for pages behind a login).
    explicit LinkCheck(UrlMoniker& urls, std::vector<int> accepted = {})
        : m_urls(urls), m_accepted(std::move(accepted))
    {
    }

    PendingLinkCheck* NewCheck() override;
    void Open(PendingLinkCheck& check, const std::string& url) override;

private:
    UrlMoniker& m_urls;
    std::vector<int> m_accepted;
};
