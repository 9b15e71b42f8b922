/*
 * Exercises CTrellisDoc directly, without windows. It covers the empty root the document starts
 * with, and how FindOrCreateSubtopic and FindOrCreateLink match existing children, including in
 * large folders after renames and deletions. It also checks that a file that is no bookmark file
 * is refused while the open document is kept, and how UpdateAllViews and SendInitialUpdate reach
 * registered views. Trees are compared through treeText: one line per child with its title, a URL
 * in angle brackets for links, and a number after @.
 */
#include <gtest/gtest.h>

#include "bookmarks/trellis_doc.h"
#include "recording_view.h"
#include "temp_dir.h"
#include "tree_text.h"

using namespace std::string_literals;

namespace {

TEST(Document, StartsWithAnEmptyRootTopic)
{
    CTrellisDoc doc;
    EXPECT_EQ(doc.m_rootTopic.getTitle(), "Bookmarks");
    // At first the root topic is the store's only object.
    EXPECT_EQ(doc.m_store.objectCount(), 1u);
    TopicHandle root = doc.m_rootTopic, child;
    LinkHandle link;
    // Iteration takes two steps. firstSubtopic or firstLink starts over, and each next call fills
    // the handle or returns false when no children are left.
    root.firstSubtopic();
    EXPECT_FALSE(root.nextSubtopic(child));
    root.firstLink();
    EXPECT_FALSE(root.nextLink(link));
    EXPECT_EQ(doc.m_strBookmarkTitle, "");
    EXPECT_EQ(doc.m_topicClass.attributes().size(), 6u);
    EXPECT_EQ(doc.m_linkClass.attributes()[1]->name(), "url");
}

TEST(Document, FindOrCreateSubtopicMatchesExactTitlesInFirstCreationOrder)
{
    CTrellisDoc doc;
    TopicHandle& root = doc.m_rootTopic;
    // Matching is exact and case-sensitive: "news" makes a second topic, while asking for "News"
    // again returns the first.
    TopicHandle news = doc.FindOrCreateSubtopic(root, "News");
    doc.FindOrCreateSubtopic(root, "news");
    EXPECT_EQ(doc.FindOrCreateSubtopic(root, "News").object, news.object);
    doc.FindOrCreateSubtopic(root, "Other");
    EXPECT_EQ(treeText(doc), "News @0\nnews @0\nOther @0\n");
    EXPECT_EQ(numberOf(*news.object, "flags"), 0);
}

TEST(Document, FindOrCreateLinkNeedsTitleAndUrl)
{
    CTrellisDoc doc;
    TopicHandle& root = doc.m_rootTopic;
    LinkHandle first = doc.FindOrCreateLink(root, "Site", "http://a/");
    // A link matches only when both title and URL match, so changing either one adds a new link.
    doc.FindOrCreateLink(root, "Site", "http://b/");
    EXPECT_EQ(doc.FindOrCreateLink(root, "Site", "http://a/").object, first.object);
    doc.FindOrCreateLink(root, "Other", "http://a/");
    EXPECT_EQ(treeText(doc), "Site <http://a/> @0\nSite <http://b/> @0\nOther <http://a/> @0\n");
}

// Large folders are searched through an index; it must give the same answers
// as a walk, whatever happened to the children since it was built.
TEST(Document, LargeFoldersFindTheFirstMatchAfterRenames)
{
    // The same renames are applied to a small folder and to a large one.
    for (int size : {5, 500}) {
        SCOPED_TRACE(size);
        CTrellisDoc doc;
        TopicHandle& root = doc.m_rootTopic;
        std::vector<TopicHandle> topics;
        std::vector<LinkHandle> links;
        for (int i = 0; i < size; ++i) {
            topics.push_back(doc.FindOrCreateSubtopic(root, "t" + std::to_string(i)));
            links.push_back(doc.FindOrCreateLink(root, "l" + std::to_string(i), "u"));
        }
        EXPECT_EQ(doc.FindOrCreateSubtopic(root, "t3").object, topics[3].object);

        // Renaming a later child to an earlier child's title: the earlier still wins.
        topics[size - 1].setTitle("t3");
        EXPECT_EQ(doc.FindOrCreateSubtopic(root, "t3").object, topics[3].object);
        // Renaming the earlier away: now the later one is the first match.
        topics[3].setTitle("gone");
        EXPECT_EQ(doc.FindOrCreateSubtopic(root, "t3").object, topics[size - 1].object);
        // The index must not have kept the old title.
        EXPECT_EQ(doc.FindOrCreateSubtopic(root, "gone").object, topics[3].object);

        // A URL changed through setValue must be seen by the search just as a changed title is.
        links[1].object->setValue("url", StringValue("url", "changed"));
        EXPECT_EQ(doc.FindOrCreateLink(root, "l1", "changed").object, links[1].object);
        const std::size_t before = doc.m_store.objectCount();
        // The old URL no longer matches anything, so a new link is made, adding exactly one
        // object.
        EXPECT_NE(doc.FindOrCreateLink(root, "l1", "u").object, links[1].object);
        EXPECT_EQ(doc.m_store.objectCount(), before + 1);
    }
}

TEST(Document, ADeletedChildIsMetAsAWalkWouldMeetIt)
{
    for (int size : {3, 100}) {
        SCOPED_TRACE(size);
        CTrellisDoc doc;
        TopicHandle& root = doc.m_rootTopic;
        for (int i = 0; i < size; ++i)
            doc.FindOrCreateSubtopic(root, "t" + std::to_string(i));
        TopicHandle second = doc.FindOrCreateSubtopic(root, "t1");
        // t1 is deleted through the store, not through the topic. The search for t0 stops before
        // reaching it, but the search for t2 passes it and throws KVException, at both sizes.
        doc.m_store.deleteObject(second.object);
        EXPECT_NO_THROW(doc.FindOrCreateSubtopic(root, "t0"));
        EXPECT_THROW(doc.FindOrCreateSubtopic(root, "t2"), KVException);
    }
}

TEST(Document, NewDocumentKeepsTheCollection)
{
    CTrellisDoc doc;
    // After text is loaded, OnNewDocument keeps its title and links instead of clearing them.
    loadText(doc, "<TITLE>Mine</TITLE>\n<DL><p>\n<DT><A HREF=\"u\">a</A>\n</DL>\n");
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_strBookmarkTitle, "Mine");
    EXPECT_EQ(treeText(doc), "a <u> @0\n");
}

