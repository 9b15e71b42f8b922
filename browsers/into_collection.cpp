/*
 * Walks a browser's flat item list once, in order, and adds each folder as a subtopic and each
 * link below the list that its parent went into, through FreshLists over the document. Each item's
 * parent is either top or the index of an earlier item in the same list. The lists vector keeps,
 * by item index, the list each folder became, so a parent has to come before its children. The
 * counts returned are how much the document's topic and link counts grew over the call.
 */
#include "into_collection.h"

#include "bookmarks/bookmark_collection.h"
#include "bookmarks/clean_title.h"
#include "bookmarks/file_safe.h"
#include "bookmarks/fresh_lists.h"
#include "bookmarks/schema.h"

namespace {

// A top-level folder counts as empty when the very next item is not its child, so this depends on
// a folder's children following it directly. For example, with items A at index 0 and B at index
// 1, both top-level folders, B's parent is top rather than 0, so A is passed over.
bool isEmptyTopFolder(const std::vector<BrowserItem>& items, std::size_t i)
{
    return items[i].parent == BrowserItem::top && items[i].kind == BrowserItem::Kind::Folder &&
           (i + 1 == items.size() || items[i + 1].parent != i);
}

// The title as the bookmark file reader would keep it, made in title.
void cleanInto(std::string& title, std::string_view browserTitle)
{
    title.assign(browserTitle);
    cleanTitleInPlace(title);
    title = fileSafeTitle(std::move(title));
}

} // namespace

AddedCounts addToCollection(BookmarkCollection& doc, const BrowserBookmarks& bookmarks)
{
    const std::size_t topicsBefore = doc.topicCount();
    const std::size_t linksBefore = doc.linkCount();
    FreshLists fill(doc);
    FreshLists::List root = fill.root();
    // The list each folder item went into; empty for links and passed-over folders.
    std::vector<FreshLists::List> lists(bookmarks.items.size());
    std::string title;
    for (std::size_t i = 0; i < bookmarks.items.size(); ++i) {
        const BrowserItem& item = bookmarks.items[i];
        FreshLists::List& parent = item.parent == BrowserItem::top ? root : lists[item.parent];
        // A parent list with no topic object means the parent was a link, an empty top folder or
        // was itself skipped, so everything below it is left out too.
        if (!parent.topic.object || isEmptyTopFolder(bookmarks.items, i))
            continue;
        cleanInto(title, item.title);
        if (item.kind == BrowserItem::Kind::Folder) {
            lists[i] = fill.subtopic(parent, title);
            intValueAt(*lists[i].topic.object, schema::topic::addDate).setNumber(item.added);
        } else {
            const LinkHandle link = fill.link(parent, title, fileSafeUrl(item.url));
            intValueAt(*link.object, schema::link::addDate).setNumber(item.added);
        }
    }
    return {doc.topicCount() - topicsBefore, doc.linkCount() - linksBefore};
}
