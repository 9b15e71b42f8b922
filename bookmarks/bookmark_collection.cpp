/*
 * Builds the topic and link classes, makes the root topic, and keeps a ChildIndex in step with the
 * store so that find-or-create can look up a child by title, or a link by title and URL. On a
 * miss, find-or-create appends through AppendSubtopic or AppendLink and passes back the key from
 * the failed search. Detaching and attaching members, title and URL changes reported through the
 * observer, and destroyed objects all tell the index which list or member changed.
 */
#include "bookmark_collection.h"

#include "bookmarks/schema.h"

namespace {

void addAttributes(ObjectClass& cls, std::initializer_list<std::pair<const char*, int>> attributes)
{
    for (auto [name, kind] : attributes)
        cls.addAttribute(std::make_unique<AttributeDef>(name, kind));
}

} // namespace

BookmarkCollection::BookmarkCollection()
{
    // The order of each list fixes the positions the schema's constants name; valueChanged finds a
    // value by where it stands, and title is first in both classes.
    addAttributes(m_topicClass, {{"title", Value::String},
                                 {"addDate", Value::Integer},
                                 {"flags", Value::Integer},
                                 {"parent", Value::Reference},
                                 {"subtopic", Value::Reference},
                                 {"link", Value::Reference}});
    addAttributes(m_linkClass, {{"title", Value::String},
                                {"url", Value::String},
                                {"flags", Value::Integer},
                                {"addDate", Value::Integer},
                                {"topic", Value::Reference}});
    // The observers are set before the root is made, so the root's own title change is reported
    // like any other.
    m_topicClass.setObserver(this);
    m_linkClass.setObserver(this);
    // NewTopic counts the root, so topicCount starts at 1.
    m_rootTopic = NewTopic("Bookmarks");
}

BookmarkCollection::~BookmarkCollection()
{
    // The store goes before the index it would report to.
    m_topicClass.setObserver(nullptr);
    m_linkClass.setObserver(nullptr);
    m_store.clear();
}

TopicHandle BookmarkCollection::NewTopic(std::string_view title)
{
    TopicHandle topic(m_store.newObject(m_topicClass));
    topic.setTitle(title);
    ++m_topicCount;
    return topic;
}

TopicHandle BookmarkCollection::FindOrCreateSubtopic(TopicHandle& parent, std::string_view title)
{
    // The index is asked first; on a hit its position indexes the list's incoming relations, whose
    // in-object is the child.
    ReferenceValue& children = referenceAt(*parent.object, schema::topic::subtopic);
    const auto found = m_childIndex.find(children, ChildIndex::Match::Title, title);
    if (found.position != ChildIndex::npos) {
        parent.subtopicCursor = found.position + 1; // where a walk would have stopped
        return TopicHandle(children.incoming()[found.position]->getInObject());
    }
    // On a miss the child is appended, and the key from the failed search is handed back to the
    // index with the list.
    TopicHandle child = AppendSubtopic(parent, title);
    m_childIndex.appended(children, found.key);
    return child;
}

LinkHandle BookmarkCollection::FindOrCreateLink(TopicHandle& topic, std::string_view title, std::string_view url)
{
    ReferenceValue& links = referenceAt(*topic.object, schema::topic::link);
    const auto found = m_childIndex.find(links, ChildIndex::Match::TitleAndUrl, title, url);
    if (found.position != ChildIndex::npos) {
        topic.linkCursor = found.position + 1;
        return LinkHandle(links.incoming()[found.position]->getInObject());
    }
    LinkHandle link = AppendLink(topic, title, url);
    m_childIndex.appended(links, found.key);
    return link;
}

// The index is not told: it catches up with children it has not seen on its
// next search of the list.
TopicHandle BookmarkCollection::AppendSubtopic(TopicHandle& parent, std::string_view title)
{
    ReferenceValue& children = referenceAt(*parent.object, schema::topic::subtopic);
    // The size read before the connect is the position the new child takes at the end.
    parent.subtopicCursor = children.incoming().size();
    TopicHandle child = NewTopic(title);
    m_store.connect(referenceAt(*child.object, schema::topic::parent), children);
    return child;
}

LinkHandle BookmarkCollection::AppendLink(TopicHandle& topic, std::string_view title, std::string_view url)
{
    ReferenceValue& links = referenceAt(*topic.object, schema::topic::link);
    topic.linkCursor = links.incoming().size();
    LinkHandle link = NewLink(title, url);
    m_store.connect(referenceAt(*link.object, schema::link::topic), links);
    return link;
}

LinkHandle BookmarkCollection::NewLink(std::string_view title, std::string_view url)
{
    LinkHandle link(m_store.newObject(m_linkClass));
    stringValueAt(*link.object, schema::link::title).setText(title);
    stringValueAt(*link.object, schema::link::url).setText(url);
    ++m_linkCount;
    return link;
}

void BookmarkCollection::DetachMembers(std::span<Relation* const> memberships)
{
    // The index hears once per run of memberships sharing a container, before the disconnect,
    // while each relation still names its container; a container that comes back after another one
    // is told again.
    const ReferenceValue* last = nullptr;
    for (const Relation* membership : memberships)
        if (const ReferenceValue* container = membership->outValue(); container != last) {
            m_childIndex.containerChanged(*container);
            last = container;
        }
    m_store.disconnect(memberships);
}

void BookmarkCollection::AttachMembers(ReferenceValue& container, std::span<const ObjectStore::Placement> placements)
{
    m_childIndex.containerChanged(container);
    m_store.connect(container, placements);
}

// Only a title or a URL decides what find-or-create finds. A value is told apart
// by where it stands, which costs less than its name.
void BookmarkCollection::valueChanged(StoreObject& object, const Value& value)
{
    // Any object not of the link class is taken as a topic. Only a title, or a link's URL, passes;
    // a change to addDate or flags returns here untouched.
    const bool link = object.getClass() == &m_linkClass;
    if (&value != object.valueAt(schema::link::title) && !(link && &value == object.valueAt(schema::link::url)))
        return;
    // The value passed is the one that joins the item to its list, so the index learns which
    // list's lookup changed.
    m_childIndex.memberChanged(referenceAt(object, link ? schema::link::topic : schema::topic::parent));
}

void BookmarkCollection::objectDestroyed(StoreObject& object)
{
    m_childIndex.objectDestroyed(object);
}
