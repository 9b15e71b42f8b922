/*
 * Prints items one per line, indented by depth; each item's parent must come before it in the
 * list, because the parent's depth is looked up by index.
 */
#include "bookmarks_text.h"

#include <vector>

std::string bookmarksText(const BrowserBookmarks& bookmarks)
{
    std::string text;
    std::vector<std::size_t> depth;
    for (const BrowserItem& item : bookmarks.items) {
        depth.push_back(item.parent == BrowserItem::top ? 0 : depth[item.parent] + 1);
        text.append(2 * depth.back(), ' ').append(item.title);
        if (item.kind == BrowserItem::Kind::Link)
            text.append(" <").append(item.url).append(">");
        text += " @" + std::to_string(item.added) + "\n";
    }
    return text;
}
