/*
 * Keeps browser titles and URLs in fixed blocks, counts links, and turns browser timestamps into
 * the collection's seconds since 1970, with 0 for anything out of range.
 */
#include "browser_bookmarks.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Dates before 1970 are as unknown as dates past 2038.
std::int32_t dateOf(std::int64_t seconds)
{
    // A value below zero or above INT32_MAX, such as -5 or 2147483648, gives 0, the collection's
    // "unknown".
    return seconds < 0 || seconds > std::numeric_limits<std::int32_t>::max() ? 0 : static_cast<std::int32_t>(seconds);
}

} // namespace

std::string_view TextBlocks::keep(std::string_view text)
{
    // Large enough that blocks are few, small enough to cost nothing for a few titles.
    constexpr std::size_t blockSize = 64 * 1024;
    // An empty text returns an empty view and makes no block.
    if (text.empty())
        return {};
    // A text that does not fit in what is left starts a new block of at least 64 KiB, or the
    // text's size if larger, so earlier views never move; the room left in the old block is given
    // up.
    if (m_blocks.empty() || text.size() > m_room) {
        m_blockSize = std::max(text.size(), blockSize);
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(m_blockSize));
        m_room = m_blockSize;
    }
    // The used part of the last block is m_blockSize - m_room: in a 65536-byte block with 100
    // bytes left, the text goes at offset 65436.
    char* kept = m_blocks.back().get() + (m_blockSize - m_room);
    std::memcpy(kept, text.data(), text.size());
    m_room -= text.size();
    return {kept, text.size()};
}

std::size_t BrowserBookmarks::linkCount() const
{
    return static_cast<std::size_t>(
        std::count_if(items.begin(), items.end(), [](const BrowserItem& item) { return item.kind == BrowserItem::Kind::Link; }));
}

std::string tooDeepReason()
{
    return "folders nested deeper than " + std::to_string(MAX_FOLDER_DEPTH) + " levels";
}

std::int32_t secondsFromUnixMicroseconds(std::int64_t microseconds)
{
    return dateOf(microseconds / 1'000'000);
}

std::int32_t secondsFromWindowsMicroseconds(std::int64_t microseconds)
{
    // From 1601-01-01 to 1970-01-01.
    constexpr std::int64_t epochDifference = 11'644'473'600;
    // For example, 13000000000000000 microseconds is 13000000000 seconds, minus 11644473600, which
    // gives 1355526400.
    return dateOf(microseconds / 1'000'000 - epochDifference);
}
