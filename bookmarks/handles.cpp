#include "handles.h"

#include "store/object_store.h"

std::string_view textViewOf(const StoreObject& object, const char* attribute)
{
    const std::string* text = static_cast<const StringValue*>(object.getValue(attribute))->getText();
    return text ? std::string_view(*text) : std::string_view();
}

std::string textOf(const StoreObject& object, const char* attribute)
{
    return std::string(textViewOf(object, attribute));
}

int numberOf(const StoreObject& object, const char* attribute)
{
    return static_cast<const IntValue*>(object.getValue(attribute))->getNumber();
}

namespace {

// Delivers the member at cursor of the container value's incoming list.
bool nextMember(const StoreObject& container, const char* attribute, std::size_t& cursor,
                StoreObject*& out)
{
    const auto* list = static_cast<const ReferenceValue*>(container.getValue(attribute));
    if (cursor >= list->incoming().size())
        return false;
    out = list->incoming()[cursor]->getInObject();
    ++cursor;
    return true;
}

} // namespace

std::string TopicHandle::getTitle() const
{
    return textOf(*object, "title");
}

void TopicHandle::setTitle(const std::string& title)
{
    object->setValue("title", StringValue("title", title));
}

bool TopicHandle::firstSubtopic()
{
    subtopicCursor = 0;
    return true;
}

bool TopicHandle::nextSubtopic(TopicHandle& out)
{
    return nextMember(*object, "subtopic", subtopicCursor, out.object);
}

bool TopicHandle::firstLink()
{
    linkCursor = 0;
    return true;
}

bool TopicHandle::nextLink(LinkHandle& out)
{
    return nextMember(*object, "link", linkCursor, out.object);
}

std::string LinkHandle::getTitle() const
{
    return textOf(*object, "title");
}

std::string LinkHandle::getUrl() const
{
    return textOf(*object, "url");
}
