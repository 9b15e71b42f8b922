#include "firefox_reader.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// Firefox's bookmark types.
constexpr int TYPE_BOOKMARK = 1;
constexpr int TYPE_FOLDER = 2;

constexpr std::string_view ROOT_GUID = "root________";

// The files SQLite keeps beside a database: the write-ahead log and the rollback journal.
constexpr const char* companionSuffixes[] = {"-wal", "-journal"};

// Every bookmark row, each folder's children together and in the browser's order.
constexpr const char* ROWS_QUERY =
    "SELECT b.id, b.parent, b.type, b.title, b.dateAdded, b.guid, p.url"
    " FROM moz_bookmarks AS b LEFT JOIN moz_places AS p ON p.id = b.fk"
    " ORDER BY b.parent, b.position, b.id";
enum Column { ID, PARENT, TYPE, TITLE, ADDED, GUID, URL };

// Firefox's own folders below the root, told apart by their guids.
enum class Role : std::uint8_t { Plain, Menu, Toolbar, Unfiled, Mobile, Tags };

Role roleOf(std::string_view guid)
{
    static constexpr std::pair<std::string_view, Role> roles[] = {
        {"menu________", Role::Menu},     {"toolbar_____", Role::Toolbar}, {"unfiled_____", Role::Unfiled},
        {"mobile______", Role::Mobile}, {"tags________", Role::Tags},
    };
    for (const auto& [known, role] : roles)
        if (guid == known)
            return role;
    return Role::Plain;
}

// A folder or bookmark row as the walk down the tree needs it, its texts kept
// already where the items will view them.
struct Row {
    std::int64_t id;
    std::int64_t parent;
    std::int64_t added;
    std::string_view title;
    std::string_view url;
    BrowserItem::Kind kind;
    Role role;
};

// The names Firefox shows for its roots. Nothing for the tags root: its folders
// are tags, holding bookmarks that stand in their own folders as well.
std::optional<std::string_view> rootName(Role role, std::string_view title)
{
    switch (role) {
    case Role::Menu:
        return "Bookmarks Menu";
    case Role::Toolbar:
        return "Bookmarks Toolbar";
    case Role::Unfiled:
        return "Other Bookmarks";
    case Role::Mobile:
        return "Mobile Bookmarks";
    case Role::Tags:
        return std::nullopt;
    case Role::Plain:
        break;
    }
    return title;
}

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// The empty reason when db was opened.
std::string openDatabase(const std::string& name, int flags, Database& db)
{
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(name.c_str(), &opened, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    db.reset(opened);
    if (status == SQLITE_OK)
        return {};
    return db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(status);
}

// path as the path of a "file:" URI, where SQLite ends the path at '?' or '#'
// and decodes "%XX"; every other byte stands for itself.
std::string uriPath(std::string_view path)
{
    std::string encoded;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char hex[] = "0123456789ABCDEF";
            encoded += '%';
            encoded += hex[static_cast<unsigned char>(c) >> 4];
            encoded += hex[c & 0xf];
        } else {
            encoded += c;
        }
    }
    return encoded;
}

// Valid until the next step.
std::string_view columnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

// The URL of a bookmark row, when it opens a page: Firefox's saved searches over
// its own history ("place:" URLs) open nowhere else.
std::optional<std::string_view> pageUrl(sqlite3_stmt* row)
{
    // Asked before the URL is taken as text, which would change its type.
    if (sqlite3_column_type(row, URL) == SQLITE_NULL)
        return std::nullopt;
    const std::string_view url = columnText(row, URL);
    return url.starts_with("place:") ? std::nullopt : std::optional(url);
}

class PlacesReader {
public:
    explicit PlacesReader(const fs::path& placesFile) : m_file(placesFile) {}

    BrowserRead read();

private:
    // The steps, in the order they run.
    bool hasCompanion() const;
    std::string openInPlace(Database& db) const;
    std::string openCopy(std::optional<ScratchDirectory>& scratch, Database& db) const;
    std::string readRows(sqlite3* db);
    void addRow(sqlite3_stmt* row);
    std::string buildTree();
    // Adds the items below folder, depth first; false when folders nest too deep.
    bool addChildren(std::int64_t folder, std::size_t folderItem);
    void addItem(const Row& row, std::size_t parent, std::string_view title);

    fs::path m_file;
    std::optional<std::int64_t> m_root;
    std::vector<Row> m_rows;
    // Each folder's children: a range of m_rows.
    std::unordered_map<std::int64_t, std::pair<std::size_t, std::size_t>> m_children;
    BrowserBookmarks m_bookmarks;
};

BrowserRead PlacesReader::read()
{
    std::error_code error;
    if (!fs::is_regular_file(m_file, error))
        return {{}, FileError{m_file.string(), error ? error.message() : "not a regular file"}};
    // Made only for a copy, and removed with it when reading ends.
    std::optional<ScratchDirectory> scratch;
    Database db;
    std::string reason = hasCompanion() ? openCopy(scratch, db) : openInPlace(db);
    if (reason.empty())
        reason = readRows(db.get());
    if (reason.empty())
        reason = buildTree();
    if (!reason.empty())
        return {{}, FileError{m_file.string(), reason}};
    return {std::move(m_bookmarks), std::nullopt};
}

