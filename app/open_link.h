#pragma once
// Opening a link's URL in the desktop's browser.

#include <string>

class UrlOpener;
class UserInterface;

// Hands url to the desktop; a URL that is none, or that the desktop cannot
// open, is told in a message box.
void openLink(const std::string& url, UrlOpener& opener, UserInterface& ui);
