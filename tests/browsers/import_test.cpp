/*
 * Tests importing browser bookmarks into a CTrellisDoc. addToCollection merges a BrowserBookmarks
 * tree into the document and reports how many topics and links it added; importProfile does the
 * same for a profile read with readProfiles. The first test checks title cleaning, merging into an
 * existing topic, and that a second import adds nothing. The second test checks that an unreadable
 * profile adds nothing and names its file.
 */
#include <gtest/gtest.h>

#include "bookmarks/trellis_doc.h"
#include "tree_text.h"
#include "temp_dir.h"
#include "browsers/browser_import.h"
#include "profile_fixtures.h"

namespace {

using Kind = BrowserItem::Kind;

BrowserBookmarks sample()
{
    // Items name their parent by index into this list, and each parent comes before its children.
    // The fourth field is the date that treeText prints after @.
    return {{
        {Kind::Folder, "Bookmarks bar", "", 1, BrowserItem::top},
        {Kind::Folder, "A/B: \"quoted\"?", "", 2, 0},
        {Kind::Link, "C|D*", "https://c.example/?q=1", 3, 1},
        {Kind::Link, "two\r\nlines", "https://x/\n", 4, 0},
        {Kind::Folder, "Mobile bookmarks", "", 5, BrowserItem::top}, // empty: passed over
        {Kind::Folder, "Other", "", 6, BrowserItem::top},
        {Kind::Folder, "Empty below the top", "", 7, 5},
        {Kind::Link, "evil </DL><p> title", "javascript:alert(\"<H3>\")", 8, 0},
    }, {}};
}

TEST(BrowserImport, FoldersBecomeTopicsWithCleanedTitlesAndATwiceImportAddsNothing)
{
    CTrellisDoc doc;
    loadText(doc, "<DL><p>\n<DT><H3 ADD_DATE=\"9\">Other</H3>\n<DL><p>\n"
                  "<DT><A HREF=\"https://kept/\" ADD_DATE=\"9\">Kept</A>\n</DL><p>\n</DL><p>\n");
    const AddedCounts first = addToCollection(doc, sample());
    EXPECT_EQ(first.topics, 3u); // the bar, "A B", the empty one; Other was there
    EXPECT_EQ(first.links, 3u);
    const std::string tree = treeText(doc);
    // Other is merged into the existing topic and takes the imported date, 6 instead of 9, and its
    // new child comes before Kept. The empty Mobile root is dropped. In titles, / : ? | * become
    // spaces and double quotes become single quotes; line breaks become spaces in both titles and
    // URLs. The title containing markup comes out as just evil, and the quotes and angle brackets
    // in its URL are percent-encoded.
    EXPECT_EQ(tree, "Other @6\n"
                    "  Empty below the top @7\n"
                    "  Kept <https://kept/> @9\n"
                    "Bookmarks bar @1\n"
                    "  A B  'quoted'  @2\n"
                    "    C D  <https://c.example/?q=1> @3\n"
                    "  two  lines <https://x/ > @4\n"
                    "  evil <javascript:alert(%22%3CH3%3E%22)> @8\n");
    EXPECT_EQ(treeText(doc, "flags").find(" @1"), std::string::npos) << "nothing marked as from Favorites";

    // Importing the same bookmarks again finds every topic and link already there, so both counts
    // are zero and the tree is unchanged.
    const AddedCounts second = addToCollection(doc, sample());
    EXPECT_EQ(second.topics, 0u);
    EXPECT_EQ(second.links, 0u);
    EXPECT_EQ(treeText(doc), tree);
}

TEST(BrowserImport, AProfileThatCannotBeReadAddsNothing)
{
    TempDir home;
    home.write("p/Bookmarks", chromiumFile(chromiumLink("A", "https://a/")));
    // A lone { is not valid JSON, so q's read fails while p's succeeds.
    home.write("q/Bookmarks", "{");
    const std::vector<ProfileRead> reads =
        readProfiles({profileAt(BrowserKind::Chromium, home.path / "p"), profileAt(BrowserKind::Chromium, home.path / "q")});
    CTrellisDoc doc;
    const BrowserImportResult read = importProfile(doc, reads[0]);
    const BrowserImportResult broken = importProfile(doc, reads[1]);
    EXPECT_EQ(read.profile.name, "p");
    EXPECT_EQ(read.added.links, 1u);
    EXPECT_FALSE(read.error);
    ASSERT_TRUE(broken.error);
    EXPECT_EQ(broken.error->path, (home.path / "q" / "Bookmarks").string());
    EXPECT_EQ(broken.added.topics + broken.added.links, 0u);
    // Only p's bar and its link appear; the empty other and synced roots of p's file add nothing.
    EXPECT_EQ(treeText(doc), "Bookmarks bar @0\n  A <https://a/> @0\n");
}

} // namespace
