#include "text_arena.h"

#include <cstring>

// An empty text, or one that does not fit in the current chunk.
const char* TextArena::copyElsewhere(std::string_view text)
{
    if (text.empty())
        return "";
    // A text larger than a quarter chunk gets a chunk of its own, so the space
    // left in the current one is not thrown away.
    if (text.size() > chunkSize / 4) {
        m_chunks.emplace_back(new char[text.size()]);
        std::memcpy(m_chunks.back().get(), text.data(), text.size());
        return m_chunks.back().get();
    }
    m_chunks.emplace_back(new char[chunkSize]);
    m_next = m_chunks.back().get();
    m_left = chunkSize;
    return copy(text);
}

void TextArena::clear()
{
    m_chunks.clear();
    m_next = nullptr;
    m_left = 0;
}
