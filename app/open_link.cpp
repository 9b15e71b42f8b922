/*
 * Opens a link through UrlOpener when its display text is URL text that QUrl parses and the opener
 * accepts; otherwise shows the raw url in a warning.
 */
#include "open_link.h"

#include <QUrl>

#include "bookmark_mime.h"
#include "platform/user_interface.h"
#include "text.h"
#include "url_opener.h"

void openLink(const std::string& url, UrlOpener& opener, UserInterface& ui)
{
    const QString text = displayText(url);
    const QUrl parsed(text);
    if (isUrlText(text) && parsed.isValid() && opener.OpenUrl(parsed))
        return;
    ui.MessageBox("Cannot open the link\n" + url, UserInterface::Exclamation);
}
