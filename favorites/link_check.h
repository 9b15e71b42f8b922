#pragma once
// The link check over a URL service: each check is a LinkCheckCallback that
// reads the page as it arrives and delivers a CheckResult when it ends. The
// document's single check and the batch check of many links both start their
// checks here, so every link gets the same reading and the same result.

#include <string>

#include "bookmarks/link_checking.h"
#include "platform/url_moniker.h"

class LinkCheck final : public LinkCheckService {
public:
    explicit LinkCheck(UrlMoniker& urls) : m_urls(urls) {}

    PendingLinkCheck* NewCheck() override;
    void Open(PendingLinkCheck& check, const std::string& url) override;

private:
    UrlMoniker& m_urls;
};
