#pragma once
// The bookmark schema's attributes by index, in the order the collection
// defines them: a value found by index costs no search by name.

#include <cstddef>

namespace schema {

// Class "topic".
namespace topic {
constexpr std::size_t title = 0, addDate = 1, flags = 2, parent = 3, subtopic = 4, link = 5;
}

// Class "link".
namespace link {
constexpr std::size_t title = 0, url = 1, flags = 2, addDate = 3, topic = 4;
}

} // namespace schema
