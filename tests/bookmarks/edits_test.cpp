// Edits of the tree: insert, remove and restore, move, new texts; the places
// they return; the find-or-create index and the dump after them.

#include <gtest/gtest.h>

#include "bookmarks/bookmark_edits.h"
#include "bookmarks/clip_html.h"
#include "bookmarks/topic_dump.h"
#include "tree_text.h"

namespace {

// Builds one folder entry as the file form has it: an H3 line dated 1 followed by a DL list
// holding body. This is why every topic of sample shows @1 in treeText.
std::string topic(const std::string& title, const std::string& body = {})
{
    return "<DT><H3 ADD_DATE=\"1\">" + title + "</H3>\n<DL><p>\n" + body + "</DL><p>\n";
}

// Builds one bookmark line whose URL is "u:" plus its title and whose date is 2. These give the
// <u:title> and @2 seen in sampleTree.
std::string link(const std::string& title)
{
    return "<DT><A HREF=\"u:" + title + "\" ADD_DATE=\"2\">" + title + "</A>\n";
}

// A   (a1 a2 a3)
//   A1 (x)
//   A2
// B   (b1)
// r1 r2 at the root
const std::string sample = "<DL><p>\n" +
                           topic("A", topic("A1", link("x")) + topic("A2") + link("a1") + link("a2") + link("a3")) +
                           topic("B", link("b1")) + link("r1") + link("r2") + "</DL><p>\n";

// treeText of sample. Each level adds two spaces of indent; a topic shows its title and @date, and
// a link shows its title, <url> and @date. Within a topic, subtopics come before links. Rows whose
// edit must change nothing expect exactly this text back.
const std::string sampleTree = "A @1\n"
                               "  A1 @1\n"
                               "    x <u:x> @2\n"
                               "  A2 @1\n"
                               "  a1 <u:a1> @2\n"
                               "  a2 <u:a2> @2\n"
                               "  a3 <u:a3> @2\n"
                               "B @1\n"
                               "  b1 <u:b1> @2\n"
                               "r1 <u:r1> @2\n"
                               "r2 <u:r2> @2\n";

// Tests on this fixture share doc, loaded with sample, and edits bound to it. The table tests
// below build a fresh collection per row instead, so one row's edit cannot leak into the next.
struct Edits : testing::Test {
    Edits() { loadText(doc, sample); }

