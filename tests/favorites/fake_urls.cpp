/*
 * Test doubles for URL downloads through COM-style callbacks. FakeUrls records each requested URL
 * and keeps a reference on its IBindStatusCallback while the transfer runs, until a test calls
 * finish. finish sends any HTTP status, then each data chunk through a MemoryStream, then the stop
 * notice, and releases the callback. A URL listed in failAtOnce ends at once with no data.
 */
#include "fake_urls.h"

#include <algorithm>
#include <cstring>
#include <utility>

HRESULT MemoryStream::Read(void* buffer, ULONG size, ULONG* read)
{
    // Every request size is recorded, even when the stream is set to fail, so a test can check how
    // much the caller asks for.
    requests.push_back(size);
    *read = 0;
    if (m_failure != S_OK)
        return m_failure;
    const std::size_t count = std::min<std::size_t>(size, m_bytes.size() - m_position);
    std::memcpy(buffer, m_bytes.data() + m_position, count);
    m_position += count;
    *read = static_cast<ULONG>(count);
    // S_FALSE with nothing read marks the end of the data.
    return count > 0 ? S_OK : S_FALSE;
}

void deliver(IBindStatusCallback& callback, const std::string& chunk)
{
    // The stream lives only in this frame, so the callback has to read it before OnDataAvailable
    // returns.
    MemoryStream stream(chunk);
    STGMEDIUM medium{TYMED_ISTREAM, &stream, nullptr};
    callback.OnDataAvailable(BSCF_INTERMEDIATEDATANOTIFICATION, static_cast<DWORD>(chunk.size()), nullptr, &medium);
}

FakeUrls::~FakeUrls()
{
    for (auto& [url, callback] : running)
        callback->Release();
}

HRESULT FakeUrls::URLOpenStreamA(IUnknown*, const std::string& url, DWORD, IBindStatusCallback* started)
{
    urls.push_back(url);
    started->AddRef();
    started->OnStartBinding(0, nullptr);
    if (std::find(failAtOnce.begin(), failAtOnce.end(), url) != failAtOnce.end()) {
        end(started, {});
        return S_OK;
    }
    running.emplace_back(url, started);
    callback = started;
    return S_OK;
}

void FakeUrls::finish(const std::vector<std::string>& chunks)
{
    // Ends the transfer started last, the one held in callback.
    std::erase_if(running, [&](const auto& transfer) { return transfer.second == callback; });
    end(std::exchange(callback, nullptr), chunks);
}

void FakeUrls::finish(const std::string& url, const std::vector<std::string>& chunks)
{
    // The URL must name a running transfer; the first match is ended.
    const auto found = std::find_if(running.begin(), running.end(), [&](const auto& transfer) { return transfer.first == url; });
    IBindStatusCallback* ending = found->second;
    running.erase(found);
    if (ending == callback)
        callback = nullptr;
    end(ending, chunks);
}

void FakeUrls::end(IBindStatusCallback* ending, const std::vector<std::string>& chunks)
{
    if (httpStatus != 0)
        ending->OnProgress(httpStatus, 0, BINDSTATUS_HTTPSTATUS, "");
    for (const std::string& chunk : chunks)
        deliver(*ending, chunk);
    // No chunks means the download failed, reported as INET_E_DOWNLOAD_FAILURE; the Release
    // balances the AddRef taken when the URL was opened.
    ending->OnStopBinding(chunks.empty() ? INET_E_DOWNLOAD_FAILURE : S_OK, nullptr);
    ending->Release();
}
