#include "fake_urls.h"

#include <algorithm>
#include <cstring>

HRESULT MemoryStream::Read(void* buffer, ULONG size, ULONG* read)
{
    requests.push_back(size);
    *read = 0;
    if (m_failure != S_OK)
        return m_failure;
    const std::size_t count = std::min<std::size_t>(size, m_bytes.size() - m_position);
    std::memcpy(buffer, m_bytes.data() + m_position, count);
    m_position += count;
    *read = static_cast<ULONG>(count);
    return count > 0 ? S_OK : S_FALSE;
}

void deliver(IBindStatusCallback& callback, const std::string& chunk)
{
    MemoryStream stream(chunk);
    STGMEDIUM medium{TYMED_ISTREAM, &stream, nullptr};
    callback.OnDataAvailable(BSCF_INTERMEDIATEDATANOTIFICATION, static_cast<DWORD>(chunk.size()), nullptr, &medium);
}

FakeUrls::~FakeUrls()
{
    if (callback)
        callback->Release();
}

HRESULT FakeUrls::URLOpenStreamA(IUnknown*, const std::string& url, DWORD, IBindStatusCallback* started)
{
    urls.push_back(url);
    callback = started;
    callback->AddRef();
    callback->OnStartBinding(0, nullptr);
    return S_OK;
}

void FakeUrls::finish(const std::vector<std::string>& chunks)
{
    for (const std::string& chunk : chunks)
        deliver(*callback, chunk);
    IBindStatusCallback* ending = callback;
    callback = nullptr;
    ending->OnStopBinding(chunks.empty() ? INET_E_DOWNLOAD_FAILURE : S_OK, nullptr);
    ending->Release();
}