    BookmarkCollection doc;
    BookmarkEdits edits{doc};
};

// A ClipItem is kind, depth, title, url and date. Depth 0 is an item placed at the destination
// itself. Dates 7 and 8 tell inserted items apart from the sample's 1 and 2 in treeText.
ClipItem clipTopic(const std::string& title, std::size_t depth = 0)
{
    return {ItemKind::Topic, depth, title, "", 7};
}

// A clipped link's url is "n:" plus its title, so inserted links show as <n:title>.
ClipItem clipLink(const std::string& title, std::size_t depth = 0)
{
    return {ItemKind::Link, depth, title, "n:" + title, 8};
}

TEST_F(Edits, InsertMakesTheClipAtTheDestinationAndNamesWhatItMade)
{
    struct Row {
        const char* name;
        Destination where;
        Clip clip;
        ItemSelection made;
        std::string tree; // of topic B, or of the root when B is not the destination
    };
    // A Destination is a topic path, a subtopic position and a link position; Destination::end or
    // a position past the list's size appends. A clip's topics go to the subtopic list and its
    // links to the link list, each in clip order. made names only the clip's top-level items,
    // never what is nested under an inserted topic.
    const Row rows[] = {
        {"a link last", {{1}}, {clipLink("n")}, {{{1}, {}, {1}}}, "b1 <u:b1> @2\nn <n:n> @8\n"},
        {"a link first", {{1}, Destination::end, 0}, {clipLink("n")}, {{{1}, {}, {0}}}, "n <n:n> @8\nb1 <u:b1> @2\n"},
        {"a topic with a sub-tree",
         {{1}},
         {clipTopic("N"), clipTopic("M", 1), clipLink("m", 2), clipLink("n", 1)},
         {{{1}, {0}, {}}},
         "N @7\n  M @7\n    m <n:m> @8\n  n <n:n> @8\nb1 <u:b1> @2\n"},
        {"topics and links, positions past the end",
         {{1}, 9, 9},
         {clipLink("l"), clipTopic("T"), clipLink("k")},
         {{{1}, {0}, {1, 2}}},
         "T @7\nb1 <u:b1> @2\nl <n:l> @8\nk <n:k> @8\n"},
        {"a skipped level joins the deepest open topic",
         {{1}},
         {clipTopic("N"), clipLink("deep", 5)},
         {{{1}, {0}, {}}},
         "N @7\n  deep <n:deep> @8\nb1 <u:b1> @2\n"},
        {"no such topic", {{7}}, {clipLink("n")}, {}, sampleTree},
        {"an empty clip", {{1}}, {}, {}, sampleTree},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BookmarkCollection fresh;
        loadText(fresh, sample);
        BookmarkEdits edit(fresh);
        EXPECT_EQ(edit.Insert(row.where, row.clip), row.made);
        // An empty result means the topic was missing or the clip empty. The whole tree must then
        // be untouched, not just B.
        if (row.made.empty()) {
            EXPECT_EQ(treeText(fresh), row.tree);
            continue;
        }
        // To see B alone, its contents are taken as a clip and inserted at the root of an empty
        // collection. That collection's treeText is then B's sub-tree without B's own line or
        // indent.
        BookmarkCollection b;
        Clip contents = BookmarkEdits::ContentsOf(edit.TopicAt({1}));
        BookmarkEdits(b).Insert({}, contents);
        EXPECT_EQ(treeText(b), row.tree);
    }
}

TEST_F(Edits, RemoveTakesItemsOutEverywhereAndRestorePutsTheSameObjectsBack)
{
    const std::string saved = savedText(doc);
    // a1 holds the topic at subtopic index 0 of A, kept to check that Restore puts back this very
    // object.
    StoreObject* a1 = edits.ItemAt({{0}, ItemKind::Topic, 0});
    // A1 by itself, two links of A, B with its link named again inside it, r2.
    const ItemSelection items = {{{}, {1}, {1}}, {{0}, {0}, {0, 2}}, {{1}, {}, {0}}};
    const Removal removal = edits.Remove(items);
    EXPECT_EQ(treeText(doc), "A @1\n  A2 @1\n  a2 <u:a2> @2\nr1 <u:r1> @2\n");
    // Removal reaches the saved form as well as the tree view.
    EXPECT_EQ(savedText(doc).find("b1"), std::string::npos);
    EXPECT_EQ(removal.places(), (ItemSelection{{{}, {1}, {1}}, {{0}, {0}, {0, 2}}})); // b1 went with B
    // A removed object has no path, and a selection of it names nothing. The pointer must stay
    // usable, since Restore gives the same object back.
    EXPECT_FALSE(edits.PathOf(*a1));
    EXPECT_TRUE(edits.SelectionOf(std::span(&a1, 1)).empty());

    // Restore returns the places it filled, equal to those Remove reported, and the saved text
    // matches the one taken before removal.
    EXPECT_EQ(edits.Restore(removal), removal.places());
    EXPECT_EQ(savedText(doc), saved);
    EXPECT_EQ(edits.ItemAt({{0}, ItemKind::Topic, 0}), a1);
    EXPECT_EQ(edits.PathOf(*a1), (TopicPath{0, 0}));
}

TEST_F(Edits, MoveTakesItemsToTheirNewPlaceAndTheResultUndoesIt)
{
    struct Row {
        const char* name;
        ItemSelection items;
        Destination where;
        MoveResult::Outcome outcome;
        ItemSelection to;
        std::string tree;
    };
    using enum MoveResult::Outcome;
    // Destination paths are read in the tree before the move, and the returned places in the tree
    // after it. In the third row B is {1} before and {0} after, since A left the root ahead of it.
    // Link positions count in the list before the move, so position 3 among A's three links puts
    // a1 and a2 after a3. Failed outcomes leave the tree unchanged and to empty.
    const Row rows[] = {
        {"links down within their topic",
         {{{0}, {}, {0, 1}}},
         {{0}, Destination::end, 3},
         Moved,
         {{{0}, {}, {1, 2}}},
         "A @1\n  A1 @1\n    x <u:x> @2\n  A2 @1\n  a3 <u:a3> @2\n  a1 <u:a1> @2\n  a2 <u:a2> @2\n"
         "B @1\n  b1 <u:b1> @2\nr1 <u:r1> @2\nr2 <u:r2> @2\n"},
        {"a link up within its topic",
         {{{0}, {}, {2}}},
         {{0}, Destination::end, 0},
         Moved,
         {{{0}, {}, {0}}},
         "A @1\n  A1 @1\n    x <u:x> @2\n  A2 @1\n  a3 <u:a3> @2\n  a1 <u:a1> @2\n  a2 <u:a2> @2\n"
         "B @1\n  b1 <u:b1> @2\nr1 <u:r1> @2\nr2 <u:r2> @2\n"},
        {"a topic past its parent's sibling, which moves up",
         {{{}, {0}, {}}},
         {{1}, 0},
         Moved,
         {{{0}, {0}, {}}},
         "B @1\n  A @1\n    A1 @1\n      x <u:x> @2\n    A2 @1\n    a1 <u:a1> @2\n    a2 <u:a2> @2\n    a3 <u:a3> @2\n"
         "  b1 <u:b1> @2\nr1 <u:r1> @2\nr2 <u:r2> @2\n"},
        {"links of two topics into a third, in the order of their topics' paths",
         {{{}, {}, {1}}, {{0}, {}, {0}}},
         {{0, 1}},
         Moved,
         {{{0, 1}, {}, {0, 1}}},
         "A @1\n  A1 @1\n    x <u:x> @2\n  A2 @1\n    r2 <u:r2> @2\n    a1 <u:a1> @2\n  a2 <u:a2> @2\n  a3 <u:a3> @2\n"
         "B @1\n  b1 <u:b1> @2\nr1 <u:r1> @2\n"},
        {"a topic into itself", {{{}, {0}, {}}}, {{0}}, IntoItself, {}, sampleTree},
        {"a topic below itself", {{{}, {0}, {}}}, {{0, 0}}, IntoItself, {}, sampleTree},
        {"to no topic", {{{}, {0}, {}}}, {{5}}, NoSuchTopic, {}, sampleTree},
        {"nothing", {{{}, {9}, {}}}, {{1}}, NothingToMove, {}, sampleTree},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BookmarkCollection fresh;
        loadText(fresh, sample);
        const std::string saved = savedText(fresh);
        BookmarkEdits edit(fresh);
        const MoveResult result = edit.Move(row.items, row.where);
        EXPECT_EQ(result.outcome, row.outcome);
        EXPECT_EQ(result.to, row.to);
        EXPECT_EQ(treeText(fresh), row.tree);
        // Only a completed move is undone. Removing the items at their new places first, then
        // restoring result.from, must give back the exact saved text.
        if (result.outcome != Moved)
            continue;
        edit.Remove(result.to);
        edit.Restore(result.from);
        EXPECT_EQ(savedText(fresh), saved);
    }
}

TEST_F(Edits, SetTextChangesOneFieldAndReturnsTheOldBytes)
{
    // SetText returns the field's old text. The new URL holds a NUL and a 0xff byte, built with an
    // explicit length so the std::string keeps all three bytes.
    EXPECT_EQ(edits.SetText({{}, ItemKind::Link, 0}, TextField::Url, std::string("h\0\xff", 3)), "u:r1");
    EXPECT_EQ(edits.SetText({{0}, ItemKind::Topic, 1}, TextField::Title, "Two"), "A2");
    // A Url on a topic, and a link index past the end, both give nullopt.
    EXPECT_EQ(edits.SetText({{0}, ItemKind::Topic, 1}, TextField::Url, "x"), std::nullopt);
    EXPECT_EQ(edits.SetText({{0}, ItemKind::Link, 9}, TextField::Title, "x"), std::nullopt);
    // The stored URL reads back with all three bytes, and the neighbouring link r2 keeps its own.
    EXPECT_EQ(textOf(*edits.ItemAt({{}, ItemKind::Link, 0}), "url"), std::string("h\0\xff", 3));
    EXPECT_EQ(textOf(*edits.ItemAt({{}, ItemKind::Link, 1}), "url"), "u:r2");
    // Setting the title back returns "Two", so the earlier change was kept.
    EXPECT_EQ(edits.SetText({{0}, ItemKind::Topic, 1}, TextField::Title, "A2"), "Two");
}

TEST_F(Edits, SetTextsChangesManyItemsAndWhatItReturnsTakesThemBack)
{
    const std::string saved = treeText(doc);
    // a2 is named in two edits, so the later one decides its final title.
    const ItemPlace a2{{0}, ItemKind::Link, 1};
    const TextEdit asked[] = {
        {{{0}, ItemKind::Link, 0}, TextField::Title, "First"},
        {{{0, 0}, ItemKind::Link, 0}, TextField::Title, "x"}, // as it is
        {{{1}, ItemKind::Link, 5}, TextField::Title, "none"},  // no such link
        {a2, TextField::Title, "P"},
        {a2, TextField::Title, "Q"},
        {{{1}, ItemKind::Link, 0}, TextField::Url, "u:new"},
    };
    const TextChanges changes = edits.SetTexts(asked);
    // Of the six asked edits, four are done. Giving x its own title and naming a missing link are
    // dropped, while both edits of a2 count.
    ASSERT_EQ(changes.done.size(), 4u);
    // done keeps the asked order, so entry 1 is the first a2 edit with text P, even though Q is
    // what ends up stored.
    EXPECT_EQ(changes.done[1].text, "P");
    const std::string changed = treeText(doc);
    EXPECT_NE(changed.find("First <u:a1>"), std::string::npos);
    EXPECT_NE(changed.find("Q <u:a2>"), std::string::npos);
    EXPECT_NE(changed.find("b1 <u:new>"), std::string::npos);

    // Applying undo takes all four back, both a2 steps included, so a2 regains its old title
    // rather than P. Replaying done then reproduces the changed tree.
    EXPECT_EQ(edits.SetTexts(changes.undo).done.size(), 4u);
    EXPECT_EQ(treeText(doc), saved);
    edits.SetTexts(changes.done);
    EXPECT_EQ(treeText(doc), changed);
}

TEST_F(Edits, PlacesNameTheItemsInTheTree)
{
    // An ItemPlace is a topic path, a kind, and an index within that kind's list in the topic.
    StoreObject* x = edits.ItemAt({{0, 0}, ItemKind::Link, 0});
    StoreObject* b = edits.ItemAt({{}, ItemKind::Topic, 1});
    StoreObject* a3 = edits.ItemAt({{0}, ItemKind::Link, 2});
    StoreObject* a1 = edits.ItemAt({{0}, ItemKind::Link, 0});
    EXPECT_EQ(textOf(*x, "title"), "x");
    EXPECT_EQ(edits.TopicAt({0, 1}).getTitle(), "A2");
    // A path with no topic there gives a handle whose object is null.
    EXPECT_EQ(edits.TopicAt({0, 2}).object, nullptr);
    EXPECT_EQ(edits.PathOf(*doc.m_rootTopic.object), TopicPath{});
    StoreObject* items[] = {a3, x, b, a1};
    // SelectionOf groups the objects by topic, with entries in path order ({} before {0} before
    // {0, 0}) and indexes sorted, whatever order they came in.
    const ItemSelection places = edits.SelectionOf(items);
    EXPECT_EQ(places, (ItemSelection{{{}, {1}, {}}, {{0}, {}, {0, 2}}, {{0, 0}, {}, {0}}}));
    // ItemsAt walks the selection entry by entry, subtopics before links, which yields b, a1, a3,
    // x.
    EXPECT_EQ(edits.ItemsAt(places), (std::vector<StoreObject*>{b, a1, a3, x}));
    // ContainerOf gives the topic holding an item; the root has none, and B has none once removed.
    EXPECT_EQ(BookmarkEdits::ContainerOf(*x), edits.TopicAt({0, 0}).object);
    EXPECT_EQ(BookmarkEdits::ContainerOf(*doc.m_rootTopic.object), nullptr);
    edits.Remove({{{}, {1}, {}}});
    EXPECT_EQ(BookmarkEdits::ContainerOf(*b), nullptr);
}

TEST_F(Edits, CopyGivesTheItemsWithAllBelowThemOnce)
{
    // x is named on its own and also lies under A1, yet it appears once, at depth 1 below A1.
    // Depths count from each top item, and entries follow path order, so the root's r2 comes
    // first.
    const Clip clip = edits.Copy({{{}, {}, {1}}, {{0}, {0}, {}}, {{0, 0}, {}, {0}}});
    EXPECT_EQ(clip, (Clip{{ItemKind::Link, 0, "r2", "u:r2", 2},
                          {ItemKind::Topic, 0, "A1", "", 1},
                          {ItemKind::Link, 1, "x", "u:x", 2}}));
}

// The index over large topics must answer as a walk would after every edit.
TEST(EditsIndex, FindOrCreateFindsWhatAWalkWouldAfterEdits)
{
    BookmarkCollection doc;
    BookmarkEdits edits(doc);
    TopicHandle& root = doc.m_rootTopic;
    // A hundred links titled l0 to l99, all with url "u". Finding l5 right after returns the
    // existing object.
    for (int i = 0; i < 100; ++i)
        doc.FindOrCreateLink(root, "l" + std::to_string(i), "u");
    StoreObject* l5 = doc.FindOrCreateLink(root, "l5", "u").object;
    // After l5 and l6 are removed, a find for l5 must make a new link, and l7 is found at its
    // shifted index 5.
    const Removal gone = edits.Remove({{{}, {}, {5, 6}}});
    const std::size_t made = doc.linkCount();
    EXPECT_NE(doc.FindOrCreateLink(root, "l5", "u").object, l5);
    EXPECT_EQ(doc.linkCount(), made + 1);
    EXPECT_EQ(doc.FindOrCreateLink(root, "l7", "u").object, edits.ItemAt({{}, ItemKind::Link, 5}));

    // l0 goes to link position 50, counted before it leaves index 0, so it lands at index 49.
    edits.Move({{{}, {}, {0}}}, {{}, Destination::end, 50});
    EXPECT_EQ(doc.FindOrCreateLink(root, "l0", "u").object, edits.ItemAt({{}, ItemKind::Link, 49}));
    // After Restore the original l5 is found again, ahead of the newly made l5 further down the
    // list, and l6 is back at index 6. linkCount stays at made + 1, so none of these finds made a
    // link.
    edits.Restore(gone);
    EXPECT_EQ(doc.FindOrCreateLink(root, "l5", "u").object, l5);
    EXPECT_EQ(doc.FindOrCreateLink(root, "l6", "u").object, edits.ItemAt({{}, ItemKind::Link, 6}));
    EXPECT_EQ(doc.linkCount(), made + 1);
}

TEST_F(Edits, TheDumpShowsOnlyTopicsInTheTree)
{
    // A1's object survives removal for a later Restore, so the dump must follow the tree rather
    // than every object.
    edits.Remove({{{0}, {0}, {}}});
    edits.Insert({{}}, {clipTopic("New")});
    std::string dump;
    // The callback gets each topic's text in turn, and the pieces are joined so they can be
    // searched.
    dumpTopics(doc, [&](std::string_view topic) { dump += topic; });
    // "Bookmarks" is no sample topic's title, so it comes from the collection itself.
    for (const char* shown : {"(\"Bookmarks\")", "(\"A\")", "(\"A2\")", "(\"B\")", "(\"New\")"})
        EXPECT_NE(dump.find(shown), std::string::npos) << shown;
    EXPECT_EQ(dump.find("A1"), std::string::npos);
}

TEST(ClipHtml, AClipGoesThroughBookmarkHtmlUnchanged)
{
    const Clip clip = {clipTopic("Folder"), clipLink("in", 1), clipTopic("Inner", 1), clipLink("deep", 2),
                       clipLink("top")};
    const std::string html = bookmarkHtmlOf(clip);
    // The writer ends lines with CR CR LF, indents the first folder by four spaces, and keeps the
    // clip's date 7 as ADD_DATE.
    EXPECT_TRUE(html.starts_with("<DL><p>\r\r\n    <DT><H3 ADD_DATE=\"7\">Folder</H3>\r\r\n")) << html;
    EXPECT_TRUE(html.ends_with("</DL><p>\r\r\n")) << html;
    // Subtopics come before links in the file's form.
    EXPECT_EQ(clipOfBookmarkHtml(html), (Clip{clipTopic("Folder"), clipTopic("Inner", 1), clipLink("deep", 2),
                                              clipLink("in", 1), clipLink("top")}));
    // Text without bookmark markup, and an empty string, both read as an empty clip.
    EXPECT_TRUE(clipOfBookmarkHtml("<p>Just <b>text</b></p>").empty());
    EXPECT_TRUE(clipOfBookmarkHtml("").empty());
}

} // namespace
