#pragma once
// What the document needs of the link check: a check of one URL that it holds
// while it runs, and the result it delivers. The check itself lives in
// favorites/ and registers with the document through LinkCheckService.

#include <chrono>
#include <functional>
#include <string>

#include "platform/url_moniker.h"

// Why a check found a link not available, or what cut its transfer short.
enum class CheckError {
    none,
    // The answer's status is 400 or more and not one accepted.
    httpStatus,
    // Nothing arrived for the idle time.
    timedOut,
    // The check's total time ran out.
    deadline,
    // The server refused the connection.
    refused,
    // The server's name is not known.
    dns,
    // More redirects than are followed.
    redirectLoop,
    // A redirect to a URL that is not fetched.
    badRedirect,
    // The TLS handshake failed.
    tls,
    // The text is no URL.
    badUrl,
    // Not http, https or file.
    unsupportedScheme,
    // The answer's head passed its limit.
    headersTooLarge,
    // The body is not in the content coding it claims.
    decodeError,
    // The connection closed before the answer was complete.
    closed,
    // The answer is not HTTP.
    badResponse,
    // No such file, or not a regular one.
    notFound,
    // The transfer ended without any data.
    empty,
    // Any other failure of the transfer.
    failed,
};

struct CheckResult {
    std::string url{};
    // Page data arrived, and the answer's status is below 400 or accepted.
    bool available = false;
    // The HTTP status of the last answer; 0 without one (no HTTP, no answer).
    int httpStatus = 0;
    std::string pageTitle{};
    // Why the link is not available; of an available one, what ended its
    // transfer early, if anything did.
    CheckError errorKind = CheckError::none;
    // The transfer's failure in words; empty when it did not fail.
    std::string error{};
    // Where the redirects led; the URL itself without any.
    std::string finalUrl{};
    int redirects = 0;
    // From the start of the transfer to its end.
    std::chrono::milliseconds elapsed{0};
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
