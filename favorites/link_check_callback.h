#pragma once
// The bind-status callback of the link check: it looks for the page title in the
// data as it arrives and runs a completion routine when the transfer ends.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/url_moniker.h"

class LinkCheckCallback final : public IBindStatusCallback {
public:
    // Starts with no reference: the creator adds the first.
    LinkCheckCallback() = default;
    LinkCheckCallback(const LinkCheckCallback&) = delete;
    LinkCheckCallback& operator=(const LinkCheckCallback&) = delete;

    // IUnknown and IBindStatusCallback.
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    // At 0 the object destroys itself.
    ULONG Release() override;
    HRESULT OnStartBinding(DWORD reserved, IBinding* binding) override;
    HRESULT GetPriority(LONG* priority) override;
    HRESULT OnLowResource(DWORD reserved) override;
    HRESULT OnProgress(ULONG progress, ULONG progressMax, ULONG statusCode, const char* statusText) override;
    // Runs m_onDone, whatever the result.
    HRESULT OnStopBinding(HRESULT result, const char* error) override;
    HRESULT GetBindInfo(DWORD* bindFlags, BINDINFO* bindInfo) override;
    // One read of at most 1000 bytes; a title found in it replaces m_title.
    HRESULT OnDataAvailable(DWORD flags, DWORD size, FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT OnObjectAvailable(REFIID iid, IUnknown* object) override;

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
};
