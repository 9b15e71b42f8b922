#pragma once
// Handing a link to the desktop's web browser. An interface, so tests see what
// would be opened instead of starting a browser.

class QUrl;

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the desktop could not open url.
    virtual bool OpenUrl(const QUrl& url) = 0;
};

// The desktop's own handler for the URL's scheme.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool OpenUrl(const QUrl& url) override;
};
