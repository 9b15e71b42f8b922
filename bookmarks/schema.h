#pragma once
// The bookmark schema's attributes by index, in the order the collection
// defines them: a value found by index costs no search by name.

#include <cstddef>

namespace schema {

// Class "topic".
namespace topic {
enum : std::size_t { title, addDate, flags, parent, subtopic, link };
}

// Class "link".
namespace link {
enum : std::size_t { title, url, flags, addDate, topic };
}

} // namespace schema
