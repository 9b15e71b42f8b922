#pragma once
// A bookmark file read from bytes in memory and saved again, for the fuzz
// targets and for the tests that keep what they found.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "bookmarks/bookmark_reader.h"
#include "bookmarks/bookmark_writer.h"

// Bytes in memory handed out at most chunk bytes a time, so lines also cross
// the ends of what one read brings.
class MemorySource final : public ByteSource {
public:
    MemorySource(std::string_view bytes, std::size_t chunk) : m_bytes(bytes), m_chunk(chunk) {}
    std::ptrdiff_t read(char* buffer, std::size_t size) override
    {
        const std::size_t count = std::min({size, m_chunk, m_bytes.size()});
        std::memcpy(buffer, m_bytes.data(), count);
        m_bytes.remove_prefix(count);
        return static_cast<std::ptrdiff_t>(count);
    }
    int error() const override { return 0; }

private:
    std::string_view m_bytes;
    std::size_t m_chunk;
};

inline void load(BookmarkCollection& collection, std::string_view bytes, std::size_t chunk = SIZE_MAX)
{
    MemorySource source(bytes, chunk);
    Archive archive(source);
    BookmarkReader(collection).readBookmarkFile(archive);
}

inline std::string save(BookmarkCollection& collection)
{
    std::ostringstream out;
    Archive archive(out);
    BookmarkWriter(collection).writeBookmarkFile(archive);
    return std::move(out).str();
}

// Loads bytes into a fresh collection and saves it.
inline std::string resave(std::string_view bytes, std::size_t chunk = SIZE_MAX)
{
    BookmarkCollection collection;
    load(collection, bytes, chunk);
    return save(collection);
}

// The saves of a round trip: input loaded and saved (also read in pieces of a
// few bytes), that save loaded and saved, and that one again. The format has no
// escaping, so a title or URL holding the reader's own markers may read back
// differently once: first and second may differ, but never second and third,
// and never the first save and the one read in pieces.
struct RoundTrip {
    std::string first;
    std::string firstInPieces;
    std::string second;
    std::string third;
};

inline RoundTrip roundTrip(std::string_view input)
{
    RoundTrip trip;
    trip.first = resave(input);
    trip.firstInPieces = resave(input, 1 + input.size() % 13);
    trip.second = resave(trip.first);
    trip.third = resave(trip.second);
    return trip;
}
