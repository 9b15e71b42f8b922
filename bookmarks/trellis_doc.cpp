#include "trellis_doc.h"

#include "command_ids.h"

namespace {

void addAttributes(ObjectClass& cls, std::initializer_list<std::pair<const char*, int>> attributes)
{
    for (auto [name, kind] : attributes)
        cls.addAttribute(std::make_unique<AttributeDef>(name, kind));
}

ReferenceValue& referenceOf(const TopicHandle& topic, const char* attribute)
{
    return static_cast<ReferenceValue&>(*topic.object->getValue(attribute));
}

} // namespace

CTrellisDoc::CTrellisDoc(DocumentServices services)
    : m_services{services.ui ? services.ui : &m_silentUi, services.shell, services.urls ? services.urls : &m_noUrls}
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
    AddCommand(ID_IMPORT_FAVORITES, [this] { OnImportFavorites(); });
    AddCommand(ID_EXPORT_FAVORITES, [this] { OnExportFavorites(); });
}

CTrellisDoc::~CTrellisDoc()
{
    AbandonLinkCheck();
    // The store goes before the index it would report to.
    m_topicClass.setObserver(nullptr);
    m_linkClass.setObserver(nullptr);
    m_store.clear();
}

TopicHandle CTrellisDoc::NewTopic(const std::string& title)
{
    TopicHandle topic(m_store.newObject(m_topicClass));
    topic.setTitle(title);
    return topic;
}

TopicHandle CTrellisDoc::FindOrCreateSubtopic(TopicHandle& parent, const std::string& title)
{
    ReferenceValue& children = referenceOf(parent, "subtopic");
    const auto found = m_childIndex.find(children, ChildIndex::Match::Title, title);
    if (found.position != ChildIndex::npos) {
        parent.subtopicCursor = found.position + 1; // where a walk would have stopped
        return TopicHandle(children.incoming()[found.position]->getInObject());
    }
    parent.subtopicCursor = children.incoming().size();
    TopicHandle child = NewTopic(title);
    m_store.connect(referenceOf(child, "parent"), children);
    m_childIndex.appended(children, found.key);
    return child;
}

LinkHandle CTrellisDoc::FindOrCreateLink(TopicHandle& topic, const std::string& title, const std::string& url)
{
    ReferenceValue& links = referenceOf(topic, "link");
    const auto found = m_childIndex.find(links, ChildIndex::Match::TitleAndUrl, title, url);
    if (found.position != ChildIndex::npos) {
        topic.linkCursor = found.position + 1;
        return LinkHandle(links.incoming()[found.position]->getInObject());
    }
    topic.linkCursor = links.incoming().size();
    LinkHandle link(m_store.newObject(m_linkClass));
    link.object->setValue("title", StringValue("title", title));
    link.object->setValue("url", StringValue("url", url));
    m_store.connect(static_cast<ReferenceValue&>(*link.object->getValue("topic")), links);
    m_childIndex.appended(links, found.key);
    return link;
}

void CTrellisDoc::Serialize(Archive& archive)
{
    if (archive.IsStoring())
        writeBookmarkFile(archive);
    else
        readBookmarkFile(archive);
}

bool CTrellisDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}

void CTrellisDoc::valueChanged(StoreObject& object, const Value& value)
{
    if (value.name() == "title" || value.name() == "url")
        m_childIndex.childChanged(object);
}

void CTrellisDoc::objectDestroyed(StoreObject& object)
{
    m_childIndex.objectDestroyed(object);
}
