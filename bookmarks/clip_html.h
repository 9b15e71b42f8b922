#pragma once
// Clips as bookmark HTML, the form other programs take bookmarks in.

#include <string>

#include "bookmarks/item_place.h"

// The clip as one bookmark list, in the bookmark file's own form from "<DL><p>"
// to "</DL><p>".
std::string bookmarkHtmlOf(const Clip& clip);
// What the first bookmark list in html holds, read as a bookmark file is read
// (so titles are cleaned and equal entries of one list are one); nothing when
// html has no list.
Clip clipOfBookmarkHtml(const std::string& html);
