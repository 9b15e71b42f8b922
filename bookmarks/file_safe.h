#pragma once
// Texts from elsewhere (a browser, another program, a web page, the keyboard) as
// a bookmark file can hold them. The file has no escaping: its reader takes a
// tag anywhere in a line for one, ends a title at its first '<' and a URL at its
// first '"', and reads each entry from one line; and a file with a NUL byte near
// its start is not opened at all. Texts read from a bookmark file need none of
// this: the reader has cut them so already.

#include <string>
#include <string_view>

// title up to its first '<' (where the reader would end it), without the spaces
// that then end it, and with each line break and NUL a space. A title without
// any of these is returned as it is.
std::string fileSafeTitle(std::string title);
// url with each line break a space and NUL, '"', '<' and '>' percent-encoded
// (%00, %22, %3C, %3E), as browsers encode them themselves: the same address.
// No other byte changes.
std::string fileSafeUrl(std::string_view url);
