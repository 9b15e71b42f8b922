/*
 * Reads and writes bookmark attributes in the store, by name for general callers and by schema
 * index for the handles. A handle walks a topic's subtopics or links with a cursor held in the
 * handle itself.
 */
#include "handles.h"

#include "bookmarks/schema.h"
#include "store/object_store.h"

std::string_view textViewOf(const StoreObject& object, const char* attribute)
{
    // The attribute is taken to hold a StringValue; a value without text reads as an empty view.
    return static_cast<const StringValue*>(object.getValue(attribute))->getText().value_or(std::string_view());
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
bool nextMember(const StoreObject& container, std::size_t attribute, std::size_t& cursor, StoreObject*& out)
{
    const auto members = referenceAt(container, attribute).incoming();
    // Once past the last member, it returns false and leaves out as it was.
    if (cursor >= members.size())
        return false;
    // Each incoming reference comes from a child, and that child's object is what is delivered.
    out = members[cursor]->getInObject();
    ++cursor;
    return true;
}

} // namespace

std::string TopicHandle::getTitle() const
{
    return std::string(title());
}

std::string_view TopicHandle::title() const
{
    return textAt(*object, schema::topic::title);
}

void TopicHandle::setTitle(std::string_view title)
{
    stringValueAt(*object, schema::topic::title).setText(title);
}

bool TopicHandle::firstSubtopic()
{
    // Always true, even for a topic with no children; nextSubtopic reports the emptiness.
    subtopicCursor = 0;
    return true;
}

bool TopicHandle::nextSubtopic(TopicHandle& out)
{
    // Only out.object is set, and out's own cursors stay as they were, so call firstSubtopic on
    // the child before iterating it.
    return nextMember(*object, schema::topic::subtopic, subtopicCursor, out.object);
}

bool TopicHandle::firstLink()
{
    linkCursor = 0;
    return true;
}

bool TopicHandle::nextLink(LinkHandle& out)
{
    return nextMember(*object, schema::topic::link, linkCursor, out.object);
}

std::string LinkHandle::getTitle() const
{
    return std::string(title());
}

std::string LinkHandle::getUrl() const
{
    return std::string(url());
}

std::string_view LinkHandle::title() const
{
    return textAt(*object, schema::link::title);
}

std::string_view LinkHandle::url() const
{
    return textAt(*object, schema::link::url);
}
