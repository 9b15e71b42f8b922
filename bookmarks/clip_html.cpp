/*
 * Both directions go through a scratch collection, so clips get exactly the bytes and rules of the
 * bookmark file's writer and reader.
 */
#include "clip_html.h"

#include <sstream>

#include "bookmarks/bookmark_edits.h"
#include "bookmarks/bookmark_reader.h"
#include "bookmarks/bookmark_writer.h"

std::string bookmarkHtmlOf(const Clip& clip)
{
    BookmarkCollection scratch;
    BookmarkEdits(scratch).Insert({}, clip);
    std::ostringstream out;
    Archive archive(out);
    BookmarkWriter(scratch).writeList(archive, scratch.m_rootTopic);
    return out.str();
}

Clip clipOfBookmarkHtml(const std::string& html)
{
    BookmarkCollection scratch;
    std::istringstream in(html);
    Archive archive(in);
    // The ReadResult is dropped; whatever was read lands in the scratch root topic.
    BookmarkReader(scratch).readBookmarkFile(archive);
    return BookmarkEdits::ContentsOf(scratch.m_rootTopic);
}
