/*
 * Edits the collection's tree by place: a TopicPath gives subtopic indices from the root, and an
 * ItemSelection gives, per topic, positions in its subtopic and link lists. Each structural edit
 * first resolves places into Found records, drops items lying inside chosen topics, and records
 * their places in a Removal. Only then does it change the tree through the collection's
 * DetachMembers and AttachMembers, which keep the find-or-create index current. Copy and Insert go
 * through a Clip, a flat depth-tagged list in tree order that appendContents writes and build
 * turns back into objects.
 */
#include "bookmark_edits.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "bookmarks/schema.h"
#include "bookmarks/topic_walk.h"

namespace {

// The list of a topic that holds its members of kind.
ReferenceValue& listOf(const StoreObject& topic, ItemKind kind)
{
    return referenceAt(topic, kind == ItemKind::Topic ? schema::topic::subtopic : schema::topic::link);
}

bool isTopic(const StoreObject& item)
{
    // Tells the kinds apart by class name, so it needs no collection.
    return item.getClass()->name() == "topic";
}

// The value by which an item is a member of its topic.
ReferenceValue& membershipValue(const StoreObject& item)
{
    return referenceAt(item, isTopic(item) ? schema::topic::parent : schema::link::topic);
}

Relation* membershipOf(const StoreObject& item)
{
    // A membership value has at most one outgoing relation in use here; it is empty for the root
    // and for detached items.
    const auto& up = membershipValue(item).outgoing();
    return up.empty() ? nullptr : up.front();
}

std::vector<std::size_t> range(std::size_t first, std::size_t count)
{
    // Example: range(3, 2) gives {3, 4}, the places of two items attached from position 3.
    std::vector<std::size_t> positions(count);
    for (std::size_t i = 0; i < count; ++i)
        positions[i] = first + i;
    return positions;
}

ClipItem clipItemOf(const StoreObject& item, std::size_t depth)
{
    // A topic's clip item has an empty URL.
    if (isTopic(item))
        return {ItemKind::Topic, depth, std::string(textAt(item, schema::topic::title)), {},
                numberAt(item, schema::topic::addDate)};
    return {ItemKind::Link, depth, std::string(textAt(item, schema::link::title)),
            std::string(textAt(item, schema::link::url)), numberAt(item, schema::link::addDate)};
}

// Everything below top, top's children at depth.
void appendContents(Clip& clip, TopicHandle top, std::size_t depth)
{
    walkTopics(
        top,
        [&](TopicHandle& child, int level) {
            // The minus one puts children at level 1 at depth, one deeper than top itself.
            clip.push_back(clipItemOf(*child.object, depth + std::size_t(level) - 1));
            return true;
        },
        [&](TopicHandle& done, int level) {
            // The link cursor is reset so the loop yields every link of the finished topic.
            done.firstLink();
            for (LinkHandle link; done.nextLink(link);)
                clip.push_back(clipItemOf(*link.object, depth + std::size_t(level)));
        });
}

} // namespace

std::size_t topicCountOf(const ItemSelection& selection)
{
    std::size_t count = 0;
    for (const TopicItems& items : selection)
        count += items.topics.size();
    return count;
}

std::size_t linkCountOf(const ItemSelection& selection)
{
    std::size_t count = 0;
    for (const TopicItems& items : selection)
        count += items.links.size();
    return count;
}

std::size_t topLevelCount(const Clip& clip, ItemKind kind)
{
    return std::size_t(std::count_if(clip.begin(), clip.end(),
                                     [kind](const ClipItem& item) { return item.depth == 0 && item.kind == kind; }));
}

ItemSelection Removal::places() const
{
    ItemSelection selection;
    for (const Group& group : groups) {
        // Groups keep the removal's order, and members keep their ascending positions.
        TopicItems& items = selection.emplace_back(TopicItems{group.topic, {}, {}});
        for (const Member& member : group.topics)
            items.topics.push_back(member.position);
        for (const Member& member : group.links)
            items.links.push_back(member.position);
    }
    return selection;
}

