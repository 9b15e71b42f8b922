#pragma once
// The bookmark document: one collection of topics and links for the whole run
// of the program, with the framework's loading and saving, the Favorites
// commands and the link check. The collection is never cleared: File New keeps
// it, File Open and the Favorites import merge into it. The Favorites folder and
// the fetching of URLs belong to higher layers, which the document is given at
// construction as services.

#include <string>
#include <vector>

#include "bookmarks/bookmark_collection.h"
#include "bookmarks/bookmark_reader.h"
#include "bookmarks/favorites_exchange.h"
#include "bookmarks/link_checking.h"
#include "platform/document.h"
#include "platform/user_interface.h"

struct DocumentMessage;

// Update hints sent to the views.
constexpr long HINT_CONTENT_CHANGED = 0;
constexpr long HINT_TOPIC_SELECTED = 101;

// What the document needs of its surroundings. Every member may be left null.
struct DocumentServices {
    // Messages and the wait cursor; null: nobody is told.
    UserInterface* ui = nullptr;
    // The Favorites folder; null: Import and Export Favorites find no folder.
    FavoritesExchange* favorites = nullptr;
    // Checks of links; null: no URL can be fetched.
    LinkCheckService* linkChecks = nullptr;
};

class CTrellisDoc : public CDocument, public BookmarkCollection {
public:
    explicit CTrellisDoc(DocumentServices services = {});
    ~CTrellisDoc() override;

    // Loads (merging) or saves the bookmark file, by the archive's direction. A
    // file that is not empty and holds no list, or holds a NUL byte in its first
    // 4 KiB, is refused as not a bookmark file and leaves the collection as it was.
    void Serialize(Archive& archive) override;
    // Keeps the collection as it is.
    bool OnNewDocument() override;
    // What the latest load read, also one that failed part way.
    const ReadResult& LastRead() const { return m_lastRead; }

    // Import Favorites: merges the folder into the collection and tells the views
    // (hint 0), under the wait cursor. A folder that is not there is said so in
    // a message; without the service nothing happens.
    ImportResult OnImportFavorites();
    // Export Favorites: writes into the folder what did not come from it, under
    // the wait cursor; one message for each directory that could not be made,
    // or one for a folder that is not there.
    ExportResult OnExportFavorites();

    // Starts the check of url; the title is not used. The result comes as one
    // message, and to the observers. A check asked for while one of any document
    // runs is refused without a word. Returns true, always.
    bool CheckLink(const std::string& title, const std::string& url);
    // The end of the check in progress: shows its result and drops it.
    void OnLinkChecked();
    // True while a check of this or another document runs.
    static bool LinkCheckRunning();
    void AddLinkCheckObserver(LinkCheckObserver& observer);
    void RemoveLinkCheckObserver(LinkCheckObserver& observer);

    UserInterface& ui() const { return *m_services.ui; }

    // The check in progress, holding one reference; null when none runs.
    PendingLinkCheck* m_pLinkCheck = nullptr;
    // The URL of the latest check.
    std::string m_strCheckUrl;

private:
    void readBookmarkFile(Archive& archive);
    void show(const DocumentMessage& message);
    // Drops a pending check without telling anyone.
    void AbandonLinkCheck();

    // Stand in for services the document was given none of.
    SilentUserInterface m_silentUi;
    NoLinkCheckService m_noLinkChecks;
    // As given, with ui and linkChecks always set.
    DocumentServices m_services;
    ReadResult m_lastRead;
    std::vector<LinkCheckObserver*> m_linkCheckObservers;
};
