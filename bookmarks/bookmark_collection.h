#pragma once
// One bookmark collection: a tree of topics and links kept in the object store
// under the schema of classes "topic" and "link", below a root topic that no
// file ever names. The tree grows only through the find-or-create operations,
// which merge: a topic or link that is there already is found, not duplicated.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "bookmarks/child_index.h"
#include "bookmarks/handles.h"
#include "store/object_store.h"

// Bit 0 of "flags": the item was taken from the Favorites folder.
constexpr std::int32_t FLAG_FROM_FAVORITES = 1;

class BookmarkCollection : private ValueObserver {
public:
    // The schema's two classes, an empty store and the root topic "Bookmarks".
    BookmarkCollection();
    ~BookmarkCollection();
    BookmarkCollection(const BookmarkCollection&) = delete;
    BookmarkCollection& operator=(const BookmarkCollection&) = delete;

    // A new topic attached to nothing.
    TopicHandle NewTopic(std::string_view title);
    // The first child of parent titled title (exact bytes), else a new last child.
    TopicHandle FindOrCreateSubtopic(TopicHandle& parent, std::string_view title);
    // The first link of topic with that title and URL, else a new last link.
    LinkHandle FindOrCreateLink(TopicHandle& topic, std::string_view title, std::string_view url);
    // A new last child, as the two above make it, without looking for one that is
    // there already: for a caller that knows the search would find none.
    TopicHandle AppendSubtopic(TopicHandle& parent, std::string_view title);
    LinkHandle AppendLink(TopicHandle& topic, std::string_view title, std::string_view url);

    // A new link attached to nothing.
    LinkHandle NewLink(std::string_view title, std::string_view url);

    // Takes members out of their containers: each relation joins a topic's
    // "parent" or a link's "topic" to a "subtopic" or "link" list. The members
    // and everything below them stay alive, attached to nothing, until the
    // collection ends, so they can be attached again.
    void DetachMembers(std::span<Relation* const> memberships);
    // Attaches members to container (a "subtopic" or "link" list), each at its
    // position once all are in, positions ascending.
    void AttachMembers(ReferenceValue& container, std::span<const ObjectStore::Placement> placements);

    // How many topics (the root among them) and links the collection has made.
    std::size_t topicCount() const { return m_topicCount; }
    std::size_t linkCount() const { return m_linkCount; }

    // The classes go after the store, which holds their objects.
    ObjectClass m_topicClass{"topic"};
    ObjectClass m_linkClass{"link"};
    // The title of the bookmark file: its TITLE and H1 text.
    std::string m_strBookmarkTitle;
    ObjectStore m_store;
    TopicHandle m_rootTopic;

private:
    // Keeps the find-or-create index right when a title or URL changes.
    void valueChanged(StoreObject& object, const Value& value) override;
    void objectDestroyed(StoreObject& object) override;

    ChildIndex m_childIndex;
    std::size_t m_topicCount = 0;
    std::size_t m_linkCount = 0;
};