TopicHandle BookmarkEdits::TopicAt(const TopicPath& path) const
{
    // An empty path gives the root; an index past a list's end gives an empty handle.
    StoreObject* at = m_collection.m_rootTopic.object;
    for (std::size_t index : path) {
        const auto& children = listOf(*at, ItemKind::Topic).incoming();
        if (index >= children.size())
            return {};
        at = children[index]->getInObject();
    }
    return TopicHandle(at);
}

StoreObject* BookmarkEdits::ItemAt(const ItemPlace& place) const
{
    const TopicHandle topic = TopicAt(place.topic);
    if (!topic.object)
        return nullptr;
    const auto& members = listOf(*topic.object, place.kind).incoming();
    return place.index < members.size() ? members[place.index]->getInObject() : nullptr;
}

std::vector<StoreObject*> BookmarkEdits::ItemsAt(const ItemSelection& items) const
{
    std::vector<StoreObject*> objects;
    // The order is find's order: per group, its subtopics, then its links.
    for (const Found& item : find(items))
        objects.push_back(item.membership->getInObject());
    return objects;
}

std::optional<TopicPath> BookmarkEdits::PathOf(const StoreObject& topic) const
{
    TopicPath path;
    // Climbs membership by membership to the root, noting each step's index among its siblings.
    // Example: the second subtopic of the root's first subtopic gives {1, 0}, reversed to {0, 1}.
    // A detached ancestor ends the climb with nothing.
    for (const StoreObject* at = &topic; at != m_collection.m_rootTopic.object;) {
        const Relation* up = membershipOf(*at);
        if (!up)
            return std::nullopt;
        const auto& siblings = up->outValue()->incoming();
        path.push_back(std::size_t(std::find(siblings.begin(), siblings.end(), up) - siblings.begin()));
        at = up->outValue()->owner();
    }
    std::reverse(path.begin(), path.end());
    return path;
}

StoreObject* BookmarkEdits::ContainerOf(const StoreObject& item)
{
    const Relation* up = membershipOf(item);
    return up ? up->outValue()->owner() : nullptr;
}

ItemSelection BookmarkEdits::SelectionOf(std::span<StoreObject* const> items) const
{
    // The memberships of the items, by the topic that holds them.
    std::unordered_map<const StoreObject*, std::unordered_set<const Relation*>> byTopic;
    for (const StoreObject* item : items)
        if (const Relation* membership = membershipOf(*item))
            byTopic[membership->outValue()->owner()].insert(membership);
    ItemSelection selection;
    for (const auto& [topic, memberships] : byTopic) {
        std::optional<TopicPath> path = PathOf(*topic);
        // A container that is itself detached is skipped with all its items.
        if (!path)
            continue;
        TopicItems& found = selection.emplace_back(TopicItems{std::move(*path), {}, {}});
        for (ItemKind kind : {ItemKind::Topic, ItemKind::Link}) {
            const auto& members = listOf(*topic, kind).incoming();
            auto& positions = kind == ItemKind::Topic ? found.topics : found.links;
            // Scanning the list in order makes positions ascend.
            for (std::size_t i = 0; i < members.size(); ++i)
                if (memberships.contains(members[i]))
                    positions.push_back(i);
        }
    }
    // The unordered map's order is unspecified, so groups are sorted by path.
    std::sort(selection.begin(), selection.end(),
              [](const TopicItems& a, const TopicItems& b) { return a.topic < b.topic; });
    return selection;
}

Clip BookmarkEdits::Copy(const ItemSelection& items) const
{
    std::vector<Found> found = find(items);
    // A topic already chosen carries its descendants, so these are not copied twice.
    dropNested(found);
    Clip clip;
    for (const Found& item : found) {
        StoreObject* object = item.membership->getInObject();
        clip.push_back(clipItemOf(*object, 0));
        if (item.kind == ItemKind::Topic)
            appendContents(clip, TopicHandle(object), 1);
    }
    return clip;
}

