#include "firefox_reader.h"

#include <sqlite3.h>

#include <memory>
#include <unordered_map>
#include <utility>

#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// Firefox's bookmark types.
constexpr int TYPE_BOOKMARK = 1;
constexpr int TYPE_FOLDER = 2;

constexpr std::string_view ROOT_GUID = "root________";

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
    std::string copyAside(const fs::path& copy) const;
    std::string readRows(const fs::path& copy);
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
    ScratchDirectory scratch;
    if (scratch.path().empty())
        return {{}, FileError{m_file.string(), "cannot make a temporary directory"}};
    const fs::path copy = scratch.path() / m_file.filename();
    std::string reason = copyAside(copy);
    if (reason.empty())
        reason = readRows(copy);
    if (reason.empty())
        reason = buildTree();
    if (!reason.empty())
        return {{}, FileError{m_file.string(), reason}};
    return {std::move(m_bookmarks), std::nullopt};
}

// A running Firefox holds the database locked and keeps its latest changes in
// the write-ahead log, so the copy takes both; a journal left by an interrupted
// write comes along so that SQLite rolls it back in the copy.
std::string PlacesReader::copyAside(const fs::path& copy) const
{
    std::error_code error;
    if (!fs::is_regular_file(m_file, error))
        return error ? error.message() : "not a regular file";
    if (!fs::copy_file(m_file, copy, error))
        return error.message();
    for (const char* suffix : {"-wal", "-journal"}) {
        const fs::path companion = m_file.string() + suffix;
        if (fs::is_regular_file(companion, error) && !fs::copy_file(companion, copy.string() + suffix, error))
            return error.message();
    }
    return {};
}

std::string PlacesReader::readRows(const fs::path& copy)
{
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(copy.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    Database db(opened);
    if (status != SQLITE_OK)
        return db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(status);
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db.get(), ROWS_QUERY, -1, &prepared, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db.get());
    Statement rows(prepared);
    int step;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = rows.get();
        m_rows.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1), sqlite3_column_int(s, 2),
                          columnText(s, 3), sqlite3_column_int64(s, 4), columnText(s, 5),
                          sqlite3_column_type(s, 6) == SQLITE_NULL ? std::nullopt
                                                                   : std::optional<std::string>(columnText(s, 6))});
    }
    return step == SQLITE_DONE ? std::string() : sqlite3_errmsg(db.get());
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
