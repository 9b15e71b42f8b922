#pragma once
// Browser profiles made by the tests: a Firefox places database with the tables
// and columns the reader uses, and Chromium bookmark files as JSON text.

#include <cstdint>
#include <filesystem>
#include <string>

struct sqlite3;

// A places database with Firefox's roots; each folder and bookmark added goes
// last in its parent. Titles and URLs are stored byte for byte.
class PlacesBuilder {
public:
    static constexpr std::int64_t ROOT = 1, MENU = 2, TOOLBAR = 3, TAGS = 4, UNFILED = 5, MOBILE = 6;

    explicit PlacesBuilder(const std::filesystem::path& file);
    ~PlacesBuilder();
    PlacesBuilder(const PlacesBuilder&) = delete;
    PlacesBuilder& operator=(const PlacesBuilder&) = delete;

    // The new folder's id.
    std::int64_t folder(std::int64_t parent, const std::string& title, std::int64_t addedMicroseconds = 0);
    void bookmark(std::int64_t parent, const std::string& title, const std::string& url,
                  std::int64_t addedMicroseconds = 0);
    void separator(std::int64_t parent);
    // Runs SQL on the database, failing the test on an error.
    void exec(const std::string& sql);

    sqlite3* db() const { return m_db; }

private:
    std::int64_t insertRow(std::int64_t parent, int type, const std::string& title, std::int64_t fk,
                           std::int64_t added, const std::string& guid);

    sqlite3* m_db = nullptr;
    std::int64_t m_nextPosition = 0;
};

// Runs SQL on the database in file (made when missing), failing the test on an error.
void runSql(const std::filesystem::path& file, const std::string& sql);

// Chromium's JSON: a link, a folder, and a whole file with its three roots.
std::string chromiumLink(const std::string& name, const std::string& url, const std::string& dateAdded = "0");
std::string chromiumFolder(const std::string& name, const std::string& children);
std::string chromiumFile(const std::string& bar, const std::string& other = {}, const std::string& synced = {});

// Microseconds since 1601 of seconds since 1970, as Chromium writes them.
std::string chromiumDate(std::int64_t seconds);
