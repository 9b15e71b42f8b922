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

struct Row {
    std::int64_t id;
    std::int64_t parent;
    int type;
    std::string title;
    std::int64_t added;
    std::string guid;
    std::optional<std::string> url;
};

// The names Firefox shows for its roots. Nothing for the tags root: its folders
// are tags, holding bookmarks that stand in their own folders as well.
std::optional<std::string> rootName(const Row& row)
{
    static constexpr std::pair<std::string_view, const char*> names[] = {
        {"menu________", "Bookmarks Menu"},
        {"toolbar_____", "Bookmarks Toolbar"},
        {"unfiled_____", "Other Bookmarks"},
        {"mobile______", "Mobile Bookmarks"},
    };
    if (row.guid == "tags________")
        return std::nullopt;
    for (const auto& [guid, name] : names)
        if (row.guid == guid)
            return name;
    return row.title;
}

// Firefox's saved searches over its own history ("place:" URLs) open nowhere else.
bool isFirefoxQuery(std::string_view url)
{
    return url.starts_with("place:");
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

std::string columnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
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
    std::string buildTree();
    // Adds the items below folder, depth first; false when folders nest too deep.
    bool addChildren(std::int64_t folder, std::size_t folderItem);
    void addItem(Row& row, std::size_t parent, std::string title);

    fs::path m_file;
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
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = rows.get();
        m_rows.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1), sqlite3_column_int(s, 2),
                          columnText(s, 3), sqlite3_column_int64(s, 4), columnText(s, 5),
                          sqlite3_column_type(s, 6) == SQLITE_NULL ? std::nullopt
                                                                   : std::optional<std::string>(columnText(s, 6))});
    }
    return step == SQLITE_DONE ? std::string() : sqlite3_errmsg(db);
}

// Walks down from the root, so rows whose parents never lead to it (a loop in a
// damaged database among them) are not reached.
std::string PlacesReader::buildTree()
{
    const Row* root = nullptr;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (i == 0 || m_rows[i].parent != m_rows[i - 1].parent)
            m_children[m_rows[i].parent] = {i, i};
        ++m_children[m_rows[i].parent].second;
        if (m_rows[i].guid == ROOT_GUID)
            root = &m_rows[i];
    }
    if (!root)
        return "no bookmarks root in moz_bookmarks";
    const auto [begin, end] = m_children[root->id];
    for (std::size_t i = begin; i < end; ++i) {
        const Row& row = m_rows[i];
        if (row.type != TYPE_FOLDER)
            continue;
        if (std::optional<std::string> name = rootName(row)) {
            addItem(m_rows[i], BrowserItem::top, std::move(*name));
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
        Row& row = m_rows[level.next++];
        const std::size_t parent = level.item;
        if (row.type == TYPE_FOLDER) {
            // open holds every folder from the top one down to this row's parent.
            if (open.size() >= MAX_FOLDER_DEPTH)
                return false;
            addItem(row, parent, std::move(row.title));
            enter(row.id, m_bookmarks.items.size() - 1);
        } else if (row.type == TYPE_BOOKMARK && row.url && !isFirefoxQuery(*row.url)) {
            addItem(row, parent, std::move(row.title));
        }
    }
    return true;
}

void PlacesReader::addItem(Row& row, std::size_t parent, std::string title)
{
    BrowserItem item{.kind = row.type == TYPE_FOLDER ? BrowserItem::Kind::Folder : BrowserItem::Kind::Link,
                     .title = std::move(title),
                     .url = row.url ? std::move(*row.url) : std::string(),
                     .added = secondsFromUnixMicroseconds(row.added),
                     .parent = parent};
    m_bookmarks.items.push_back(std::move(item));
}

} // namespace

BrowserRead readFirefoxBookmarks(const fs::path& placesFile)
{
    return PlacesReader(placesFile).read();
}
