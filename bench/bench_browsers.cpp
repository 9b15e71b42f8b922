// bench-browsers DATA_DIR: import of a Firefox places database and of a Chromium
// bookmark file of 100k bookmarks each (read, then brought into a collection),
// against reading the same rows through SQLite and parsing the same JSON with the
// same library, measured in the same run.

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "bookmarks/trellis_doc.h"
#include "browsers/chromium_reader.h"
#include "browsers/firefox_reader.h"
#include "browsers/into_collection.h"
#include "measure.h"

namespace fs = std::filesystem;

namespace {

constexpr int repeats = 5;
constexpr int bookmarkCount = 100'000;
constexpr int linksPerFolder = 100;

std::string urlOf(int n)
{
    return "https://example.com/section/page-" + std::to_string(n) + ".html";
}

void exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        std::fprintf(stderr, "%s\n", error);
    sqlite3_free(error);
}

// Firefox's roots, then the bookmarks in folders of a hundred below the menu.
fs::path placesDatabase(const fs::path& data)
{
    const fs::path file = data / "places.sqlite";
    fs::remove(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    exec(db, "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR);"
             "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL,"
             " parent INTEGER, position INTEGER, title LONGVARCHAR, dateAdded INTEGER, guid TEXT);"
             "CREATE INDEX moz_bookmarks_parentindex ON moz_bookmarks (parent, position);"
             "BEGIN;"
             "INSERT INTO moz_bookmarks VALUES (1, 2, NULL, 0, 0, '', 0, 'root________');"
             "INSERT INTO moz_bookmarks VALUES (2, 2, NULL, 1, 0, 'menu', 0, 'menu________');"
             "INSERT INTO moz_bookmarks VALUES (3, 2, NULL, 1, 1, 'toolbar', 0, 'toolbar_____');");
    std::int64_t id = 4;
    for (int n = 0; n < bookmarkCount; ++n) {
        if (n % linksPerFolder == 0) {
            exec(db, "INSERT INTO moz_bookmarks VALUES (" + std::to_string(id) + ", 2, NULL, 2, " +
                         std::to_string(n / linksPerFolder) + ", 'Folder " + std::to_string(n / linksPerFolder) +
                         "', 1700000000000000, '')");
            ++id;
        }
        const std::int64_t folder = id - 1 - n % linksPerFolder;
        exec(db, "INSERT INTO moz_places (id, url) VALUES (" + std::to_string(n + 1) + ", '" + urlOf(n) + "');"
                 "INSERT INTO moz_bookmarks VALUES (" + std::to_string(id++) + ", 1, " + std::to_string(n + 1) +
                 ", " + std::to_string(folder) + ", " + std::to_string(n % linksPerFolder) + ", 'Page " +
                 std::to_string(n) + "', 1700000000000000, '')");
    }
    exec(db, "COMMIT");
    sqlite3_close(db);
    return file;
}

fs::path chromiumFile(const fs::path& data)
{
    const fs::path file = data / "Bookmarks";
    std::ofstream out(file, std::ios::binary);
    out << R"({"checksum":"0","roots":{"bookmark_bar":{"children":[)";
    for (int n = 0; n < bookmarkCount; ++n) {
        if (n % linksPerFolder == 0)
            out << (n ? "]}," : "") << R"({"type":"folder","date_added":"13340000000000000","name":"Folder )"
                << n / linksPerFolder << R"(","children":[)";
        else
            out << ",";
        out << R"({"date_added":"13340000000000000","guid":"00000000-0000-4000-a000-000000000000","id":")" << n
            << R"(","name":"Page )" << n << R"(","type":"url","url":")" << urlOf(n) << R"("})";
    }
    out << R"(]}],"name":"Bookmarks bar","type":"folder"}},"version":1})";
    return file;
}

// The least a reader must do: every row of the same query, every column taken
// as what it holds, numbers as numbers and texts as their bytes. (Asking a
// number for its bytes would make SQLite write it out as text first.)
void selectEveryRow(const fs::path& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT b.id, b.parent, b.type, b.title, b.dateAdded, b.guid, p.url"
                       " FROM moz_bookmarks AS b LEFT JOIN moz_places AS p ON p.id = b.fk"
                       " ORDER BY b.parent, b.position, b.id",
                       -1, &rows, nullptr);
    std::int64_t numbers = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        for (const int column : {0, 1, 2, 4})
            numbers += sqlite3_column_int64(rows, column);
        for (const int column : {3, 5, 6})
            if (sqlite3_column_text(rows, column))
                bytes += static_cast<std::size_t>(sqlite3_column_bytes(rows, column));
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    if (numbers == 0 || bytes == 0)
        std::fprintf(stderr, "no rows read\n");
}

void parseJson(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    if (nlohmann::json::parse(text).empty())
        std::fprintf(stderr, "nothing parsed\n");
}

// Runs both in turn, ours after its preparation (not timed), and prints the medians.
void compare(const char* what, const std::function<void()>& prepare, const std::function<void()>& measured,
             const std::function<void()>& baseline)
{
    std::vector<double> ours, least;
    for (int run = 0; run < repeats; ++run) {
        least.push_back(bench::seconds(baseline));
        prepare();
        ours.push_back(bench::seconds(measured));
    }
    std::printf("%-34s median %8.3f s   baseline %8.3f s   ratio %5.2f\n", what, bench::median(ours),
                bench::median(least), bench::median(ours) / bench::median(least));
}

// Read, then brought into the collection.
void importInto(CTrellisDoc& doc, const std::function<BrowserRead()>& read)
{
    const BrowserRead bookmarks = read();
    if (bookmarks.error)
        std::fprintf(stderr, "%s: %s\n", bookmarks.error->path.c_str(), bookmarks.error->reason.c_str());
    if (addToCollection(doc, bookmarks.bookmarks).links != bookmarkCount)
        std::fprintf(stderr, "not every bookmark was imported\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench-browsers DATA_DIR\n");
        return 1;
    }
    const fs::path data = fs::path(argv[1]) / "browsers";
    fs::create_directories(data);
    // A new collection for every run; the old one's teardown is not timed.
    std::unique_ptr<CTrellisDoc> doc;
    const auto newCollection = [&] {
        doc.reset();
        doc = std::make_unique<CTrellisDoc>();
    };
    const fs::path places = placesDatabase(data);
    compare("import Firefox, 100k bookmarks", newCollection,
            [&] { importInto(*doc, [&] { return readFirefoxBookmarks(places); }); },
            [&] { selectEveryRow(places); });
    // The part that the reader adds to the baseline; the rest is the collection's.
    compare("  of which reading", [] {}, [&] { readFirefoxBookmarks(places); }, [&] { selectEveryRow(places); });
    const fs::path bookmarks = chromiumFile(data);
    compare("import Chromium, 100k bookmarks", newCollection,
            [&] { importInto(*doc, [&] { return readChromiumBookmarks(bookmarks); }); },
            [&] { parseJson(bookmarks); });
    compare("  of which reading", [] {}, [&] { readChromiumBookmarks(bookmarks); }, [&] { parseJson(bookmarks); });
    return 0;
}
