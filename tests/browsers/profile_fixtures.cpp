/*
 * Builds browser profiles for the reader tests. PlacesBuilder owns an open SQLite handle to a
 * places database that it creates with moz_places and moz_bookmarks and fills through prepared
 * INSERTs. The chromium* functions build Chromium bookmark JSON by joining strings. SQLite
 * failures are reported with EXPECT, which marks the test failed but lets it continue.
 */
#include "profile_fixtures.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

PlacesBuilder::PlacesBuilder(const std::filesystem::path& file)
{
    // sqlite3_open creates the file if it is missing. The tables are then created unconditionally,
    // so the file must not already contain them.
    EXPECT_EQ(sqlite3_open(file.c_str(), &m_db), SQLITE_OK) << file;
    exec("CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR);"
         "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL,"
         " parent INTEGER, position INTEGER, title LONGVARCHAR, dateAdded INTEGER, guid TEXT);");
    // The root row goes into empty tables first, so it gets id 1 (ROOT). The five roots below it
    // get ids 2 to 6 in the order MENU, TOOLBAR, TAGS, UNFILED, MOBILE, each with a fixed guid;
    // all other rows get an empty guid.
    insertRow(0, 2, "", 0, 0, "root________");
    insertRow(ROOT, 2, "menu", 0, 0, "menu________");
    insertRow(ROOT, 2, "toolbar", 0, 0, "toolbar_____");
    insertRow(ROOT, 2, "tags", 0, 0, "tags________");
    insertRow(ROOT, 2, "unfiled", 0, 0, "unfiled_____");
    insertRow(ROOT, 2, "mobile", 0, 0, "mobile______");
}

PlacesBuilder::~PlacesBuilder()
{
    // The handle is held for the builder's whole life, so any lock it takes, such as the exclusive
    // one in the log and journal tests, lasts until the builder is destroyed.
    sqlite3_close(m_db);
}

std::int64_t PlacesBuilder::folder(std::int64_t parent, const std::string& title, std::int64_t added)
{
    return insertRow(parent, 2, title, 0, added, "");
}

void PlacesBuilder::bookmark(std::int64_t parent, const std::string& title, const std::string& url, std::int64_t added)
{
    sqlite3_stmt* place = nullptr;
    // The URL row gets the next rowid in moz_places, and sqlite3_last_insert_rowid then passes
    // that id to the bookmark row as its fk.
    sqlite3_prepare_v2(m_db, "INSERT INTO moz_places (url) VALUES (?)", -1, &place, nullptr);
    // Binding with an explicit length keeps embedded NULs and invalid UTF-8 bytes.
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes before the call returns.
    sqlite3_bind_text(place, 1, url.data(), static_cast<int>(url.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(place), SQLITE_DONE) << sqlite3_errmsg(m_db);
    sqlite3_finalize(place);
    insertRow(parent, 1, title, sqlite3_last_insert_rowid(m_db), added, "");
}

void PlacesBuilder::separator(std::int64_t parent)
{
    insertRow(parent, 3, "", 0, 0, "");
}

void PlacesBuilder::exec(const std::string& sql)
{
    char* error = nullptr;
    // sqlite3_exec runs every statement in sql, so one call can take several statements separated
    // by semicolons. error is set only on failure, and sqlite3_free accepts it when it is null.
    EXPECT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
}

// Positions count up over all rows: only their order within one parent matters.
std::int64_t PlacesBuilder::insertRow(std::int64_t parent, int type, const std::string& title, std::int64_t fk,
                                      std::int64_t added, const std::string& guid)
{
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(m_db,
                       "INSERT INTO moz_bookmarks (type, fk, parent, position, title, dateAdded, guid)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?)",
                       -1, &row, nullptr);
    // Callers use type 1 for a bookmark, 2 for a folder and 3 for a separator.
    sqlite3_bind_int(row, 1, type);
    // An fk of 0 leaves the parameter unbound, so the column is NULL for folders, separators and
    // roots.
    if (fk)
        sqlite3_bind_int64(row, 2, fk);
    sqlite3_bind_int64(row, 3, parent);
    sqlite3_bind_int64(row, 4, m_nextPosition++);
    sqlite3_bind_text(row, 5, title.data(), static_cast<int>(title.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(row, 6, added);
    sqlite3_bind_text(row, 7, guid.data(), static_cast<int>(guid.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(row), SQLITE_DONE) << sqlite3_errmsg(m_db);
    sqlite3_finalize(row);
    // Returns the new row's id, so folder() can hand it to callers to use as a parent.
    return sqlite3_last_insert_rowid(m_db);
}

void runSql(const std::filesystem::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    // Unlike PlacesBuilder, this creates no tables, so a test can build a database with exactly
    // the schema it wants.
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK) << file;
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string chromiumLink(const std::string& name, const std::string& url, const std::string& dateAdded)
{
    // The id is always 9, and name and url are inserted as given without escaping, so callers
    // write any JSON escapes themselves.
    return R"({"date_added":")" + dateAdded + R"(","id":"9","name":")" + name + R"(","type":"url","url":")" + url +
           R"("})";
}

std::string chromiumFolder(const std::string& name, const std::string& children)
{
    // Folders always get id 8 and date 0. children is inserted as already-joined JSON.
    return R"({"children":[)" + children + R"(],"date_added":"0","id":"8","name":")" + name +
           R"(","type":"folder"})";
}

std::string chromiumFile(const std::string& bar, const std::string& other, const std::string& synced)
{
    // The three roots go under roots as bookmark_bar, other and synced, along with a checksum and
    // version that never vary.
    return R"({"checksum":"0","roots":{"bookmark_bar":)" + chromiumFolder("Bookmarks bar", bar) +
           R"(,"other":)" + chromiumFolder("Other bookmarks", other) + R"(,"synced":)" +
           chromiumFolder("Mobile bookmarks", synced) + R"(},"version":1})";
}

std::string chromiumDate(std::int64_t seconds)
{
    // 11'644'473'600 seconds separate 1601 from 1970. For example, 5 seconds becomes (5 +
    // 11644473600) × 1,000,000 = 11644473605000000.
    return std::to_string((seconds + 11'644'473'600) * 1'000'000);
}