// A running Firefox keeps its latest changes in the write-ahead log beside the
// database, and a write it was cut off in the middle of leaves a journal there.
bool PlacesReader::hasCompanion() const
{
    std::error_code ignored;
    return std::ranges::any_of(companionSuffixes, [&](const char* suffix) {
        return fs::is_regular_file(m_file.string() + suffix, ignored);
    });
}

// Nothing writes to a database with neither beside it, so it is read where it
// is: read-only, taking no lock and making no file, which also costs no copy.
std::string PlacesReader::openInPlace(Database& db) const
{
    std::error_code error;
    const fs::path absolute = fs::absolute(m_file, error);
    if (error)
        return error.message();
    return openDatabase("file://" + uriPath(absolute.string()) + "?immutable=1",
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db);
}

// The browser may hold the database locked, so the database and its companions
// are copied aside and the copy opened, where SQLite takes in the log or rolls
// the journal back without touching the browser's files.
std::string PlacesReader::openCopy(std::optional<ScratchDirectory>& scratch, Database& db) const
{
    if (scratch.emplace().path().empty())
        return "cannot make a temporary directory";
    const fs::path copy = scratch->path() / m_file.filename();
    std::error_code error;
    if (!fs::copy_file(m_file, copy, error))
        return error.message();
    for (const char* suffix : companionSuffixes) {
        const fs::path companion = m_file.string() + suffix;
        if (fs::is_regular_file(companion, error) && !fs::copy_file(companion, copy.string() + suffix, error))
            return error.message();
    }
    return openDatabase(copy.string(), SQLITE_OPEN_READWRITE, db);
}

std::string PlacesReader::readRows(sqlite3* db)
{
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db, ROWS_QUERY, -1, &prepared, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db);
    Statement rows(prepared);
    int step;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW)
        addRow(rows.get());
    return step == SQLITE_DONE ? std::string() : sqlite3_errmsg(db);
}

// Keeps the folders and the bookmarks that open a page; separators and the
// rest can hold nothing and show nothing.
void PlacesReader::addRow(sqlite3_stmt* row)
{
    const std::string_view guid = columnText(row, GUID);
    if (guid == ROOT_GUID)
        m_root = sqlite3_column_int64(row, ID);
    const int type = sqlite3_column_int(row, TYPE);
    const bool folder = type == TYPE_FOLDER;
    const std::optional<std::string_view> url = type == TYPE_BOOKMARK ? pageUrl(row) : std::nullopt;
    if (!folder && !url)
        return;
    m_rows.push_back({.id = sqlite3_column_int64(row, ID),
                      .parent = sqlite3_column_int64(row, PARENT),
                      .added = sqlite3_column_int64(row, ADDED),
                      .title = m_bookmarks.texts.keep(columnText(row, TITLE)),
                      .url = m_bookmarks.texts.keep(url.value_or(std::string_view())),
                      .kind = folder ? BrowserItem::Kind::Folder : BrowserItem::Kind::Link,
                      .role = folder ? roleOf(guid) : Role::Plain});
}

// Walks down from the root, so rows whose parents never lead to it (a loop in a
// damaged database among them) are not reached.
std::string PlacesReader::buildTree()
{
    if (!m_root)
        return "no bookmarks root in moz_bookmarks";
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (i == 0 || m_rows[i].parent != m_rows[i - 1].parent)
            m_children[m_rows[i].parent] = {i, i};
        ++m_children[m_rows[i].parent].second;
    }
    m_bookmarks.items.reserve(m_rows.size());
    const auto [begin, end] = m_children[*m_root];
    for (std::size_t i = begin; i < end; ++i) {
        const Row& row = m_rows[i];
        if (row.kind != BrowserItem::Kind::Folder)
            continue;
        if (const std::optional<std::string_view> name = rootName(row.role, row.title)) {
            addItem(row, BrowserItem::top, *name);
            if (!addChildren(row.id, m_bookmarks.items.size() - 1))
                return tooDeepReason();
        }
    }
    return {};
}

bool PlacesReader::addChildren(std::int64_t folder, std::size_t folderItem)
{
    struct Open {
        std::size_t next, end, item;
    };
    std::vector<Open> open;
    const auto enter = [&](std::int64_t id, std::size_t item) {
        const auto found = m_children.find(id);
        if (found != m_children.end())
            open.push_back({found->second.first, found->second.second, item});
    };
    enter(folder, folderItem);
    while (!open.empty()) {
        Open& level = open.back();
        if (level.next == level.end) {
            open.pop_back();
            continue;
        }
        const Row& row = m_rows[level.next++];
        // open holds every folder from the top one down to this row's parent.
        if (row.kind == BrowserItem::Kind::Folder && open.size() >= MAX_FOLDER_DEPTH)
            return false;
        addItem(row, level.item, row.title);
        if (row.kind == BrowserItem::Kind::Folder)
            enter(row.id, m_bookmarks.items.size() - 1);
    }
    return true;
}

void PlacesReader::addItem(const Row& row, std::size_t parent, std::string_view title)
{
    m_bookmarks.items.push_back({.kind = row.kind,
                                 .title = title,
                                 .url = row.url,
                                 .added = secondsFromUnixMicroseconds(row.added),
                                 .parent = parent});
}

} // namespace

BrowserRead readFirefoxBookmarks(const fs::path& placesFile)
{
    return PlacesReader(placesFile).read();
}
