#include "into_collection.h"

#include "bookmarks/bookmark_collection.h"
#include "bookmarks/clean_title.h"
#include "bookmarks/file_safe.h"

namespace {

bool isEmptyTopFolder(const std::vector<BrowserItem>& items, std::size_t i)
{
    return items[i].parent == BrowserItem::top && items[i].kind == BrowserItem::Kind::Folder &&
           (i + 1 == items.size() || items[i + 1].parent != i);
}

void setDate(StoreObject& object, std::int32_t added)
{
    object.setValue("addDate", IntValue("addDate", added));
}

} // namespace

AddedCounts addToCollection(BookmarkCollection& doc, const BrowserBookmarks& bookmarks)
{
    AddedCounts added;
    TopicHandle root = doc.m_rootTopic;
    // The topic each folder item went into; empty for links and passed-over folders.
    std::vector<TopicHandle> topics(bookmarks.items.size());
    for (std::size_t i = 0; i < bookmarks.items.size(); ++i) {
        const BrowserItem& item = bookmarks.items[i];
        TopicHandle& parent = item.parent == BrowserItem::top ? root : topics[item.parent];
        if (!parent.object || isEmptyTopFolder(bookmarks.items, i))
            continue;
        const std::size_t topicsBefore = doc.topicCount();
        const std::size_t linksBefore = doc.linkCount();
        const std::string title = fileSafeTitle(cleanTitle(item.title));
        if (item.kind == BrowserItem::Kind::Folder) {
            topics[i] = doc.FindOrCreateSubtopic(parent, title);
            setDate(*topics[i].object, item.added);
            added.topics += doc.topicCount() - topicsBefore;
        } else {
            setDate(*doc.FindOrCreateLink(parent, title, fileSafeUrl(item.url)).object, item.added);
            added.links += doc.linkCount() - linksBefore;
        }
    }
    return added;
}