// What is no bookmark file is refused whole: a later save must not replace it
// with the collection, and nothing of it may reach the collection.
TEST(Document, OpeningWhatIsNoBookmarkFileIsRefusedAndChangesNothing)
{
    const std::string list = "<DL>\n<DT><A HREF=\"u\">a</A>\n</DL>\n";
    // Rows that open are an empty file, a real list, and a file with a NUL past the first 4096
    // bytes. Refused rows are text or a title without a list, one blank line, and a NUL within the
    // first 4096 bytes, including at byte 4095 or inside a title.
    const struct {
        const char* name;
        std::string file;
        bool opens;
    } rows[] = {
        {"empty", "", true},
        {"a bookmark file", "<TITLE>New</TITLE>\n" + list, true},
        {"a NUL beyond the first 4 KiB", list + std::string(4096, ' ') + '\0', true},
        {"text without a list", "just text\n<DT><A HREF=\"u\">a</A>\n", false},
        {"a title and no list", "<TITLE>New</TITLE>\n", false},
        {"one empty line", "\n", false},
        {"a NUL at the start", std::string("\0", 1) + list, false},
        {"a NUL in a title", "<DL>\n<DT><A HREF=\"u\">a\0</A>\n</DL>\n"s, false},
        {"a NUL at the end of the first 4 KiB", std::string(4095, '\n') + '\0' + list, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const auto kept = dir.write("kept.htm", "<TITLE>Kept</TITLE>\n<DL>\n<DT><H3>K</H3>\n<DL>\n</DL>\n</DL>\n");
        const auto path = dir.write("file.htm", row.file);
        CTrellisDoc doc;
        // OnOpenDocument returns an empty FileResult on success, hence the ASSERT_FALSE.
        ASSERT_FALSE(doc.OnOpenDocument(kept));
        // Marking the document modified lets the test show that a refusal keeps the unsaved state.
        doc.SetModifiedFlag();
        const FileResult error = doc.OnOpenDocument(path);
        if (row.opens) {
            EXPECT_FALSE(error);
            EXPECT_EQ(doc.GetPathName(), path);
            continue;
        }
        ASSERT_TRUE(error);
        EXPECT_EQ(error->path, path.string());
        EXPECT_EQ(error->reason, "not a bookmark file");
        EXPECT_EQ(doc.GetPathName(), kept);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.m_strBookmarkTitle, "Kept");
        EXPECT_EQ(treeText(doc), "K @0\n");
        // LastRead confirms that nothing of the refused file was taken in.
        EXPECT_FALSE(doc.LastRead().readAnything());
    }
}

TEST(Document, UpdateAllViewsSkipsTheSender)
{
    CTrellisDoc doc;
    RecordingView tree, list;
    doc.AddView(tree);
    doc.AddView(list);
    // The tree is the sender and is skipped. Only the list receives the hint, with the root topic
    // as its object.
    doc.UpdateAllViews(&tree, HINT_TOPIC_SELECTED, doc.m_rootTopic.object);
    EXPECT_TRUE(tree.calls.empty());
    ASSERT_EQ(list.calls.size(), 1u);
    EXPECT_EQ(list.calls[0].hint, 101);
    EXPECT_EQ(list.calls[0].object, doc.m_rootTopic.object);
    // SendInitialUpdate reaches every view, the tree included, with hint 0.
    doc.SendInitialUpdate();
    EXPECT_EQ(tree.calls.size(), 1u);
    EXPECT_EQ(tree.calls[0].hint, 0);
    // The views were declared after the document and are destroyed before it, so they are removed
    // first. The document is then left with no views to reach once they are gone.
    doc.RemoveView(tree);
    doc.RemoveView(list);
}

} // namespace
