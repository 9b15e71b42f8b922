#pragma once
// The URL service the link check fetches through, in the shape of COM
// interfaces: a transfer reports to a bind-status callback, which reads the data
// from a stream handed over in each notification. Only what the link check uses
// is here.

#include <cstdint>
#include <string>

#include "hresult.h"

using ULONG = std::uint32_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;

constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004);

// Why a transfer failed, as OnStopBinding reports it.
// The text is no URL.
constexpr HRESULT INET_E_INVALID_URL = static_cast<HRESULT>(0x800C0002);
// The server refused the connection.
constexpr HRESULT INET_E_CANNOT_CONNECT = static_cast<HRESULT>(0x800C0004);
// The server's name is not known.
constexpr HRESULT INET_E_RESOURCE_NOT_FOUND = static_cast<HRESULT>(0x800C0005);
// No such file, or not a regular one.
constexpr HRESULT INET_E_OBJECT_NOT_FOUND = static_cast<HRESULT>(0x800C0006);
// Any other failure of the transfer.
constexpr HRESULT INET_E_DOWNLOAD_FAILURE = static_cast<HRESULT>(0x800C0008);
// Nothing arrived for the idle time.
constexpr HRESULT INET_E_CONNECTION_TIMEOUT = static_cast<HRESULT>(0x800C000B);
// The answer is not HTTP the service can read.
constexpr HRESULT INET_E_INVALID_RESPONSE = static_cast<HRESULT>(0x800C000C);
// The URL's scheme is not one the service fetches.
constexpr HRESULT INET_E_UNKNOWN_PROTOCOL = static_cast<HRESULT>(0x800C000D);
// The TLS handshake failed: no common protocol, or a certificate not trusted.
constexpr HRESULT INET_E_SECURITY_PROBLEM = static_cast<HRESULT>(0x800C000E);
// A redirect leads to a URL the service does not fetch.
constexpr HRESULT INET_E_REDIRECT_FAILED = static_cast<HRESULT>(0x800C0014);
// This program's own, with the customer bit set.
// The transfer's total time ran out.
constexpr HRESULT TRELLIS_E_DEADLINE = static_cast<HRESULT>(0xA00C0001);
// More redirects than the service follows.
constexpr HRESULT TRELLIS_E_TOO_MANY_REDIRECTS = static_cast<HRESULT>(0xA00C0002);
// The answer's head is larger than the service reads.
constexpr HRESULT TRELLIS_E_HEAD_TOO_LARGE = static_cast<HRESULT>(0xA00C0003);
// The body is not in the content coding it claims.
constexpr HRESULT TRELLIS_E_DECODING = static_cast<HRESULT>(0xA00C0004);
// The server closed the connection before its answer was complete.
constexpr HRESULT TRELLIS_E_CLOSED = static_cast<HRESULT>(0xA00C0005);

struct GUID {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[8];
    friend bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;
using REFIID = const IID&;

inline constexpr IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IBindStatusCallback{
    0x79EAC9C1, 0xBAF9, 0x11CE, {0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B}};

// Objects that live by reference counting: the last Release destroys them,
// so they are never deleted through these interfaces.
class IUnknown {
public:
    // S_OK and one more reference in *object for an interface the object has,
    // else E_NOINTERFACE with *object untouched.
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

// The bytes a transfer has received and not yet handed out.
class IStream : public IUnknown {
public:
    // Copies up to size bytes into buffer and sets *read to their count:
    // S_OK when it copied any, S_FALSE when none were waiting, an error otherwise.
    virtual HRESULT Read(void* buffer, ULONG size, ULONG* read) = 0;

protected:
    ~IStream() = default;
};

// Kinds of medium; the service hands over streams only.
constexpr DWORD TYMED_ISTREAM = 4;

struct STGMEDIUM {
    DWORD tymed = TYMED_ISTREAM;
    // Valid for the duration of the notification that carries the medium.
    IStream* pstm = nullptr;
    IUnknown* pUnkForRelease = nullptr;
};

// Flags of OnDataAvailable.
constexpr DWORD BSCF_FIRSTDATANOTIFICATION = 0x1;
constexpr DWORD BSCF_INTERMEDIATEDATANOTIFICATION = 0x2;
constexpr DWORD BSCF_LASTDATANOTIFICATION = 0x4;

// Status codes of OnProgress.
// The transfer follows a redirect; statusText is the URL it goes to.
constexpr ULONG BINDSTATUS_REDIRECTING = 3;
constexpr ULONG BINDSTATUS_DOWNLOADINGDATA = 5;
// This program's own: an HTTP answer arrived; progress is its status code and
// statusText its reason phrase.
constexpr ULONG BINDSTATUS_HTTPSTATUS = 0x10000;

// Passed along by the interface, never looked into by this program.
class IBinding;
struct FORMATETC;
struct BINDINFO;

// What a transfer tells its caller, in the order it happens: OnStartBinding,
// any number of OnProgress and OnDataAvailable, then OnStopBinding exactly once.
class IBindStatusCallback : public IUnknown {
public:
    virtual HRESULT OnStartBinding(DWORD reserved, IBinding* binding) = 0;
    virtual HRESULT GetPriority(LONG* priority) = 0;
    virtual HRESULT OnLowResource(DWORD reserved) = 0;
    virtual HRESULT OnProgress(ULONG progress, ULONG progressMax, ULONG statusCode, const char* statusText) = 0;
    // result: S_OK when the transfer completed, an error code otherwise.
    virtual HRESULT OnStopBinding(HRESULT result, const char* error) = 0;
    virtual HRESULT GetBindInfo(DWORD* bindFlags, BINDINFO* bindInfo) = 0;
    // size: the count of bytes received so far; medium->pstm reads them.
    virtual HRESULT OnDataAvailable(DWORD flags, DWORD size, FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT OnObjectAvailable(REFIID iid, IUnknown* object) = 0;

protected:
    ~IBindStatusCallback() = default;
};

class UrlMoniker {
public:
    virtual ~UrlMoniker() = default;
    // Starts fetching url and reports to callback, which it holds a reference to
    // until OnStopBinding has returned. Every transfer ends with OnStopBinding,
    // also one that never started: the result says only whether it started.
    // caller and reserved are not used.
    virtual HRESULT URLOpenStreamA(IUnknown* caller, const std::string& url, DWORD reserved,
                                   IBindStatusCallback* callback) = 0;
};

// Fetches nothing: every transfer ends at once, inside the call, without data.
class NoUrlMoniker final : public UrlMoniker {
public:
    HRESULT URLOpenStreamA(IUnknown* caller, const std::string& url, DWORD reserved,
                           IBindStatusCallback* callback) override;
};
