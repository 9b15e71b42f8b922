/*
 * Tests the shell emulation over a plain directory tree. A Shell built on a favorites path answers
 * the special-folder lookup, the desktop folder binds the returned location to an IShellFolder,
 * and that folder lists and names its items. The helpers at the top chain those calls the way the
 * import does: find the location, bind it, then enumerate each kind. Later tests check the plain
 * file-name check and the byte-per-character conversion between narrow and wide strings.
 */
#include <gtest/gtest.h>

#include "temp_dir.h"
#include "platform/shell.h"

namespace fs = std::filesystem;

namespace {

// Names of every item of one kind, as the import walks them.
std::vector<std::string> itemsOf(const IShellFolder& folder, SHCONTF kind)
{
    // If EnumObjects fails and leaves items empty, the loop body never runs, so a failing folder
    // gives one failed expectation and an empty list.
    std::unique_ptr<IEnumIDList> items;
    EXPECT_EQ(folder.EnumObjects(kind, items), S_OK);
    std::vector<std::string> names;
    // Next returns S_OK while items remain, and each item's abID is its bare name within the
    // folder.
    for (LPITEMIDLIST item; items && items->Next(item) == S_OK;)
        names.push_back(item->abID);
    return names;
}

// Returns null when the favorites lookup fails, because BindToObject is then never called; the
// tests treat that null as "not found".
std::unique_ptr<IShellFolder> favoritesFolder(const Shell& shell)
{
    LPITEMIDLIST location;
    std::unique_ptr<IShellFolder> folder;
    if (shell.SHGetSpecialFolderLocation(CSIDL_FAVORITES, location) == S_OK)
        shell.SHGetDesktopFolder()->BindToObject(*location, folder);
    return folder;
}

TEST(Shell, FindsTheFavoritesFolderOnlyWhereThereIsADirectory)
{
    TempDir dir;
    fs::create_directory(dir.path / "Favorites");
    // The link target is relative, so it resolves inside dir.path.
    fs::create_symlink("Favorites", dir.path / "Linked");
    dir.write("File", "");
    // Each row builds a Shell on one candidate path. found holds only for a directory, reached
    // directly or through a link. path is what SHGetPathFromIDListA must return: trailing slashes
    // are dropped and the link name is kept, not resolved.
    const struct {
        const char* name;
        std::string favorites;
        bool found;
        std::string path;
    } rows[] = {
        {"directory", "Favorites", true, "Favorites"},
        {"trailing slashes", "Favorites//", true, "Favorites"},
        {"link to a directory", "Linked", true, "Linked"},
        {"plain file", "File", false, ""},
        {"missing", "Missing", false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Shell shell(dir.path / row.favorites);
        EXPECT_EQ(shell.favoritesFound(), row.found);
        LPITEMIDLIST location;
        // location is read below only when found is true, so its contents after a failed lookup
        // don't matter.
        EXPECT_EQ(shell.SHGetSpecialFolderLocation(CSIDL_FAVORITES, location) == S_OK, row.found);
        EXPECT_EQ(favoritesFolder(shell) != nullptr, row.found);
        std::string path;
        if (row.found) {
            EXPECT_TRUE(shell.SHGetPathFromIDListA(*location, path));
            EXPECT_EQ(path, (dir.path / row.path).string());
        }
        // Any CSIDL other than favorites is refused, whether or not the favorites directory
        // exists.
        EXPECT_NE(shell.SHGetSpecialFolderLocation(CSIDL_FAVORITES + 1, location), S_OK);
    }
}

TEST(ShellFolder, ListsEachKindInByteOrderWithoutHiddenItems)
{
    TempDir dir;
    // Folders are expected in raw byte order, 'B' (0x42), 'b' (0x62), 'x', then 0xFC, so no locale
    // collation applies. The dot-named entries are left out.
    for (const char* folder : {"b", "B", "\xFC", ".hidden", "x.url"})
        fs::create_directories(dir.path / "Favorites" / folder);
    for (const char* file : {"z.url", "a.url", ".hidden.url", "notes.txt"})
        dir.write(std::string("Favorites/") + file, "");
    // The link to "." would loop if followed. Both links, including the dangling one, are expected
    // among the non-folders, so a link is never classed by its target.
    fs::create_symlink(".", dir.path / "Favorites" / "loop");
    fs::create_symlink("missing", dir.path / "Favorites" / "dangling");

    const std::unique_ptr<IShellFolder> favorites = favoritesFolder(Shell(dir.path / "Favorites"));
    ASSERT_TRUE(favorites);
    // x.url is listed as a folder despite its shortcut-style name.
    EXPECT_EQ(itemsOf(*favorites, SHCONTF_FOLDERS), (std::vector<std::string>{"B", "b", "x.url", "\xFC"}));
    EXPECT_EQ(itemsOf(*favorites, SHCONTF_NONFOLDERS),
              (std::vector<std::string>{"a.url", "dangling", "loop", "notes.txt", "z.url"}));

    // A link to a directory is listed as an item, never bound as a folder.
    std::unique_ptr<IShellFolder> bound;
    EXPECT_NE(favorites->BindToObject(ITEMIDLIST{"loop", true}, bound), S_OK);
    EXPECT_EQ(favorites->BindToObject(ITEMIDLIST{"b", true}, bound), S_OK);
    EXPECT_NE(favorites->BindToObject(ITEMIDLIST{"gone", true}, bound), S_OK);
    std::unique_ptr<IEnumIDList> items;
    // A folder built on a missing path is only refused when it enumerates, not when it is
    // constructed.
    EXPECT_NE(IShellFolder((dir.path / "gone").string()).EnumObjects(SHCONTF_FOLDERS, items), S_OK);
}

TEST(ShellFolder, NamesOfItems)
{
    // base is never created on disk; display names come from base and the item alone.
    const std::string base = "/favorites";
    const IShellFolder folder(base);
    const std::string longName(255, 'n');
    const struct {
        const char* name;
        std::string item;
        bool folder;
        SHGDN kind;
        unsigned form;
        std::string text;
    } rows[] = {
        {"folder", "News", true, SHGDN_NORMAL, STRRET_OFFSET, "News"},
        {"folder named like a shortcut", "x.url", true, SHGDN_NORMAL, STRRET_OFFSET, "x.url"},
        {"shortcut", "Site.url", false, SHGDN_NORMAL, STRRET_CSTR, "Site"},
        {"upper-case extension", "Site.URL", false, SHGDN_NORMAL, STRRET_CSTR, "Site.URL"},
        {"other file", "notes.txt", false, SHGDN_NORMAL, STRRET_CSTR, "notes.txt"},
        {"longest name", longName + ".url", false, SHGDN_NORMAL, STRRET_CSTR, longName},
        {"path", "Site.url", false, SHGDN_FORPARSING, STRRET_CSTR, base + "/Site.url"},
        {"long path", longName, true, SHGDN_FORPARSING, STRRET_WSTR, base + "/" + longName},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ITEMIDLIST item{row.item, row.folder};
        STRRET name;
        ASSERT_EQ(folder.GetDisplayNameOf(item, row.kind, name), S_OK);
        EXPECT_EQ(name.uType, row.form);
        // Each STRRET form is read its own way: a wide string is narrowed back, an offset is
        // applied to the item's own abID, and a C string is read up to its first NUL.
        const std::string text = name.uType == STRRET_WSTR     ? WideToAnsi(name.pOleStr)
                                 : name.uType == STRRET_OFFSET ? item.abID.substr(name.uOffset)
                                                               : std::string(name.cStr.data());
        EXPECT_EQ(text, row.text);
    }
}

TEST(Shell, PlainFileNames)
{
    const struct {
        std::string name;
        bool plain;
    } rows[] = {
        {"Site", true},   {".url", true},   {"...", true},           {std::string(255, 'n'), true},
        {"", false},      {".", false},     {"..", false},           {std::string(256, 'n'), false},
        {"a/b", false},   {"/", false},     {std::string("a\0b", 3), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isFileName(row.name), row.plain);
    }
}

TEST(ShellTypes, WideStringsHoldOneBytePerCharacter)
{
    // Each byte widens to the code point of the same value, for example 0xFC to U+00FC, embedded
    // NUL included, so the round trip loses nothing.
    const std::string bytes("a\0\xFC\xFF", 4);
    EXPECT_EQ(AnsiToWide(bytes), std::wstring(L"a\0\u00FC\u00FF", 4));
    EXPECT_EQ(WideToAnsi(AnsiToWide(bytes)), bytes);
    // U+20AC and U+0100, both above 0xFF, each narrow to '?'.
    EXPECT_EQ(WideToAnsi(L"\u20AC\u0100"), "??");
}

} // namespace
