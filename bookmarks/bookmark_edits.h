#pragma once
// Changes to a collection's tree: new items, new texts, removing and moving.
// Each edit returns what it changed, named by place, so that a caller can undo
// it exactly and refresh only what changed. Removed items are kept alive by the
// collection, so putting them back restores the very same objects. The
// find-or-create index stays right through every edit.

#include <optional>
#include <span>
#include <string>
#include <unordered_set>

#include "bookmarks/bookmark_collection.h"
#include "bookmarks/item_place.h"

// What Remove took out, so that Restore can put it back.
struct Removal {
    struct Member {
        std::size_t position;
        StoreObject* object;
    };
    struct Group {
        TopicPath topic;
        std::vector<Member> topics; // positions ascending
        std::vector<Member> links;
    };
    std::vector<Group> groups; // topic paths ascending

    // The places the items had.
    ItemSelection places() const;
};

struct MoveResult {
    enum class Outcome { Moved, NothingToMove, NoSuchTopic, IntoItself };
    Outcome outcome = Outcome::NothingToMove;
    // Where the items were: Remove(to), then Restore(from), undoes the move.
    Removal from;
    // Where they are now.
    ItemSelection to;
};

enum class TextField { Title, Url };

// A new text for an item: its title, or a link's URL.
struct TextEdit {
    ItemPlace place;
    TextField field = TextField::Title;
    std::string text;
};

// What SetTexts changed: the edits that took effect, and the edits that take
// them back, to be applied in their order.
struct TextChanges {
    std::vector<TextEdit> done;
    std::vector<TextEdit> undo;
};

class BookmarkEdits {
public:
    explicit BookmarkEdits(BookmarkCollection& collection) : m_collection(collection) {}

    // The topic at path; its object is null when nothing stands there.
    TopicHandle TopicAt(const TopicPath& path) const;
    // The item at place, or null.
    StoreObject* ItemAt(const ItemPlace& place) const;
    // The items at the places that exist: each topic's subtopics, then its links.
    std::vector<StoreObject*> ItemsAt(const ItemSelection& items) const;
    // Where topic stands; nothing when it is not in the tree.
    std::optional<TopicPath> PathOf(const StoreObject& topic) const;
    // The topic that holds item; null for the root and for items out of the tree.
    static StoreObject* ContainerOf(const StoreObject& item);
    // The places of items (topics and links); items not in the tree are left out.
    ItemSelection SelectionOf(std::span<StoreObject* const> items) const;

    // The items with everything below them, as values.
    Clip Copy(const ItemSelection& items) const;
    // Everything below topic: its subtopics, each with all below it, and its links.
    static Clip ContentsOf(TopicHandle topic);

    // New items made from clip, with flags 0. Returns the places of the ones at
    // depth 0; nothing when the destination topic does not exist.
    ItemSelection Insert(const Destination& where, const Clip& clip);
    // Takes the items out of the tree, each with everything below it. Items
    // inside a topic that goes too go with it and are not listed on their own.
    Removal Remove(const ItemSelection& items);
    // Puts removed items back where they were; returns their places.
    ItemSelection Restore(const Removal& removal);
    // Moves the items (as Remove names them) to where, in their order. Refused,
    // changing nothing, when where is one of the topics moved or lies below one.
    MoveResult Move(const ItemSelection& items, const Destination& where);
    // Sets an item's title or a link's URL; returns the text it had, or nothing
    // (changing nothing) when there is no such item or field.
    std::optional<std::string> SetText(const ItemPlace& place, TextField field, const std::string& text);
    // Sets each text in turn. An edit naming no item or field, or a text the
    // item has already, changes nothing and is left out of what is returned.
    TextChanges SetTexts(std::span<const TextEdit> edits);

private:
    // One item to take out, found before anything is taken.
    struct Found {
        const TopicPath* topic;
        ItemKind kind;
        std::size_t position;
        Relation* membership;
    };

    using TopicSet = std::unordered_set<const StoreObject*>;

    std::vector<Found> find(const ItemSelection& items) const;
    static TopicSet topicsOf(const std::vector<Found>& found);
    void dropNested(std::vector<Found>& found) const;
    static bool liesBelowAny(const StoreObject* topic, const TopicSet& topics);
    static Removal removalOf(const std::vector<Found>& found);
    static Destination landingOf(const StoreObject& topic, const Destination& where, const std::vector<Found>& found);
    void detach(const std::vector<Found>& found);
    ItemSelection attachAll(StoreObject& topic, const Destination& landing, const Removal& removal);
    std::vector<StoreObject*> build(const Clip& clip);
    void attach(StoreObject& topic, ItemKind kind, std::size_t position, std::span<StoreObject* const> members);

    BookmarkCollection& m_collection;
};
