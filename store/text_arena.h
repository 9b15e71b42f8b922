#pragma once
// Where the texts of a store's objects live: copied into large chunks one after
// the other and given back all at once with the store. A text that is replaced
// keeps its bytes until then, which costs little: texts are written once when
// a file is read and seldom after.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

class TextArena {
public:
    TextArena() = default;
    TextArena(const TextArena&) = delete;
    TextArena& operator=(const TextArena&) = delete;

    // A copy of text that lives as long as the arena. Inline for the common
    // case, a text that fits in what is left of the current chunk.
    const char* copy(std::string_view text)
    {
        if (text.empty() || text.size() > m_left)
            return copyElsewhere(text);
        char* copied = m_next;
        std::memcpy(copied, text.data(), text.size());
        m_next += text.size();
        m_left -= text.size();
        return copied;
    }
    // Gives back every text at once.
    void clear();

private:
    static constexpr std::size_t chunkSize = 64 * 1024;

    const char* copyElsewhere(std::string_view text);

    std::vector<std::unique_ptr<char[]>> m_chunks;
    char* m_next = nullptr;
    std::size_t m_left = 0;
};
