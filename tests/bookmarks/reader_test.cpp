/*
 * Tests the bookmark file reader by loading text into a CTrellisDoc and comparing treeText and
 * m_strBookmarkTitle with expected values. The table covers the reader's line-by-line rules:
 * cleaned titles, date parsing, lines skipped or lost, merging of repeated folders and bookmarks,
 * unbalanced lists and raw bytes. Larger tests compare generated files of repeats with the same
 * steps done by find-or-create, and load 100000 nested lists and a 200 MiB line. The rest use
 * roundTrip to check that noise, marker-laden text and every fuzz seed read the same after a
 * second save and read as after the first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "bookmarks/bookmark_reader.h"
#include "bookmarks/schema.h"
#include "bookmarks/trellis_doc.h"
#include "round_trip.h"
#include "tree_text.h"

using namespace std::string_literals;

namespace {

// tree is the expected treeText; title is the expected m_strBookmarkTitle, empty unless a case
// sets it.
struct ReadCase {
    const char* name;
    std::string file;
    std::string tree;
    std::string title = "";
};

TEST(Reader, Cases)
{
    // For example, an unquoted ADD_DATE=123 reads as 23, and a quote inside HREF ends the URL
    // there; an entry sharing a line with </DL> is dropped.
    const ReadCase cases[] = {
        {"folder with a cleaned title and a date",
         "<DL><p>\n    <DT><H3 ADD_DATE=\"5\">A/B</H3>\n    <DL><p>\n    </DL><p>\n</DL><p>\n", "A B @5\n"},
        {"bookmark: quote in the title becomes an apostrophe, quote in the URL ends it",
         "<DL><p>\n<DT><A HREF=\"http://x/a\"b\" ADD_DATE=\"7\">Say \"hi\"</A>\n</DL>\n",
         "Say 'hi' <http://x/a> @7\n"},
        {"all seven forbidden characters, entities untouched",
         "<DL>\n<DT><A HREF=\"u\">a\\b/c|d:e*f?g&amp;<x</A>\n</DL>\n", "a b c d e f g&amp; <u> @0\n"},
        {"unquoted date loses its first digit",
         "<DL>\n<DT><A HREF=\"u\" ADD_DATE=123>a</A>\n</DL>\n", "a <u> @23\n"},
        {"negative date", "<DL>\n<DT><A HREF=\"u\" ADD_DATE=\"-5\">a</A>\n</DL>\n", "a <u> @-5\n"},
        {"lower-case tags are not recognised",
         "<DL>\n<dt><a href=\"u\">a</a>\n<dt><h3>f</h3>\n<DT><A HREF=\"v\">b</A>\n</DL>\n", "b <v> @0\n"},
        {"folder takes the next list wherever it is; bookmarks in between are lost",
         "<DL>\n<DT><H3>F</H3>\n<DT><A HREF=\"lost\">x</A>\n<DD>d\n<DL>\n<DT><A HREF=\"u\">in</A>\n</DL>\n</DL>\n",
         "F @0\n  in <u> @0\n"},
        {"HR lines are skipped; the line after one is examined as usual",
         "<DL>\n<HR>\n<DT><A HREF=\"x\">x</A>\n<HR>\n<DT>\n<DT><A HREF=\"u\">a</A>\n</DL>\n", "x <x> @0\na <u> @0\n"},
        {"same folder twice merges, same bookmark twice keeps the later date",
         "<DL>\n<DT><H3>F</H3>\n<DL>\n<DT><A HREF=\"u\" ADD_DATE=\"1\">a</A>\n</DL>\n"
         "<DT><H3>F</H3>\n<DL>\n<DT><A HREF=\"u\" ADD_DATE=\"2\">a</A>\n<DT><A HREF=\"v\">b</A>\n</DL>\n</DL>\n",
         "F @0\n  a <u> @2\n  b <v> @0\n"},
        {"in a new folder too, the same bookmark twice keeps the later date",
         "<DL>\n<DT><H3>F</H3>\n<DL>\n<DT><A HREF=\"u\" ADD_DATE=\"1\">a</A>\n<DT><A HREF=\"v\">a</A>\n"
         "<DT><A HREF=\"u\" ADD_DATE=\"2\">a</A>\n</DL>\n</DL>\n",
         "F @0\n  a <u> @2\n  a <v> @0\n"},
        {"in a new folder too, the same folder twice merges, and so does what it holds",
         "<DL>\n<DT><H3>F</H3>\n<DL>\n<DT><H3>G</H3>\n<DL>\n<DT><A HREF=\"u\">a</A>\n</DL>\n"
         "<DT><H3>G</H3>\n<DL>\n<DT><A HREF=\"u\">a</A>\n<DT><A HREF=\"v\">b</A>\n</DL>\n</DL>\n</DL>\n",
         "F @0\n  G @0\n    a <u> @0\n    b <v> @0\n"},
        {"H3 at the start of the line is examined as a bookmark",
         "<DL>\n<H3><DT><A HREF=\"u\">a</A>\n<H3 x <DT> no anchor\n</DL>\n", "a <u> @0\n"},
        {"an entry on a closing line is lost", "<DL>\n<DT><A HREF=\"u\">a</A></DL>\n<DT><A HREF=\"v\">b</A>\n", ""},
        {"bookmark without HREF yields nothing", "<DL>\n<DT><A NAME=\"x\">a</A>\n<DT><A HREF=\"u\">b</A>\n</DL>\n",
         "b <u> @0\n"},
        {"description lines after a bookmark are skipped",
         "<DL>\n<DT><A HREF=\"u\">a</A>\n<DD>about a\n\n<DT><A HREF=\"v\">b</A>\n</DL>\n", "a <u> @0\nb <v> @0\n"},
        {"title: the later TITLE line before the list wins",
         "<TITLE>One</TITLE>\n<TITLE>Two</TITLE>\n<DL>\n</DL>\n<TITLE>late</TITLE>\n", "", "Two"},
        {"title without its end tag is empty", "<TITLE>Open\n<DL>\n</DL>\n", "", ""},
        {"no list at all", "just text\n<DT><A HREF=\"u\">a</A>\n", ""},
        {"unbalanced lists close at the end of the file",
         "<DL>\n<DT><H3>A</H3>\n<DL>\n<DT><H3>B</H3>\n<DL>\n<DT><A HREF=\"u\">deep</A>\n",
         "A @0\n  B @0\n    deep <u> @0\n"},
        {"extra closing lists end the read",
         "<DL>\n</DL>\n</DL>\n<DT><A HREF=\"u\">after</A>\n", ""},
        {"CR LF line ends", "<TITLE>T</TITLE>\r\n<DL>\r\n<DT><A HREF=\"u\">a</A>\r\n</DL>\r\n", "a <u> @0\n", "T"},
        {"NUL bytes and invalid UTF-8 are kept as bytes",
         "<DL>\n<DT><A HREF=\"u\">a\0\xFF</A>\n</DL>\n"s, "a\0\xFF <u> @0\n"s},
        {"a truncated bookmark line", "<DL>\n<DT><A HREF=\"", " <> @0\n"},
        {"a folder line at the end of the file", "<DL>\n<DT><H3 ADD_DATE=\"", " @0\n"},
    };
    // Each case gets a new document, since loading merges into whatever the document already
    // holds.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTrellisDoc doc;
        loadText(doc, c.file);
        EXPECT_EQ(treeText(doc), c.tree);
        EXPECT_EQ(doc.m_strBookmarkTitle, c.title);
    }
}

TEST(Reader, AddDateIsTheFirstOfTheLine)
{
    // parseAddDate uses the first ADD_DATE=" in the line, even the tail of _ADD_DATE. It skips a
    // leading space, reads an optional minus and digits up to the first other character, and gives
    // 0 when there is no marker or no digits.
    const struct {
        const char* line;
        std::int32_t date;
    } cases[] = {
        {"<DT><A HREF=\"u\" ADD_DATE=\"5\" LAST_VISIT=\"6\">a</A>", 5},
        {"<DT><A HREF=\"a_b\" ADD_DATE=\"5\">a_b</A>", 5},
        {"ADD_DATE=\"9\"", 9},
        {"AD_DATE=\"1\" _ADD_DATE=\"2\" ADD_DATE=\"3\"", 2},
        {"ADD_DATE=\"12\"34\"", 12},
        {"ADD_DATE=\" 7\"", 7},
        {"ADD_DATE=\"-5\"", -5},
        {"ADD_DATE=\"", 0},
        {"ADD_DATE", 0},
        {"no date", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(BookmarkReader::parseAddDate(c.line), c.date);
    }
}

TEST(Reader, LoadingMergesIntoTheDocument)
{
    CTrellisDoc doc;
    loadText(doc, "<TITLE>First</TITLE>\n<DL>\n<DT><H3>F</H3>\n<DL>\n<DT><A HREF=\"u\" ADD_DATE=\"3\">a</A>\n</DL>\n</DL>\n");
    loadText(doc, "<DL>\n<DT><H3>F</H3>\n<DL>\n<DT><A HREF=\"u\">a</A>\n<DT><A HREF=\"v\">b</A>\n</DL>\n</DL>\n");
    // The second file's F merges into the first's, and its undated a replaces date 3 with 0, as
    // any later read of a bookmark does. The title stays First, since the second file set none.
    EXPECT_EQ(treeText(doc), "F @0\n  a <u> @0\n  b <v> @0\n");
    EXPECT_EQ(doc.m_strBookmarkTitle, "First"); // the second file had no title
}

// Reads a generated file of repeats, nested up to deepest lists, and compares
// it with what the same steps of find-or-create make.
void readsAsFindOrCreate(std::size_t deepest)
{
    // A fixed seed makes the generated file the same on every run; below(n) takes the generator's
    // bits from 16 up, modulo n.
    std::uint32_t seed = 7;
    const auto below = [&seed](std::uint32_t n) {
        seed = seed * 1103515245 + 12345;
        return (seed >> 16) % n;
    };
    CTrellisDoc expected;
    std::string file = "<DL>\n";
    std::vector<TopicHandle> open{expected.m_rootTopic};
    for (int entry = 0; entry < 3000; ++entry) {
        // With only four titles and twenty URLs, folders and bookmarks repeat often, both within a
        // folder and across folders of one title.
        const std::string title = "t" + std::to_string(below(4));
        const std::string date = std::to_string(entry);
        // open.size() counts the root, so at most deepest minus one folders are open below it.
        // Setting the date on every repeat leaves the last date the file gives, matching the
        // reader.
        if (below(8) == 0 && open.size() < deepest) {
            file += "<DT><H3 ADD_DATE=\"" + date + "\">" + title + "</H3>\n<DL>\n";
            open.push_back(expected.FindOrCreateSubtopic(open.back(), title));
            intValueAt(*open.back().object, schema::topic::addDate).setNumber(entry);
        } else if (below(10) == 0 && open.size() > 1) {
            file += "</DL>\n";
            open.pop_back();
        } else {
            const std::string url = "u" + std::to_string(below(20));
            file += "<DT><A HREF=\"" + url + "\" ADD_DATE=\"" + date + "\">" + title + "</A>\n";
            LinkHandle link = expected.FindOrCreateLink(open.back(), title, url);
            intValueAt(*link.object, schema::link::addDate).setNumber(entry);
        }
    }
    CTrellisDoc doc;
    loadText(doc, file);
    EXPECT_EQ(treeText(doc), treeText(expected));
}

// A file of folders and bookmarks that repeat, within a folder and across
// folders of the same title, reads as the same steps of find-or-create do;
// nested a few levels deep, and deeper than the reader keeps keys for.
TEST(Reader, RepeatsMergeAsFindOrCreateMerges)
{
    // 4 keeps the nesting shallow; 100 allows going past the depth the reader keeps keys for.
    for (std::size_t deepest : {4, 100}) {
        SCOPED_TRACE(deepest);
        readsAsFindOrCreate(deepest);
    }
}

// Nesting follows the file, not the call stack.
TEST(Reader, VeryDeepNestingLoads)
{
    // The file opens 100000 lists and closes none. objectCount is then the root, each folder and
    // the one leaf.
    constexpr int depth = 100000;
    std::string file = "<DL>\n";
    for (int i = 0; i < depth; ++i)
        file += "<DT><H3>f</H3>\n<DL>\n";
    file += "<DT><A HREF=\"u\">leaf</A>\n";
    CTrellisDoc doc;
    loadText(doc, file);
    EXPECT_EQ(doc.m_store.objectCount(), depth + 2u);
    TopicHandle topic = doc.m_rootTopic;
    // firstSubtopic, then nextSubtopic(topic), replaces the handle with its own first subtopic,
    // going down one level per pass.
    for (int i = 0; i < depth; ++i) {
        topic.firstSubtopic();
        ASSERT_TRUE(topic.nextSubtopic(topic));
    }
    LinkHandle leaf;
    topic.firstLink();
    ASSERT_TRUE(topic.nextLink(leaf));
    EXPECT_EQ(leaf.getTitle(), "leaf");
}

TEST(Reader, AHugeSingleLine)
{
    // A 200 MiB title on a line with no line end and no closing tags. It is written to a temp file
    // named with the process id so parallel runs do not share it.
    const std::string huge(200u << 20, 'x');
    const auto path = std::filesystem::temp_directory_path() / ("trellis-huge-" + std::to_string(::getpid()) + ".htm");
    {
        std::ofstream out(path, std::ios::binary);
        out << "<DL>\n<DT><A HREF=\"u\">" << huge << "</A>";
    }
    CTrellisDoc doc;
    // OnOpenDocument reports failure here, yet the link it read stays in the document with its
    // whole title. The file is removed before the checks so a failed ASSERT does not leave it
    // behind.
    EXPECT_FALSE(doc.OnOpenDocument(path));
    std::filesystem::remove(path);
    TopicHandle root = doc.m_rootTopic;
    LinkHandle link;
    root.firstLink();
    ASSERT_TRUE(root.nextLink(link));
    EXPECT_EQ(link.getTitle().size(), huge.size());
}

// What the fuzzer checks of every input, on a large one of noise.
TEST(Reader, BinaryGarbageSettlesAfterOneRoundTrip)
{
    // Noise from the top byte of a linear congruential generator, with folder and link markers
    // mixed in every 997 and 1999 bytes so the reader finds some structure.
    std::string noise;
    std::uint32_t x = 12345;
    for (int i = 0; i < 200000; ++i) {
        x = x * 1103515245 + 12345;
        noise += static_cast<char>(x >> 24);
        if (i % 997 == 0)
            noise += "<DL><DT><H3>";
        if (i % 1999 == 0)
            noise += "<DT><A HREF=\"";
    }
    const RoundTrip trip = roundTrip(noise);
    // At least one link was read; firstInPieces must equal first, and the third pass must equal
    // the second.
    EXPECT_NE(trip.first.find("<DT><A HREF="), std::string::npos);
    EXPECT_EQ(trip.firstInPieces, trip.first);
    EXPECT_EQ(trip.third, trip.second);
}

// The format has no escaping: a title or URL that holds the reader's own
// markers reads back differently once, and then stays as it is.
TEST(Reader, MarkersInsideTextChangeAtTheFirstReReadOnly)
{
    struct Row {
        const char* name;
        std::string file;
        std::string read;
        std::string reread;
    };
    // Each row gives the first read and the read after one save. The final roundTrip check shows
    // the text changes that once and then stays as it is.
    const Row rows[] = {
        {"a URL holding ADD_DATE= loses its date", "<DL>\n<DT><AHREF=3ADD_DATE=\"5", "title \n <ADD_DATE=> @5\n",
         "title \n <ADD_DATE=> @0\n"},
        {"a link whose URL holds <H3 becomes an empty folder", "<DL>\n<H3<DT><AHREF=\"<H3", "title \n <<H3> @0\n",
         "title \n @0\n"},
        {"the title <TITLE> is lost", "<TITLE><TITLE></TITLE>", "title <TITLE>\n", "title \n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BookmarkCollection first;
        loadText(first, row.file);
        EXPECT_EQ("title " + first.m_strBookmarkTitle + "\n" + treeText(first), row.read);
        BookmarkCollection again;
        loadText(again, savedText(first));
        EXPECT_EQ("title " + again.m_strBookmarkTitle + "\n" + treeText(again), row.reread);
        const RoundTrip trip = roundTrip(row.file);
        EXPECT_EQ(trip.third, trip.second);
    }
}

// Every seed of the reader's fuzzer, and every input it found that once broke something.
TEST(Reader, EveryFuzzSeedSettlesAfterOneRoundTrip)
{
    std::size_t seeds = 0;
    // TRELLIS_FUZZ_CORPUS is a path prefix the build supplies; every file in its reader folder is
    // fed in as raw bytes.
    for (const auto& entry : std::filesystem::directory_iterator(TRELLIS_FUZZ_CORPUS "/reader")) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const RoundTrip trip = roundTrip(std::string(std::istreambuf_iterator<char>(in), {}));
        EXPECT_EQ(trip.firstInPieces, trip.first);
        EXPECT_EQ(trip.third, trip.second);
        ++seeds;
    }
    // At least one seed must be read, so an empty corpus folder cannot pass by checking nothing.
    EXPECT_GT(seeds, 0u);
}

} // namespace
