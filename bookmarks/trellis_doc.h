#pragma once
// The bookmark document: one collection of topics and links for the whole run,
// kept in the object store under the schema of classes "topic" and "link".
// The collection is never cleared: File New keeps it, File Open and the
// Favorites import merge into it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bookmarks/child_index.h"
#include "bookmarks/handles.h"
#include "platform/document.h"
#include "platform/url_moniker.h"
#include "platform/user_interface.h"
#include "store/object_store.h"

class LinkCheckCallback;
class Shell;

// Update hints sent to the views.
constexpr long HINT_CONTENT_CHANGED = 0;
constexpr long HINT_TOPIC_SELECTED = 101;

// Bit 0 of "flags": the item was taken from the Favorites folder.
constexpr std::int32_t FLAG_FROM_FAVORITES = 1;

// What the document needs of its surroundings. Every member may be left null.
struct DocumentServices {
    // Messages and the wait cursor; null: nobody is told.
    UserInterface* ui = nullptr;
    // Where the Favorites folder is; null: the default folder.
    const Shell* shell = nullptr;
    // Fetching for the link check; null: no URL can be fetched.
    UrlMoniker* urls = nullptr;
};

class CTrellisDoc : public CDocument, private ValueObserver {
public:
    explicit CTrellisDoc(DocumentServices services = {});
    ~CTrellisDoc() override;

    // A new topic attached to nothing.
    TopicHandle NewTopic(const std::string& title);
    // The first child of parent titled title (exact bytes), else a new last child.
    TopicHandle FindOrCreateSubtopic(TopicHandle& parent, const std::string& title);
    // The first link of topic with that title and URL, else a new last link.
    LinkHandle FindOrCreateLink(TopicHandle& topic, const std::string& title, const std::string& url);

    // Loads (merging) or saves the bookmark file, by the archive's direction.
    void Serialize(Archive& archive) override;
    // Keeps the collection as it is.
    bool OnNewDocument() override;

    // Favorites import and export (favorites/import_favorites.cpp, export_favorites.cpp).
    void OnImportFavorites();
    void OnExportFavorites();

    // Link check (favorites/link_check.cpp). The outcome comes as a message.
    bool CheckLink(const std::string& title, const std::string& url);
    void OnLinkChecked();
    // Run at the end of OnLinkChecked, so a window knows the check has reported.
    std::function<void()> m_onLinkCheckReported;

    UserInterface& ui() const { return *m_services.ui; }

private:
    // Loading: bookmark_reader.cpp, in the order the steps run.
    void readBookmarkFile(Archive& archive);
    void readList(Archive& archive, std::string& line, TopicHandle& topic);
    enum class EntryEnd { Next, List, EndOfFile };
    EntryEnd readEntry(Archive& archive, std::string& line, TopicHandle& topic, TopicHandle& child);
    static std::int32_t parseAddDate(std::string_view line);
    static std::string cleanTitle(std::string text);
    static void skipLine(Archive& archive, std::string& line);

    // Saving: bookmark_writer.cpp.
    void writeBookmarkFile(Archive& archive);
    void writeTopic(Archive& archive, TopicHandle& topic, int level);

    // Keeps the find-or-create index right when a title or URL changes.
    void valueChanged(StoreObject& object, const Value& value) override;
    void objectDestroyed(StoreObject& object) override;

    // Favorites import and export steps.
    // The given shell, else one over the default Favorites folder.
    Shell favoritesShell() const;
    // Import (import_favorites.cpp), in the order the steps run. The shell's types
    // are declared by their first mention, so this header needs none of the shell.
    void importFolder(class IMalloc& allocator, TopicHandle& parent, class IShellFolder& folder);
    TopicHandle importSubfolder(IShellFolder& folder, TopicHandle& parent, const struct ITEMIDLIST& item,
                                std::unique_ptr<IShellFolder>& subfolder);
    void importShortcuts(IMalloc& allocator, TopicHandle& parent, IShellFolder& folder);
    // Export (export_favorites.cpp).
    void exportTopic(const Shell& shell, TopicHandle& topic, std::string path);
    bool exportDirectory(const Shell& shell, TopicHandle& topic, const std::string& title, const std::string& path);
    void exportLinks(const Shell& shell, TopicHandle& topic, std::string& path);

    // Link check steps.
    // True while a check of this or another document runs: a new one is refused.
    static bool LinkCheckRunning();
    // Drops a pending check without telling anyone.
    void AbandonLinkCheck();

    // Stand in for services the document was given none of.
    SilentUserInterface m_silentUi;
    NoUrlMoniker m_noUrls;
    // As given, with ui and urls always set.
    DocumentServices m_services;

public:
    ObjectClass m_topicClass{"topic"};
    ObjectClass m_linkClass{"link"};
    std::string m_strBookmarkTitle;
    ObjectStore m_store;
    TopicHandle m_rootTopic;

    // Link check state.
    // The check in progress, holding one reference; null when none runs, so a
    // window can disable its check command while it is set.
    LinkCheckCallback* m_pLinkCheck = nullptr;
    // The URL of the latest check.
    std::string m_strCheckUrl;

private:
    ChildIndex m_childIndex;
};
