#pragma once
// Bookmarks as a browser keeps them, read out of its profile into plain values
// before anything of the collection is touched: a list of folders and links in
// which every item comes after the folder it is in and siblings keep the
// browser's order. Titles and URLs are the browser's bytes, unchanged, kept
// together with the list rather than one allocation each.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_error.h"

struct BrowserItem {
    enum class Kind { Folder, Link };
    // The parent of an item at the top, such as a browser's toolbar folder.
    static constexpr std::size_t top = SIZE_MAX;

    Kind kind = Kind::Folder;
    // Bytes kept by the bookmarks the item is in, or that live as long.
    std::string_view title;
    std::string_view url; // links only
    std::int32_t added = 0; // seconds since 1970; 0 when unknown
    std::size_t parent = top; // index of the folder it is in
};

// Copies of texts that stay where they are until this object goes, also when
// it is moved: they are written into blocks that never grow.
class TextBlocks {
public:
    std::string_view keep(std::string_view text);

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_blockSize = 0; // of the last block
    std::size_t m_room = 0;      // left at its end
};

// Moved, never copied: the items view the texts.
struct BrowserBookmarks {
    std::vector<BrowserItem> items;
    TextBlocks texts;

    std::size_t linkCount() const;
};

// What reading one profile's bookmark file gives: its bookmarks, or why not
// (then the bookmarks are empty; nothing of a bad file is half read).
struct BrowserRead {
    BrowserBookmarks bookmarks;
    std::optional<FileError> error;
};

// Folders nest at most this deep. Browsers never come near it, and each level
// indents every line below it in the saved bookmark file.
constexpr std::size_t MAX_FOLDER_DEPTH = 1000;
// The reason given for a file that nests deeper.
std::string tooDeepReason();

// Dates as the collection keeps them: seconds since 1970, 0 when unknown or
// beyond what an "addDate" holds.
std::int32_t secondsFromUnixMicroseconds(std::int64_t microseconds);
// Chromium counts microseconds since 1601.
std::int32_t secondsFromWindowsMicroseconds(std::int64_t microseconds);
