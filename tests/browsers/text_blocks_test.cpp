#include <gtest/gtest.h>

#include "browsers/browser_bookmarks.h"

namespace {

// Views stay valid while many more texts are kept, across blocks, a text larger
// than any block, and a move of the whole.
TEST(TextBlocks, KeptTextsStayWhereTheyAre)
{
    TextBlocks blocks;
    std::vector<std::string> texts;
    std::vector<std::string_view> kept;
    for (int i = 0; i < 20'000; ++i) {
        texts.push_back(i == 5'000 ? std::string(200'000, 'x') : "text " + std::to_string(i) + std::string(i % 50, '.'));
        kept.push_back(blocks.keep(texts.back()));
    }
    kept.push_back(blocks.keep(""));
    texts.emplace_back();
    const TextBlocks moved = std::move(blocks);
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(kept[i], texts[i]) << i;
}

} // namespace
