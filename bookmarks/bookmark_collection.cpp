#include "bookmark_collection.h"

namespace {

void addAttributes(ObjectClass& cls, std::initializer_list<std::pair<const char*, int>> attributes)
{
    for (auto [name, kind] : attributes)
        cls.addAttribute(std::make_unique<AttributeDef>(name, kind));
}

ReferenceValue& referenceOf(const StoreObject& object, const char* attribute)
{
    return static_cast<ReferenceValue&>(*object.getValue(attribute));
}

} // namespace

BookmarkCollection::BookmarkCollection()
{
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
    m_topicClass.setObserver(this);
    m_linkClass.setObserver(this);
    m_rootTopic = NewTopic("Bookmarks");
}

BookmarkCollection::~BookmarkCollection()
{
    // The store goes before the index it would report to.
    m_topicClass.setObserver(nullptr);
    m_linkClass.setObserver(nullptr);
    m_store.clear();
}

TopicHandle BookmarkCollection::NewTopic(const std::string& title)
{
    TopicHandle topic(m_store.newObject(m_topicClass));
    topic.setTitle(title);
    ++m_topicCount;
    return topic;
}

TopicHandle BookmarkCollection::FindOrCreateSubtopic(TopicHandle& parent, const std::string& title)
{
    ReferenceValue& children = referenceOf(*parent.object, "subtopic");
    const auto found = m_childIndex.find(children, ChildIndex::Match::Title, title);
    if (found.position != ChildIndex::npos) {
        parent.subtopicCursor = found.position + 1; // where a walk would have stopped
        return TopicHandle(children.incoming()[found.position]->getInObject());
    }
    parent.subtopicCursor = children.incoming().size();
    TopicHandle child = NewTopic(title);
    m_store.connect(referenceOf(*child.object, "parent"), children);
    m_childIndex.appended(children, found.key);
    return child;
}

LinkHandle BookmarkCollection::FindOrCreateLink(TopicHandle& topic, const std::string& title, const std::string& url)
{
    ReferenceValue& links = referenceOf(*topic.object, "link");
    const auto found = m_childIndex.find(links, ChildIndex::Match::TitleAndUrl, title, url);
    if (found.position != ChildIndex::npos) {
        topic.linkCursor = found.position + 1;
        return LinkHandle(links.incoming()[found.position]->getInObject());
    }
    topic.linkCursor = links.incoming().size();
    LinkHandle link = NewLink(title, url);
    m_store.connect(referenceOf(*link.object, "topic"), links);
    m_childIndex.appended(links, found.key);
    return link;
}

LinkHandle BookmarkCollection::NewLink(const std::string& title, const std::string& url)
{
    LinkHandle link(m_store.newObject(m_linkClass));
    link.object->setValue("title", StringValue("title", title));
    link.object->setValue("url", StringValue("url", url));
    ++m_linkCount;
    return link;
}

void BookmarkCollection::DetachMembers(std::span<Relation* const> memberships)
{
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

void BookmarkCollection::valueChanged(StoreObject& object, const Value& value)
{
    if (value.name() == "title" || value.name() == "url")
        m_childIndex.childChanged(object);
}

void BookmarkCollection::objectDestroyed(StoreObject& object)
{
    m_childIndex.objectDestroyed(object);
}
