/*
 * Hands each request to a new UrlTransfer parented to this service.
 */
#include "qt_url_moniker.h"

QtUrlMoniker::QtUrlMoniker(QObject* parent) : QObject(parent)
{
}

QtUrlMoniker::~QtUrlMoniker() = default;

HRESULT QtUrlMoniker::URLOpenStreamA(IUnknown*, const std::string& url, DWORD, IBindStatusCallback* callback)
{
    if (!callback)
        return E_POINTER;
    const QUrl target(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())), QUrl::TolerantMode);
    // Made even for URLs it cannot fetch, so the callback still hears OnStopBinding.
    new UrlTransfer(target, *callback, m_limits, this);
    return UrlTransfer::canFetch(target) ? S_OK : INET_E_UNKNOWN_PROTOCOL;
}
