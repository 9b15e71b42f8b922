/*
 * Ends every transfer inside the call: the callback gets a start and a failed stop, and is held by
 * one reference throughout.
 */
#include "url_moniker.h"

HRESULT NoUrlMoniker::URLOpenStreamA(IUnknown*, const std::string&, DWORD, IBindStatusCallback* callback)
{
    if (!callback)
        return E_POINTER;
    callback->AddRef();
    callback->OnStartBinding(0, nullptr);
    callback->OnStopBinding(INET_E_DOWNLOAD_FAILURE, "nothing can be fetched");
    callback->Release();
    return INET_E_DOWNLOAD_FAILURE;
}
