#pragma once
// What the document needs of the link check: a check of one URL that it holds
// while it runs, and the result it delivers. The check itself lives in
// favorites/ and registers with the document through LinkCheckService.

#include <functional>
#include <string>

#include "platform/url_moniker.h"

struct CheckResult {
    std::string url{};
    // Data arrived: the page could be fetched.
    bool available = false;
    // The HTTP status of the last answer; 0 without one (no HTTP, no answer).
    int httpStatus = 0;
    std::string pageTitle{};
    // Why the transfer failed; empty when it did not.
    std::string error{};
    // Where the redirects led; the URL itself without any.
    std::string finalUrl{};
    int redirects = 0;
};

// A check in progress. The document holds one reference to it and gives it up
// with Release; the check lives on while the transfer still holds its own.
class PendingLinkCheck {
public:
    virtual ULONG Release() = 0;
    // The routine run when the transfer ends; none: nothing runs.
    virtual void SetDone(std::function<void()> done) = 0;
    // What the transfer delivered so far, for url.
    virtual CheckResult Result(const std::string& url) const = 0;

protected:
    ~PendingLinkCheck() = default;
};

class LinkCheckService {
public:
    virtual ~LinkCheckService() = default;
    // A new check holding one reference, the caller's.
    virtual PendingLinkCheck* NewCheck() = 0;
    // Starts fetching url for check, made by NewCheck of this service. Its
    // routine runs when the transfer ends, which may be before Open returns.
    virtual void Open(PendingLinkCheck& check, const std::string& url) = 0;
};

// Told when the document's check starts and ends: the one place that knows
// whether a check runs.
class LinkCheckObserver {
public:
    virtual void linkCheckStarted(const std::string& url) = 0;
    virtual void linkCheckEnded(const CheckResult& result) = 0;

protected:
    ~LinkCheckObserver() = default;
};

// Checks nothing: every check ends inside Open, without data.
class NoLinkCheckService final : public LinkCheckService {
public:
    PendingLinkCheck* NewCheck() override;
    void Open(PendingLinkCheck& check, const std::string& url) override;
};
