// A fill through FreshLists builds the tree that find-or-create alone builds,
// whatever the order of the fill and whatever the collection held before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookmarks/fresh_lists.h"
#include "tree_text.h"

namespace {

// One step of a fill: a topic or link given to the list that step `parent`
// made (-1: the root).
struct Step {
    int parent;
    const char* title;
    const char* url = nullptr; // a link's; null for a topic
};

std::string filledBySearch(const std::string& before, const std::vector<Step>& steps)
{
    BookmarkCollection doc;
    loadText(doc, before);
    std::vector<TopicHandle> made(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        TopicHandle parent = steps[i].parent < 0 ? doc.m_rootTopic : made[steps[i].parent];
        if (steps[i].url)
            doc.FindOrCreateLink(parent, steps[i].title, steps[i].url);
        else
            made[i] = doc.FindOrCreateSubtopic(parent, steps[i].title);
    }
    return treeText(doc);
}

std::string filledFresh(const std::string& before, const std::vector<Step>& steps)
{
    BookmarkCollection doc;
    loadText(doc, before);
    FreshLists fill(doc);
    FreshLists::List root = fill.root();
    std::vector<FreshLists::List> made(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        FreshLists::List& parent = steps[i].parent < 0 ? root : made[steps[i].parent];
        if (steps[i].url)
            fill.link(parent, steps[i].title, steps[i].url);
        else
            made[i] = fill.subtopic(parent, steps[i].title);
    }
    return treeText(doc);
}

const std::string existing = "<DL><p>\n"
                             "<DT><H3>A</H3>\n<DL><p>\n<DT><A HREF=\"u:x\">x</A>\n</DL><p>\n"
                             "<DT><A HREF=\"u:r\">r</A>\n"
                             "</DL><p>\n";

TEST(FreshLists, FillsAsFindOrCreateWould)
{
    const struct {
        const char* name;
        std::string before;
        std::vector<Step> steps;
    } cases[] = {
        {"repeats in a new topic",
         "",
         {{-1, "T"}, {0, "a", "u:a"}, {0, "a", "u:a"}, {0, "a", "u:b"}, {0, "S"}, {0, "S"}, {-1, "T"}}},
        {"children already there",
         existing,
         {{-1, "A"}, {0, "x", "u:x"}, {0, "y", "u:y"}, {-1, "r", "u:r"}, {-1, "A"}, {4, "x", "u:x"}}},
        {"back to a topic after a sibling took its level's keys",
         "",
         {{-1, "P"}, {-1, "Q"}, {0, "p", "u:p"}, {1, "q", "u:q"}, {0, "p", "u:p"}, {1, "q", "u:q"}, {0, "p2", "u:p"}}},
        {"same title in two places",
         "",
         {{-1, "T"}, {0, "T"}, {1, "T"}, {2, "l", "u:l"}, {0, "T"}, {4, "l", "u:l"}, {1, "l", "u:l"}}},
        {"empty texts",
         "",
         {{-1, ""}, {0, "", ""}, {0, "", ""}, {-1, ""}, {3, "", ""}}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(filledFresh(row.before, row.steps), filledBySearch(row.before, row.steps)) << row.name;
}

// Below the levels that keep keys every list is searched; the tree is the same.
TEST(FreshLists, NestsDeeperThanTheKeyedLevels)
{
    std::vector<Step> steps{{-1, "t"}};
    for (int i = 0; i < 100; ++i) {
        const int topic = static_cast<int>(steps.size()) - 1;
        steps.push_back({topic, "l", "u:l"});
        steps.push_back({topic, "l", "u:l"});
        steps.push_back({topic, "t"});
    }
    steps.push_back({static_cast<int>(steps.size()) - 1, "end", "u:end"});
    EXPECT_EQ(filledFresh("", steps), filledBySearch("", steps));
}

} // namespace
