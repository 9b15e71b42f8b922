#pragma once
// What the document needs of the Favorites folder: an import into its
// collection and an export of it, each returning what it did. The folder's own
// code lives in favorites/ and registers with the document through this.

#include <string>
#include <vector>

class BookmarkCollection;

struct ImportResult {
    enum class SkipReason {
        NotAShortcut, // a file whose name does not end in ".url"
        Unreadable,   // a shortcut file that could not be opened or read
        NoUrl,        // a shortcut file without a "URL=" line
        NotAFolder,   // a sub-folder that could not be opened: its topic stays empty
    };
    struct Skipped {
        std::string path;
        SkipReason reason;
    };

    // The Favorites folder's path, and whether it was there to import.
    std::string folder{};
    bool folderFound = false;
    std::size_t topicsAdded = 0;
    std::size_t linksAdded = 0;
    std::vector<Skipped> skipped{};
};

struct ExportResult {
    enum class Kind { Directory, File };
    struct Written {
        Kind kind;
        std::string path;
    };
    struct Failure {
        Kind kind;
        std::string path;
        std::string reason;
    };

    std::string folder{};
    bool folderFound = false;
    // Directories created and files written, in the order they were.
    std::vector<Written> written{};
    // In the order met. A directory that failed takes its topic's sub-tree with it.
    std::vector<Failure> failures{};

    std::size_t count(Kind kind) const
    {
        std::size_t n = 0;
        for (const Written& entry : written)
            n += entry.kind == kind;
        return n;
    }
};

class FavoritesExchange {
public:
    virtual ~FavoritesExchange() = default;
    // Merges the folder into collection, marking what it touched.
    virtual ImportResult importInto(BookmarkCollection& collection) = 0;
    // Writes what collection holds and the folder lacks into the folder.
    virtual ExportResult exportFrom(BookmarkCollection& collection) = 0;
};
