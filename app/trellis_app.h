#pragma once
// The application: builds the one document and the main window, opens the file
// named on the command line, and receives the commands of the application
// (About, New, Open, Print Setup, the recent files, Exit). It is also the
// document's host, asking for file names and telling of file errors.

#include <filesystem>
#include <memory>

#include "command_line.h"
#include "platform/qt/qt_url_moniker.h"
#include "platform/command_target.h"
#include "platform/document.h"
#include "recent_file_list.h"

class CMainFrame;
class CTrellisDoc;
class EditStack;
class FavoritesFolder;
class FileDialogs;
class LinkCheck;
class ProfileChooser;
class SessionChecks;
class QPrinter;
class QSettings;
class Shell;
class UrlOpener;
class UserInterface;

// What the application is given: settings (organisation "Tolvar", application
// "Trellis" in the program), messages, file dialogs and the desktop's browser.
struct AppContext {
    QSettings& settings;
    UserInterface& ui;
    FileDialogs& dialogs;
    UrlOpener& urls;
    // Which browser profiles to import; null: the Import From Browser dialog.
    ProfileChooser* profiles = nullptr;
};

class CTrellisApp final : public CCmdTarget, public DocumentHost {
public:
    explicit CTrellisApp(AppContext context);
    ~CTrellisApp() override;

    // Builds the document and the main window, opens info's file (else starts a
    // new document) and shows the window. False when that file could not be
    // opened; the user has been told.
    bool InitInstance(const CommandLineInfo& info);

    // Opens path into the document, as File Open does after its dialog; false on
    // failure, which the user has been told of.
    bool OpenDocumentFile(const std::filesystem::path& path);
    // Before the document is left: a modified one is saved, or its changes since
    // it was last saved are undone, as the user answers. False when the user
    // cancelled or saving failed; nothing has changed then.
    bool SaveModified();

    const AppContext& Context() const { return m_context; }
    CTrellisDoc& GetDocument() const { return *m_doc; }
    EditStack& Edits() const { return *m_edits; }
    CMainFrame& GetMainFrame() const { return *m_frame; }
    const Shell& GetShell() const;
    // The checks of many links, and what every check of the session found.
    SessionChecks& Checks() const { return *m_checks; }
    const RecentFileList& RecentFiles() const { return m_recentFiles; }

    std::optional<std::filesystem::path> PromptSaveName(const CDocument& doc) override;
    void ReportFileError(const FileError& error, FileOperation operation) override;
    bool OverwriteChangedFile(const std::filesystem::path& path) override;
    void PathNameChanged(const CDocument& doc) override;
    void DocumentSaved(const CDocument& doc) override;

private:
    std::filesystem::path favoritesFolder(const CommandLineInfo& info) const;
    void addCommands();

    void OnAppAbout();
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnOpenRecentFile(int index);
    // Import From Browser (import_from_browser.cpp).
    void OnImportFromBrowser();
    void OnFavoritesFolder();
    void documentChanged();
    void updateViews();

    AppContext m_context;
    std::unique_ptr<ProfileChooser> m_profileDialog;
    RecentFileList m_recentFiles;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<FavoritesFolder> m_favorites;
    // Outlive the document, whose pending check they may still be fetching.
    std::unique_ptr<QtUrlMoniker> m_urls;
    std::unique_ptr<LinkCheck> m_linkChecks;
    // Outlives the window, whose panes show its results.
    std::unique_ptr<SessionChecks> m_checks;
    // The window goes before the edits and the document it shows.
    std::unique_ptr<CTrellisDoc> m_doc;
    std::unique_ptr<EditStack> m_edits;
    std::unique_ptr<CMainFrame> m_frame;
};