Clip BookmarkEdits::ContentsOf(TopicHandle topic)
{
    Clip clip;
    appendContents(clip, topic, 0);
    return clip;
}

ItemSelection BookmarkEdits::Insert(const Destination& where, const Clip& clip)
{
    const TopicHandle topic = TopicAt(where.topic);
    if (!topic.object || clip.empty())
        return {};
    std::vector<StoreObject*> topics, links;
    // Depth-0 items come back attached to nothing and are split by kind, as topics and links stand
    // in separate lists.
    for (StoreObject* top : build(clip))
        (isTopic(*top) ? topics : links).push_back(top);
    // Positions past a list's end are clamped. Example: topicPosition 10 into three subtopics
    // gives 3.
    const std::size_t p = std::min(where.topicPosition, listOf(*topic.object, ItemKind::Topic).incoming().size());
    const std::size_t q = std::min(where.linkPosition, listOf(*topic.object, ItemKind::Link).incoming().size());
    attach(*topic.object, ItemKind::Topic, p, topics);
    attach(*topic.object, ItemKind::Link, q, links);
    return {{where.topic, range(p, topics.size()), range(q, links.size())}};
}

Removal BookmarkEdits::Remove(const ItemSelection& items)
{
    // Places are found and recorded before detaching, since detaching shifts the positions that
    // follow.
    std::vector<Found> found = find(items);
    dropNested(found);
    Removal removal = removalOf(found);
    detach(found);
    return removal;
}

ItemSelection BookmarkEdits::Restore(const Removal& removal)
{
    // Groups run in ascending path order, so a topic's own list is refilled before a longer path
    // through its later subtopics is resolved. Within a group, positions ascend, as AttachMembers
    // needs.
    for (const Removal::Group& group : removal.groups) {
        const TopicHandle topic = TopicAt(group.topic);
        if (!topic.object)
            continue;
        for (ItemKind kind : {ItemKind::Topic, ItemKind::Link}) {
            std::vector<ObjectStore::Placement> placements;
            for (const Removal::Member& member : kind == ItemKind::Topic ? group.topics : group.links)
                placements.push_back({member.position, &membershipValue(*member.object)});
            if (!placements.empty())
                m_collection.AttachMembers(listOf(*topic.object, kind), placements);
        }
    }
    return removal.places();
}

MoveResult BookmarkEdits::Move(const ItemSelection& items, const Destination& where)
{
    MoveResult result;
    const TopicHandle destination = TopicAt(where.topic);
    if (!destination.object) {
        result.outcome = MoveResult::Outcome::NoSuchTopic;
        return result;
    }
    std::vector<Found> found = find(items);
    dropNested(found);
    if (found.empty())
        return result;
    // A destination inside a moved topic would detach with it, so the move is refused before
    // anything changes.
    if (liesBelowAny(destination.object, topicsOf(found))) {
        result.outcome = MoveResult::Outcome::IntoItself;
        return result;
    }
    // The landing is worked out while the moved items still stand in their lists.
    const Destination landing = landingOf(*destination.object, where, found);
    result.from = removalOf(found);
    detach(found);
    result.to = attachAll(*destination.object, landing, result.from);
    result.outcome = MoveResult::Outcome::Moved;
    return result;
}

// Where items land in topic once the ones among them that stand in topic have
// left it: positions before where's count those too.
Destination BookmarkEdits::landingOf(const StoreObject& topic, const Destination& where, const std::vector<Found>& found)
{
    Destination landing = where;
    // Example: links [a, b, c, d], linkPosition 3, moving a and b from this topic. Both stand
    // before 3, so the landing becomes 1; after they leave, [c, d] takes them at 1, before d, as
    // asked.
    landing.topicPosition = std::min(where.topicPosition, listOf(topic, ItemKind::Topic).incoming().size());
    landing.linkPosition = std::min(where.linkPosition, listOf(topic, ItemKind::Link).incoming().size());
    // Comparisons use the clamped positions, not the ones being decremented.
    const std::size_t asked[] = {landing.topicPosition, landing.linkPosition};
    for (const Found& item : found) {
        const bool isTopicItem = item.kind == ItemKind::Topic;
        if (item.membership->outValue() == &listOf(topic, item.kind) && item.position < asked[isTopicItem ? 0 : 1])
            --(isTopicItem ? landing.topicPosition : landing.linkPosition);
    }
    return landing;
}

