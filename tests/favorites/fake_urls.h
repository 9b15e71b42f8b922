#pragma once
// A URL service the test drives by hand: it keeps the callback of the latest
// transfer and hands it the chunks and the end the test asks for.

#include <string>
#include <vector>

#include "platform/url_moniker.h"

// A stream over fixed bytes that records what it was asked for.
class MemoryStream final : public IStream {
public:
    explicit MemoryStream(std::string bytes, HRESULT failure = S_OK) : m_bytes(std::move(bytes)), m_failure(failure) {}
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Read(void* buffer, ULONG size, ULONG* read) override;

    std::vector<ULONG> requests;

private:
    std::string m_bytes;
    std::size_t m_position = 0;
    HRESULT m_failure;
};

// One data notification over a stream of chunk.
void deliver(IBindStatusCallback& callback, const std::string& chunk);

class FakeUrls final : public UrlMoniker {
public:
    ~FakeUrls() override;
    HRESULT URLOpenStreamA(IUnknown* caller, const std::string& url, DWORD reserved,
                           IBindStatusCallback* callback) override;
    // Data notifications, one per chunk, then OnStopBinding, for the latest
    // transfer, or for the running transfer of url.
    void finish(const std::vector<std::string>& chunks);
    void finish(const std::string& url, const std::vector<std::string>& chunks);

    std::vector<std::string> urls;
    // The latest transfer's callback, while it runs.
    IBindStatusCallback* callback = nullptr;
    // Every running transfer, oldest first.
    std::vector<std::pair<std::string, IBindStatusCallback*>> running;
    // Transfers of these URLs end inside URLOpenStreamA, without data.
    std::vector<std::string> failAtOnce;
    // The HTTP status each transfer reports before its data; 0: none.
    ULONG httpStatus = 0;

private:
    void end(IBindStatusCallback* ending, const std::vector<std::string>& chunks);
};
