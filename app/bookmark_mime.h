#pragma once
// Bookmarks on the clipboard and in drags, in the forms that browsers and file
// managers read and write: text/uri-list, text/x-moz-url, plain text (the URLs,
// one a line) and a bookmark HTML list. A drag inside the window also carries
// the places of its items, so that dropping moves them.

#include <cstdint>
#include <memory>
#include <optional>

#include "bookmarks/item_place.h"

class QMimeData;
class QString;

// Every form of the clip: the links of all its topics in the URL forms, the
// whole tree in the HTML one.
std::unique_ptr<QMimeData> mimeDataOf(const Clip& clip);

// The places of the items a drag carries out of document, added to its data.
void addPlaces(QMimeData& data, const ItemSelection& items, const void* document);
// The places data carries, when it left document in this very process.
std::optional<ItemSelection> placesIn(const QMimeData& data, const void* document);

// The bookmarks data holds, in the first form that has any: bookmark HTML with
// topics, text/x-moz-url, text/uri-list, bookmark HTML, plain text that is
// nothing but URLs. New links are dated addDate. Empty when it holds none.
Clip clipOf(const QMimeData& data, std::int32_t addDate);
// Whether data comes in a form that may hold bookmarks: drags are judged by it.
bool offersBookmarks(const QMimeData& data);

// Whether text is one URL: a scheme, a colon and something after it, with no
// white space or control characters.
bool isUrlText(const QString& text);

// Whether data is nothing but files of this machine: those are opened as
// bookmark files by the window, not made into links.
bool onlyLocalFiles(const QMimeData& data);