// Attaches the removed items to topic at landing's positions, topics and links
// each in the order of the removal; returns where they are now.
ItemSelection BookmarkEdits::attachAll(StoreObject& topic, const Destination& landing, const Removal& removal)
{
    std::vector<StoreObject*> topics, links;
    for (const Removal::Group& group : removal.groups) {
        for (const Removal::Member& member : group.topics)
            topics.push_back(member.object);
        for (const Removal::Member& member : group.links)
            links.push_back(member.object);
    }
    attach(topic, ItemKind::Topic, landing.topicPosition, topics);
    attach(topic, ItemKind::Link, landing.linkPosition, links);
    // The destination was found by TopicAt, so it stands in the tree and PathOf yields a path.
    return {{*PathOf(topic), range(landing.topicPosition, topics.size()), range(landing.linkPosition, links.size())}};
}

std::optional<std::string> BookmarkEdits::SetText(const ItemPlace& place, TextField field, const std::string& text)
{
    StoreObject* item = ItemAt(place);
    // A topic has no URL, so that edit is refused.
    if (!item || (field == TextField::Url && place.kind == ItemKind::Topic))
        return std::nullopt;
    static_assert(schema::topic::title == schema::link::title);
    // The link's constants serve topics too, as the title index is shared.
    const std::size_t index = field == TextField::Title ? schema::link::title : schema::link::url;
    std::string old(textAt(*item, index));
    stringValueAt(*item, index).setText(text);
    return old;
}

TextChanges BookmarkEdits::SetTexts(std::span<const TextEdit> edits)
{
    TextChanges changes;
    for (const TextEdit& edit : edits) {
        std::optional<std::string> before = SetText(edit.place, edit.field, edit.text);
        // An unchanged text gives no entry, so undo never holds a no-op.
        if (!before || *before == edit.text)
            continue;
        changes.done.push_back(edit);
        changes.undo.push_back({edit.place, edit.field, std::move(*before)});
    }
    // Two edits of one text are taken back last one first.
    std::reverse(changes.undo.begin(), changes.undo.end());
    return changes;
}

// Every item named that stands in the tree, once, in the order named.
std::vector<BookmarkEdits::Found> BookmarkEdits::find(const ItemSelection& items) const
{
    std::vector<Found> found;
    // Relations are unique per place, so a place named twice yields one Found.
    std::unordered_set<const Relation*> seen;
    for (const TopicItems& group : items) {
        const TopicHandle topic = TopicAt(group.topic);
        if (!topic.object)
            continue;
        for (ItemKind kind : {ItemKind::Topic, ItemKind::Link}) {
            const auto& members = listOf(*topic.object, kind).incoming();
            for (std::size_t position : kind == ItemKind::Topic ? group.topics : group.links)
                if (position < members.size() && seen.insert(members[position]).second)
                    found.push_back({&group.topic, kind, position, members[position]});
        }
    }
    return found;
}

BookmarkEdits::TopicSet BookmarkEdits::topicsOf(const std::vector<Found>& found)
{
    TopicSet topics;
    for (const Found& item : found)
        if (item.kind == ItemKind::Topic)
            topics.insert(item.membership->getInObject());
    return topics;
}

