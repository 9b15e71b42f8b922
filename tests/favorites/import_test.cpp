/*
 * Tests the Favorites import, which turns directories into topics and shortcut files into links
 * inside a document, merges them with what the document already holds, and passes over whatever
 * cannot be read as a shortcut. It also checks the result the import reports when run over a bare
 * collection, the message shown when there is no folder, the fallback to the Favorites folder
 * under HOME, and the text nameFromStrret makes from each STRRET form. Each test builds its tree
 * in the fixture's fresh temporary directory and compares the document through treeText.
 */
#include <sys/stat.h>

#include "favorites/favorites_import.h"
#include "favorites/name_from_strret.h"
#include "favorites_fixture.h"

namespace fs = std::filesystem;

namespace {

using ImportFavorites = FavoritesTest;

// Directories come before shortcut files, and each group is sorted by raw bytes, so "Zeta" sorts
// before "alpha".
TEST_F(ImportFavorites, FoldersFirstThenShortcutFilesInByteOrder)
{
    temp.write("Favorites/News/Site.url", "[InternetShortcut]\r\nURL=http://news/\r\n");
    // Directories that hold no shortcut still become topics, however deep they are.
    fs::create_directories(favorites / "News" / "Deep" / "Empty");
    fs::create_directories(favorites / "Zeta");
    fs::create_directories(favorites / "alpha");
    // A last line with no line ending is still read.
    temp.write("Favorites/Home.url", "URL=http://home/");
    // A URL key with an empty value still makes a link, shown with an empty URL, while a file with
    // no URL key at all is passed over (see empty.url below).
    temp.write("Favorites/Empty.url", "URL=\n");
    // The key is taken in any section, and the first URL line wins over later ones.
    temp.write("Favorites/b.url", "[Other]\nURL=http://other-section/\nURL=http://second/\n");
    // A name byte above 0x7F sorts after every ASCII name, so this link comes last.
    temp.write("Favorites/\xFC.url", "URL=http://latin/\r\n");
    // Neither a lowercase key nor a key after a leading blank counts as a URL line, so this file
    // has no URL and does not appear.
    temp.write("Favorites/lower.url", "url=http://lower/\n URL=http://blank/\n");
    // Only the exact lowercase ".url" extension marks a shortcut.
    temp.write("Favorites/Upper.URL", "URL=http://upper/\n");
    temp.write("Favorites/notes.txt", "URL=http://text/\n");
    // Names that start with a dot are passed over, and so is everything inside a dot folder.
    temp.write("Favorites/.hidden.url", "URL=http://hidden/\n");
    temp.write("Favorites/.Hidden/In.url", "URL=http://hidden-folder/\n");
    RecordingView view;
    doc.AddView(view);

    doc.OnImportFavorites();

    EXPECT_EQ(treeText(doc, "flags"), "News @1\n"
                                      "  Deep @1\n"
                                      "    Empty @1\n"
                                      "  Site <http://news/> @1\n"
                                      "Zeta @1\n"
                                      "alpha @1\n"
                                      "Empty <> @1\n"
                                      "Home <http://home/> @1\n"
                                      "b <http://other-section/> @1\n"
                                      "\xFC <http://latin/> @1\n");
    // The whole import produces one content-changed hint with a null object, not one hint per
    // added item.
    EXPECT_EQ(view.hints(), std::vector<long>{HINT_CONTENT_CHANGED});
    EXPECT_EQ(view.objects(), std::vector<StoreObject*>{nullptr});
    // One wait cursor is shown and released again by the time the import returns.
    EXPECT_EQ(ui.waitCursors, 1);
    EXPECT_EQ(ui.waiting, 0);
    EXPECT_TRUE(ui.messages.empty());
}

// Items that already exist are matched by title and URL, so both "Site" links with other URLs stay
// untouched and "Mine", which has no shortcut, stays unmarked.
TEST_F(ImportFavorites, MergesIntoTheDocumentAndMarksWhatItTouches)
{
    temp.write("Favorites/News/Site.url", "URL=http://news/\n");
    TopicHandle news = doc.FindOrCreateSubtopic(doc.m_rootTopic, "News");
    doc.FindOrCreateLink(news, "Site", "http://old/");
    doc.FindOrCreateLink(news, "Site", "http://news/");
    doc.FindOrCreateLink(doc.m_rootTopic, "Mine", "http://mine/");

    doc.OnImportFavorites();
    // A second import over unchanged files must create no new store objects.
    const std::size_t objects = doc.m_store.objectCount();
    doc.OnImportFavorites();
    EXPECT_EQ(doc.m_store.objectCount(), objects);

    // The shortcut changed on disk: the next import adds a second link of that title.
    temp.write("Favorites/News/Site.url", "URL=http://new/\n");
    doc.OnImportFavorites();
    EXPECT_EQ(treeText(doc, "flags"), "News @1\n"
                                      "  Site <http://old/> @0\n"
                                      "  Site <http://news/> @1\n"
                                      "  Site <http://new/> @1\n"
                                      "Mine <http://mine/> @0\n");
}

// Nothing here may block, loop or stop the walk: each is passed over, or read
// for what it is.
TEST_F(ImportFavorites, PassesOverWhatCannotBeReadAsAShortcut)
{
    // A directory whose name ends in ".url" is walked as a folder, not opened as a shortcut.
    temp.write("Favorites/x.url/Inner.url", "URL=http://inner/\n");
    fs::create_symlink("missing.url", favorites / "y.url");
    // Opening a FIFO for reading would block until a writer appeared, so the walk must pass over
    // it.
    ASSERT_EQ(::mkfifo((favorites / "z.url").c_str(), 0600), 0);
    // Following this link would walk the same folder again without end, and nothing of it may
    // appear in the tree.
    fs::create_symlink(".", favorites / "loop");
    fs::create_symlink("..", favorites / "up.url");
    temp.write("elsewhere/target.url", "URL=http://target/\n");
    // A link to a shortcut outside the folder is read through its target and named after the link.
    fs::create_symlink("../elsewhere/target.url", favorites / "linked.url");
    temp.write("Favorites/last.url", "URL=http://last/\n");

    doc.OnImportFavorites();

    // "last" sorts before "linked" by bytes, which gives the order of the two links.
    EXPECT_EQ(treeText(doc, "flags"), "x.url @1\n"
                                      "  Inner <http://inner/> @1\n"
                                      "last <http://last/> @1\n"
                                      "linked <http://target/> @1\n");
}

// The import on its own, over a bare collection: what it added, what it passed over and why.
TEST_F(ImportFavorites, ReportsWhatItAddedAndWhatItPassedOver)
{
    using Reason = ImportResult::SkipReason;
    // "News" and its "Site" already exist in the collection, so only "Again" counts as added and
    // no topic does.
    temp.write("Favorites/News/Site.url", "URL=http://news/\n");
    temp.write("Favorites/News/Again.url", "URL=http://again/\n");
    temp.write("Favorites/notes.txt", "URL=http://text/\n");
    temp.write("Favorites/empty.url", "[InternetShortcut]\n");
    ASSERT_EQ(::mkfifo((favorites / "fifo.url").c_str(), 0600), 0);
    BookmarkCollection collection;
    TopicHandle root = collection.m_rootTopic;
    TopicHandle news = collection.FindOrCreateSubtopic(root, "News");
    collection.FindOrCreateLink(news, "Site", "http://news/");
    const Shell shell(favorites);

    const ImportResult result = FavoritesImport(shell).run(collection);

    EXPECT_TRUE(result.folderFound);
    EXPECT_EQ(result.folder, favorites.string());
    EXPECT_EQ(result.topicsAdded, 0u);
    EXPECT_EQ(result.linksAdded, 1u);
    std::vector<std::pair<std::string, Reason>> skipped;
    for (const ImportResult::Skipped& entry : result.skipped)
        skipped.emplace_back(fs::path(entry.path).filename(), entry.reason);
    // Each file the import passes over is reported with its reason: a shortcut with no URL key, a
    // file it could not read, and a file that is not a shortcut.
    EXPECT_EQ(skipped, (std::vector<std::pair<std::string, Reason>>{
                           {"empty.url", Reason::NoUrl}, {"fifo.url", Reason::Unreadable}, {"notes.txt", Reason::NotAShortcut}}));

    // A folder that does not exist is reported as not found, and nothing is added.
    const ImportResult none = FavoritesImport(Shell(temp.path / "missing")).run(collection);
    EXPECT_FALSE(none.folderFound);
    EXPECT_EQ(none.linksAdded, 0u);
}

// A missing folder and a plain file named Favorites lead to the same outcome: no items, no view
// calls, and one exclamation message naming the path.
TEST_F(ImportFavorites, WithoutAFavoritesFolderNothingHappensButAMessage)
{
    const struct {
        const char* name;
        bool plainFile;
    } rows[] = {{"missing", false}, {"a plain file", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir home;
        if (row.plainFile)
            home.write("Favorites", "URL=http://file/\n");
        FavoritesFolder absent(home.path / "Favorites");
        RecordingUserInterface quiet;
        CTrellisDoc empty({&quiet, &absent, nullptr});
        RecordingView view;
        empty.AddView(view);
        empty.OnImportFavorites();
        EXPECT_EQ(treeText(empty), "");
        EXPECT_TRUE(view.calls.empty());
        EXPECT_EQ(quiet.messages, (std::vector<RecordingUserInterface::Message>{
                                      {"The Favorites folder " + (home.path / "Favorites").string() + " does not exist.",
                                       UserInterface::Exclamation}}));
        // The wait cursor is shown even when the import then finds no folder.
        EXPECT_EQ(quiet.waitCursors, 1);
        EXPECT_EQ(quiet.waiting, 0);
    }
}

// HOME is changed before the folder is built and before the import runs, and it is restored before
// the expectation so that a failure cannot leave it changed.
TEST_F(ImportFavorites, WithoutAFolderNamedTheHomeFavoritesFolderIsUsed)
{
    temp.write("Favorites/Home.url", "URL=http://home/\n");
    const char* home = std::getenv("HOME");
    const std::string saved = home ? home : "";
    ::setenv("HOME", temp.path.c_str(), 1);
    FavoritesFolder homeFolder;
    // The document is given a null user interface, and the import still runs.
    CTrellisDoc plain({nullptr, &homeFolder, nullptr});
    plain.OnImportFavorites();
    ::setenv("HOME", saved.c_str(), 1);
    EXPECT_EQ(treeText(plain), "Home <http://home/> @0\n");
}

TEST(NameFromStrret, EveryForm)
{
    // The item's text "News" is the source that STRRET_OFFSET indexes into.
    const ITEMIDLIST item{"News", true};
    STRRET wide;
    wide.uType = STRRET_WSTR;
    // Characters below 256 are kept as one byte each, and any other character becomes "?".
    wide.pOleStr = L"a\u00FC\u20AC";
    STRRET offset;
    offset.uType = STRRET_OFFSET;
    // An offset of 2 into "News" gives "ws", and an offset past the end of the text gives an empty
    // name.
    offset.uOffset = 2;
    STRRET beyond = offset;
    beyond.uOffset = 9;
    STRRET inside;
    inside.uType = STRRET_CSTR;
    // Five characters are copied so that the terminating NUL comes along with "Site".
    std::copy_n("Site", 5, inside.cStr.begin());
    STRRET other;
    // A form that is neither wide, offset nor inline text yields the literal "ERROR".
    other.uType = 3;

    const struct {
        const char* name;
        const STRRET& strret;
        std::string text;
    } rows[] = {
        {"wide string, bytes kept and others replaced", wide, "a\xFC?"},
        {"offset into the item", offset, "ws"},
        {"offset beyond the item", beyond, ""},
        {"text in the STRRET", inside, "Site"},
        {"any other form", other, "ERROR"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(nameFromStrret(row.strret, item), row.text);
    }
}

} // namespace
