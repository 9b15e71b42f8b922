#include "link_check_callback.h"

#include <algorithm>
#include <string_view>

#include "platform/ascii_case.h"

namespace {

// Bytes taken from the stream per notification.
constexpr ULONG readSize = 1000;

CheckError errorOf(HRESULT result)
{
    switch (result) {
    case S_OK: return CheckError::none;
    case INET_E_CONNECTION_TIMEOUT: return CheckError::timedOut;
    case TRELLIS_E_DEADLINE: return CheckError::deadline;
    case INET_E_CANNOT_CONNECT: return CheckError::refused;
    case INET_E_RESOURCE_NOT_FOUND: return CheckError::dns;
    case TRELLIS_E_TOO_MANY_REDIRECTS: return CheckError::redirectLoop;
    case INET_E_REDIRECT_FAILED: return CheckError::badRedirect;
    case INET_E_SECURITY_PROBLEM: return CheckError::tls;
    case INET_E_INVALID_URL: return CheckError::badUrl;
    case INET_E_UNKNOWN_PROTOCOL: return CheckError::unsupportedScheme;
    case TRELLIS_E_HEAD_TOO_LARGE: return CheckError::headersTooLarge;
    case TRELLIS_E_DECODING: return CheckError::decodeError;
    case TRELLIS_E_CLOSED: return CheckError::closed;
    case INET_E_INVALID_RESPONSE: return CheckError::badResponse;
    case INET_E_OBJECT_NOT_FOUND: return CheckError::notFound;
    default: return CheckError::failed;
    }
}

} // namespace

HRESULT LinkCheckCallback::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid != IID_IUnknown && iid != IID_IBindStatusCallback)
        return E_NOINTERFACE;
    *object = static_cast<IBindStatusCallback*>(this);
    AddRef();
    return S_OK;
}

ULONG LinkCheckCallback::AddRef()
{
    return ++m_refCount;
}

ULONG LinkCheckCallback::Release()
{
    const ULONG count = --m_refCount;
    if (count == 0)
        delete this;
    return count;
}

HRESULT LinkCheckCallback::OnStartBinding(DWORD, IBinding*)
{
    m_started = std::chrono::steady_clock::now();
    return S_OK;
}

HRESULT LinkCheckCallback::GetPriority(LONG*)
{
    return S_OK;
}

HRESULT LinkCheckCallback::OnLowResource(DWORD)
{
    return S_OK;
}

HRESULT LinkCheckCallback::OnProgress(ULONG progress, ULONG, ULONG statusCode, const char* statusText)
{
    if (statusCode == BINDSTATUS_REDIRECTING) {
        ++m_redirects;
        m_finalUrl = statusText ? statusText : "";
    } else if (statusCode == BINDSTATUS_HTTPSTATUS) {
        m_httpStatus = static_cast<int>(progress);
    }
    return S_OK;
}

// Whatever the result, the end is the end: the routine runs.
HRESULT LinkCheckCallback::OnStopBinding(HRESULT result, const char* error)
{
    m_elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_started);
    m_stopResult = result;
    if (result != S_OK)
        m_error = error ? error : "failed";
    // A copy: the routine may give the check a new one, or none.
    if (const std::function<void()> done = m_onDone)
        done();
    return S_OK;
}

HRESULT LinkCheckCallback::GetBindInfo(DWORD*, BINDINFO*)
{
    return S_OK;
}

HRESULT LinkCheckCallback::OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM* medium)
{
    char buffer[readSize + 1];
    ULONG read = 0;
    // A medium without a stream counts as a failed read.
    if (medium && medium->pstm && medium->pstm->Read(buffer, readSize, &read) == S_OK) {
        buffer[read < readSize ? read : readSize] = '\0';
        // The chunk ends at its first NUL, as a C string does.
        findTitle(std::string(buffer));
    }
    m_received = true;
    return S_OK;
}

HRESULT LinkCheckCallback::OnObjectAvailable(REFIID, IUnknown*)
{
    return S_OK;
}

// Available means that page data arrived, unless the server said with its
// status that what it sent is an error page.
CheckResult LinkCheckCallback::Result(const std::string& url) const
{
    CheckError kind = rejected() ? CheckError::httpStatus : errorOf(m_stopResult);
    if (kind == CheckError::none && !m_received)
        kind = CheckError::empty;
    return {.url = url,
            .available = m_received && !rejected(),
            .httpStatus = m_httpStatus,
            .pageTitle = m_title,
            .errorKind = kind,
            .error = m_error,
            .finalUrl = m_redirects > 0 ? m_finalUrl : url,
            .redirects = m_redirects,
            .elapsed = m_elapsed};
}

bool LinkCheckCallback::rejected() const
{
    return m_httpStatus >= 400 && std::find(m_accepted.begin(), m_accepted.end(), m_httpStatus) == m_accepted.end();
}

// Only a title whose both tags lie within this one chunk counts; the tags are
// matched regardless of case and the text between them is kept as received.
void LinkCheckCallback::findTitle(const std::string& chunk)
{
    constexpr std::string_view startTag = "<TITLE>";
    constexpr std::string_view endTag = "</TITLE>";
    const std::string upper = asciiUpperCase(chunk);
    const std::size_t start = upper.find(startTag);
    const std::size_t end = upper.find(endTag);
    if (start == std::string::npos || end == std::string::npos || start >= end)
        return;
    const std::size_t from = start + startTag.size();
    m_title = chunk.substr(from, end - from);
}
