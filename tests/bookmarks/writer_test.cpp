/*
 * Checks the bytes CTrellisDoc writes when saved. Each test builds a document with
 * FindOrCreateSubtopic and FindOrCreateLink, sets dates with setDate, then compares savedText with
 * expected text or searches it for lines. The expected output is a fixed header, TITLE and H1
 * lines holding the document title, then nested DL lists with subtopics before links and four
 * spaces of indent per level, growing only up to level 64. Later tests read the saved text back
 * with loadText to check it rebuilds the same tree. The last test saves a very deep chain to disk
 * to check the file grows linearly with depth.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "bookmarks/trellis_doc.h"
#include "file_size_limit.h"
#include "temp_dir.h"
#include "tree_text.h"

namespace {

// The fixed header every saved document starts with. Its lines end in \r\r\n, as do most lines the
// writer emits; in each expected text below, only the H1 line ends in a plain \r\n.
const std::string head =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\r\n"
    "<!-- Dies ist eine automatisch erstellte Datei.\r\r\n"
    "Sie wird gelesen und \xFC"
    "berschrieben.\r\r\n"
    "Nicht bearbeiten! -->\r\r\n";

// Stores date as the object's addDate value, which the writer prints as ADD_DATE. An object never
// given one prints 0, as the Home link shows.
void setDate(StoreObject* object, int date)
{
    object->setValue("addDate", IntValue("addDate", date));
}

TEST(Writer, ASmallTreeByteForByte)
{
    CTrellisDoc doc;
    doc.m_strBookmarkTitle = "Mine";
    TopicHandle news = doc.FindOrCreateSubtopic(doc.m_rootTopic, "News");
    setDate(news.object, 5);
    // A link line carries ADD_DATE, LAST_VISIT and LAST_MODIFIED. Only ADD_DATE comes from the
    // store here; the other two print 0.
    setDate(doc.FindOrCreateLink(news, "Site", "http://u.example/").object, 7);
    doc.FindOrCreateLink(doc.m_rootTopic, "Home", "http://v.example/");

    // News's contents sit one level deeper, at eight spaces, inside News's own DL. Home, a direct
    // child of the root, stays at four spaces.
    EXPECT_EQ(savedText(doc),
              head +
                  "<TITLE>Mine</TITLE>\r\r\n"
                  "<H1>Mine</H1>\r\n"
                  "\r\r\n"
                  "<DL><p>\r\r\n"
                  "    <DT><H3 ADD_DATE=\"5\">News</H3>\r\r\n"
                  "    <DL><p>\r\r\n"
                  "        <DT><A HREF=\"http://u.example/\" ADD_DATE=\"7\" LAST_VISIT=\"0\" LAST_MODIFIED=\"0\">Site</A>\r\r\n"
                  "    </DL><p>\r\r\n"
                  "    <DT><A HREF=\"http://v.example/\" ADD_DATE=\"0\" LAST_VISIT=\"0\" LAST_MODIFIED=\"0\">Home</A>\r\r\n"
                  "</DL><p>\r\r\n");
}

TEST(Writer, NewDocumentAndEmptyTopic)
{
    CTrellisDoc doc;
    // Even with no title and no topics, the document writes an empty TITLE and H1 and one empty
    // root list.
    const std::string empty = head + "<TITLE></TITLE>\r\r\n<H1></H1>\r\n\r\r\n<DL><p>\r\r\n</DL><p>\r\r\n";
    EXPECT_EQ(savedText(doc), empty);

    // A negative date is written with its sign. An empty topic still gets its own opening and
    // closing DL lines.
    setDate(doc.FindOrCreateSubtopic(doc.m_rootTopic, "E").object, -5);
    EXPECT_EQ(savedText(doc), head + "<TITLE></TITLE>\r\r\n<H1></H1>\r\n\r\r\n<DL><p>\r\r\n"
                                     "    <DT><H3 ADD_DATE=\"-5\">E</H3>\r\r\n    <DL><p>\r\r\n    </DL><p>\r\r\n"
                                     "</DL><p>\r\r\n");
}

TEST(Writer, SubtopicsBeforeLinksAndValuesUnescaped)
{
    CTrellisDoc doc;
    // The link is created before the subtopic, and its title and URL hold <, & and double quotes.
    // The expected line below shows them written without escaping.
    doc.FindOrCreateLink(doc.m_rootTopic, "<b>&", "http://x/?a=\"1\"");
    doc.FindOrCreateSubtopic(doc.m_rootTopic, "Later");
    const std::string text = savedText(doc);
    const auto folder = text.find("<H3 ADD_DATE=\"0\">Later</H3>");
    const auto link = text.find("<A HREF=\"http://x/?a=\"1\"\" ADD_DATE=\"0\" LAST_VISIT=\"0\" LAST_MODIFIED=\"0\"><b>&</A>");
    ASSERT_NE(folder, std::string::npos);
    ASSERT_NE(link, std::string::npos);
    // The folder line comes first even though it was created last.
    EXPECT_LT(folder, link);
}

TEST(Writer, IndentsFourSpacesPerLevel)
{
    CTrellisDoc doc;
    TopicHandle topic = doc.m_rootTopic;
    // Ten nested topics put the deep link at level 11, so it has 11 × 4 = 44 spaces; the link
    // directly under the root has 4.
    for (int i = 0; i < 10; ++i)
        topic = doc.FindOrCreateSubtopic(topic, "f");
    doc.FindOrCreateLink(topic, "deep", "u");
    doc.FindOrCreateLink(doc.m_rootTopic, "top", "v");
    const std::string text = savedText(doc);
    EXPECT_NE(text.find("\n" + std::string(44, ' ') + "<DT><A HREF=\"u\""), std::string::npos);
    EXPECT_NE(text.find("\n" + std::string(4, ' ') + "<DT><A HREF=\"v\""), std::string::npos);
}

TEST(Writer, ReadsBackToTheSameDocumentAndSavesIdentically)
{
    CTrellisDoc doc;
    // The input has bare \n line ends, no <p> after DL, an H3 without a date, an entity in a
    // title, an empty HREF and an empty link title. The first save normalises all of this, and
    // every later comparison is made against that save.
    loadText(doc, "<TITLE>Round \xC3\xA9</TITLE>\n<DL>\n"
                  "<DT><H3 ADD_DATE=\"11\">A</H3>\n<DL>\n<DT><H3>Empty</H3>\n<DL>\n</DL>\n"
                  "<DT><A HREF=\"http://a/\" ADD_DATE=\"-3\">a &amp; b</A>\n</DL>\n"
                  "<DT><A HREF=\"\">no url</A>\n<DT><A HREF=\"x\"></A>\n</DL>\n");
    const std::string first = savedText(doc);
    // A second save gives the same bytes, so saving doesn't change what the next save writes.
    EXPECT_EQ(savedText(doc), first);

    CTrellisDoc again;
    // Reading the saved text into a fresh document must give the same tree and the same title,
    // non-ASCII UTF-8 bytes included, and must save to the same bytes.
    loadText(again, first);
    EXPECT_EQ(treeText(again), treeText(doc));
    EXPECT_EQ(again.m_strBookmarkTitle, "Round \xC3\xA9");
    EXPECT_EQ(savedText(again), first);

    // The count is taken after the first read. If the second read created duplicates instead of
    // finding the existing objects, the count would differ.
    const std::size_t objects = again.m_store.objectCount();
    loadText(again, first); // a second read finds everything again
    EXPECT_EQ(again.m_store.objectCount(), objects);
}

// A chain of topics "f", depth deep, below the root.
void nest(CTrellisDoc& doc, std::size_t depth)
{
    TopicHandle topic = doc.m_rootTopic;
    for (std::size_t i = 0; i < depth; ++i)
        topic = doc.FindOrCreateSubtopic(topic, "f");
}

// The indentation of every folder line, outermost first.
std::vector<std::size_t> folderIndents(const std::string& text)
{
    std::vector<std::size_t> widths;
    // A folder line's indent is the distance from the character after the previous \n to <DT>. The
    // header guarantees a \n before any folder line, so rfind always finds one.
    for (std::size_t at = text.find("<DT><H3"); at != std::string::npos; at = text.find("<DT><H3", at + 1))
        widths.push_back(at - text.rfind('\n', at) - 1);
    return widths;
}

TEST(Writer, IndentationStopsGrowingAtLevelSixtyFour)
{
    CTrellisDoc doc;
    nest(doc, 70);
    std::vector<std::size_t> expected;
    // Level 64 is the last level to indent further. Level 70, for example, gets 4 × 64 = 256
    // spaces, the same as level 64.
    for (std::size_t level = 1; level <= 70; ++level)
        expected.push_back(4 * std::min<std::size_t>(level, 64));
    EXPECT_EQ(folderIndents(savedText(doc)), expected);
}

// A small file nested very deep must not become a huge one: saved to disk, a
// chain of 100,000 topics takes a fixed number of bytes per topic.
TEST(Writer, VeryDeepTreeSavesToAFileLinearInItsDepth)
{
    constexpr std::size_t depth = 100000;
    CTrellisDoc doc;
    nest(doc, depth);
    TempDir dir;
    {
        // The 256 MiB limit object lives only in this block, so it covers the save but not the
        // size check below.
        const FileSizeLimit limit(256u << 20);
        ASSERT_FALSE(doc.OnSaveDocument(dir.path / "deep.htm"));
    }

    CTrellisDoc empty;
    std::size_t expected = savedText(empty).size();
    // Each topic adds these three lines, and each line is indented by 4 × min(level, 64) spaces,
    // hence the factor 3 below. The three lines together come to 51 bytes.
    const std::size_t folderLines = std::string("<DT><H3 ADD_DATE=\"0\">f</H3>\r\r\n<DL><p>\r\r\n</DL><p>\r\r\n").size();
    for (std::size_t level = 1; level <= depth; ++level)
        expected += 3 * 4 * std::min<std::size_t>(level, 64) + folderLines;
    EXPECT_EQ(std::filesystem::file_size(dir.path / "deep.htm"), expected);
    // Past level 64, each topic costs 3 × 256 + 51 = 819 bytes, so the whole file is about 82 MB.
    EXPECT_LT(expected, 1000 * depth); // 60 GB before the indentation stopped growing
}

} // namespace
