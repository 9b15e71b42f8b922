#pragma once
// Cheap copyable views of the bookmark tree. They own nothing: the objects
// belong to the document's store, and a handle is valid as long as its object.

#include <cstddef>
#include <string>
#include <string_view>

#include "store/store_object.h"

class LinkHandle;

class TopicHandle {
public:
    TopicHandle() = default;
    explicit TopicHandle(StoreObject* topic) : object(topic) {}

    // The "title" text; empty when it has none.
    std::string getTitle() const;
    // The same without a copy; valid until the title changes.
    std::string_view title() const;
    void setTitle(std::string_view title);

    // Child topics in the order they were attached. Iteration moves this handle's
    // cursor: call firstSubtopic, then nextSubtopic until it returns false.
    bool firstSubtopic();
    bool nextSubtopic(TopicHandle& out);
    // The links of this topic, likewise.
    bool firstLink();
    bool nextLink(LinkHandle& out);

    StoreObject* object = nullptr;
    std::size_t subtopicCursor = 0;
    std::size_t linkCursor = 0;
};

class LinkHandle {
public:
    LinkHandle() = default;
    explicit LinkHandle(StoreObject* link) : object(link) {}

    std::string getTitle() const;
    std::string getUrl() const;
    // The same without a copy; valid until they change.
    std::string_view title() const;
    std::string_view url() const;

    StoreObject* object = nullptr;
};

// The text of a string attribute, empty when absent.
std::string textOf(const StoreObject& object, const char* attribute);
// The same without a copy; valid until the attribute changes.
std::string_view textViewOf(const StoreObject& object, const char* attribute);
// The number of an integer attribute.
int numberOf(const StoreObject& object, const char* attribute);

// The same by the attribute's index in the object's class (bookmarks/schema.h).
inline StringValue& stringValueAt(const StoreObject& object, std::size_t index)
{
    return *static_cast<StringValue*>(object.valueAt(index));
}
inline IntValue& intValueAt(const StoreObject& object, std::size_t index)
{
    return *static_cast<IntValue*>(object.valueAt(index));
}
inline ReferenceValue& referenceAt(const StoreObject& object, std::size_t index)
{
    return *static_cast<ReferenceValue*>(object.valueAt(index));
}
inline std::string_view textAt(const StoreObject& object, std::size_t index)
{
    return stringValueAt(object, index).getText().value_or(std::string_view());
}
inline int numberAt(const StoreObject& object, std::size_t index)
{
    return intValueAt(object, index).getNumber();
}
