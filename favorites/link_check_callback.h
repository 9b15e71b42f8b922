#pragma once
// The bind-status callback of the link check: it looks for the page title in the
// data as it arrives, notes what the transfer says of itself (HTTP status,
// redirects, error) and runs a completion routine when the transfer ends. It is
// also the document's handle on the check in progress.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bookmarks/link_checking.h"
#include "platform/url_moniker.h"

class LinkCheckCallback final : public IBindStatusCallback, public PendingLinkCheck {
public:
    // Starts with no reference: the creator adds the first. An answer with a
    // status of 400 or more makes the link not available unless its status is
    // one of accepted.
    explicit LinkCheckCallback(std::vector<int> accepted = {}) : m_accepted(std::move(accepted)) {}
    LinkCheckCallback(const LinkCheckCallback&) = delete;
    LinkCheckCallback& operator=(const LinkCheckCallback&) = delete;

    // IUnknown and IBindStatusCallback.
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    // At 0 the object destroys itself.
    ULONG Release() override;
    // Starts the clock of the check.
    HRESULT OnStartBinding(DWORD reserved, IBinding* binding) override;
    HRESULT GetPriority(LONG* priority) override;
    HRESULT OnLowResource(DWORD reserved) override;
    // Notes redirects and the HTTP status; other progress is not looked at.
    HRESULT OnProgress(ULONG progress, ULONG progressMax, ULONG statusCode, const char* statusText) override;
    // Notes how the transfer ended and how long it took, then runs m_onDone.
    HRESULT OnStopBinding(HRESULT result, const char* error) override;
    HRESULT GetBindInfo(DWORD* bindFlags, BINDINFO* bindInfo) override;
    // One read of at most 1000 bytes; a title found in it replaces m_title.
    HRESULT OnDataAvailable(DWORD flags, DWORD size, FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT OnObjectAvailable(REFIID iid, IUnknown* object) override;

    // PendingLinkCheck.
    void SetDone(std::function<void()> done) override { m_onDone = std::move(done); }
    CheckResult Result(const std::string& url) const override;

    std::uint32_t m_refCount = 0;
    // The page title found so far.
    std::string m_title;
    // True once any data notification arrived: the URL is available.
    bool m_received = false;
    // Run when the transfer ends; nothing when empty.
    std::function<void()> m_onDone;

private:
    ~LinkCheckCallback() = default;
    void findTitle(const std::string& chunk);
    bool rejected() const;

    std::vector<int> m_accepted;
    int m_httpStatus = 0;
    int m_redirects = 0;
    std::string m_finalUrl;
    HRESULT m_stopResult = S_OK;
    std::string m_error;
    std::chrono::steady_clock::time_point m_started{};
    std::chrono::milliseconds m_elapsed{0};
};