void BookmarkEdits::dropNested(std::vector<Found>& found) const
{
    const TopicSet topics = topicsOf(found);
    // With no topic chosen, nothing can lie inside one.
    if (topics.empty())
        return;
    // Items of one topic stand together: their topic is looked at once.
    const StoreObject* lastTopic = nullptr;
    bool lastBelow = false;
    // An item is dropped when its container is a chosen topic or lies below one; a chosen topic
    // whose own container is not is kept.
    std::erase_if(found, [&](const Found& item) {
        const StoreObject* topic = item.membership->outValue()->owner();
        if (topic != lastTopic) {
            lastTopic = topic;
            lastBelow = liesBelowAny(topic, topics);
        }
        return lastBelow;
    });
}

// Whether topic is one of topics, or lies below one of them.
bool BookmarkEdits::liesBelowAny(const StoreObject* topic, const TopicSet& topics)
{
    // The climb ends at the root, whose membership is empty, or at the top of a detached branch.
    for (const StoreObject* at = topic; at;) {
        if (topics.contains(at))
            return true;
        const Relation* up = membershipOf(*at);
        at = up ? up->outValue()->owner() : nullptr;
    }
    return false;
}

Removal BookmarkEdits::removalOf(const std::vector<Found>& found)
{
    // The map orders groups by path, giving Removal its ascending groups.
    std::map<TopicPath, Removal::Group> groups;
    for (const Found& item : found) {
        Removal::Group& group = groups[*item.topic];
        (item.kind == ItemKind::Topic ? group.topics : group.links)
            .push_back({item.position, item.membership->getInObject()});
    }
    Removal removal;
    const auto byPosition = [](const Removal::Member& a, const Removal::Member& b) { return a.position < b.position; };
    for (auto& [path, group] : groups) {
        group.topic = path;
        // Sorting restores ascending positions, whatever order the caller named them in.
        std::sort(group.topics.begin(), group.topics.end(), byPosition);
        std::sort(group.links.begin(), group.links.end(), byPosition);
        removal.groups.push_back(std::move(group));
    }
    return removal;
}

void BookmarkEdits::detach(const std::vector<Found>& found)
{
    std::vector<Relation*> memberships;
    memberships.reserve(found.size());
    for (const Found& item : found)
        memberships.push_back(item.membership);
    m_collection.DetachMembers(memberships);
}

// Makes the clip's items, attaching each below depth 0 to its topic; returns the
// ones at depth 0, attached to nothing.
std::vector<StoreObject*> BookmarkEdits::build(const Clip& clip)
{
    std::vector<StoreObject*> tops;
    std::vector<StoreObject*> open; // open[d]: the last topic made at depth d
    for (const ClipItem& item : clip) {
        // A clip that skips a level puts the item into the deepest open topic.
        const std::size_t depth = std::min(item.depth, open.size());
        StoreObject* made = item.kind == ItemKind::Topic ? m_collection.NewTopic(item.title).object
                                                         : m_collection.NewLink(item.title, item.url).object;
        intValueAt(*made, item.kind == ItemKind::Topic ? schema::topic::addDate : schema::link::addDate)
            .setNumber(item.addDate);
        if (depth == 0)
            tops.push_back(made);
        else
            attach(*open[depth - 1], item.kind, Destination::end, std::span(&made, 1));
        if (item.kind == ItemKind::Topic) {
            // A topic at depth d closes every deeper open topic. Example: open [A, B], a topic C
            // at depth 1 gives [A, C].
            open.resize(depth);
            open.push_back(made);
        }
    }
    return tops;
}

// Attaches members to topic's list of kind, the first at position (at most the
// list's size, or Destination::end for a single member) and the others after it.
void BookmarkEdits::attach(StoreObject& topic, ItemKind kind, std::size_t position,
                           std::span<StoreObject* const> members)
{
    if (members.empty())
        return;
    std::vector<ObjectStore::Placement> placements;
    placements.reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i)
        placements.push_back({position == Destination::end ? position : position + i, &membershipValue(*members[i])});
    m_collection.AttachMembers(listOf(topic, kind), placements);
}
