#pragma once
// Items of the tree named by where they stand rather than by object, so that a
// name stays meaningful while the objects behind it come and go.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ItemKind { Topic, Link };

// A topic: its position among its parent's subtopics at each level, from the
// root's children down. The root is the empty path.
using TopicPath = std::vector<std::size_t>;

// One item: the topic that holds it, and its position among that topic's
// subtopics or links.
struct ItemPlace {
    TopicPath topic;
    ItemKind kind = ItemKind::Link;
    std::size_t index = 0;
};

// Items of one topic, positions ascending.
struct TopicItems {
    TopicPath topic;
    std::vector<std::size_t> topics;
    std::vector<std::size_t> links;

    bool operator==(const TopicItems&) const = default;
};

// Items of any topics: one entry per topic, topic paths ascending.
using ItemSelection = std::vector<TopicItems>;

std::size_t topicCountOf(const ItemSelection& selection);
std::size_t linkCountOf(const ItemSelection& selection);

// Where new items go: into topic, topics before the subtopic now at topicPosition
// and links before the link now at linkPosition; `end` puts them last.
struct Destination {
    static constexpr std::size_t end = SIZE_MAX;
    TopicPath topic;
    std::size_t topicPosition = end;
    std::size_t linkPosition = end;
};

// A piece of a tree held as values, for copying and pasting: its items in
// pre-order. An item at depth 0 goes into the destination; an item at depth d + 1
// into the nearest topic before it at depth d.
struct ClipItem {
    ItemKind kind = ItemKind::Link;
    std::size_t depth = 0;
    std::string title;
    std::string url; // links only
    std::int32_t addDate = 0;

    bool operator==(const ClipItem&) const = default;
};
using Clip = std::vector<ClipItem>;

// How many items of kind stand at depth 0; a clip holds a topic at all only if
// one stands there.
std::size_t topLevelCount(const Clip& clip, ItemKind kind);
