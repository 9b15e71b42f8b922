#pragma once
// The shell's small data types, as the Favorites import and export use them:
// item identifier lists, the allocator that frees them, and names of items.
// Ownership is by value and std::unique_ptr; nothing is reference-counted.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "hresult.h"

// The size of the shell's fixed text buffers.
constexpr std::size_t MAX_PATH = 260;

// An item identifier list: the bytes by which a folder knows one of its items,
// here the item's file name (or, for a location, a folder's whole path) with the
// NUL that c_str() puts behind it, and whether the item is a folder.
struct ITEMIDLIST {
    std::string abID;
    bool folder = false;
};

// Whoever receives an item identifier list owns it.
using LPITEMIDLIST = std::unique_ptr<ITEMIDLIST>;

// The shell's task allocator. Free ends an item identifier list before its owner goes.
class IMalloc {
public:
    void Free(LPITEMIDLIST& item) const { item.reset(); }
};

// The forms in which a name comes back.
constexpr unsigned STRRET_WSTR = 0;
constexpr unsigned STRRET_OFFSET = 1;
constexpr unsigned STRRET_CSTR = 2;

// An item's name in the form uType says: a wide string, an offset into the
// item's identifier list where a NUL-terminated name starts, or the name itself.
struct STRRET {
    unsigned uType = STRRET_CSTR;
    std::wstring pOleStr;
    unsigned uOffset = 0;
    std::array<char, MAX_PATH> cStr{};
};

// File names are bytes; the shell's wide strings hold one byte per character.
std::wstring AnsiToWide(std::string_view ansi);
// Back to bytes: a character that is no byte becomes '?'.
std::string WideToAnsi(std::wstring_view wide);
