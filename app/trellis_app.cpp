/*
 * Owns the services, the document, its edit stack and the main window. InitInstance creates them
 * in dependency order, and they are destroyed in reverse declaration order. Commands are
 * registered in the constructor against ids. New, Open and the recent files all pass through
 * SaveModified before the document is replaced, and a successful new or open goes through
 * documentChanged to clear the edits and refresh the views, the title and the recent-file menu. As
 * DocumentHost, it answers the document's requests for save names, error reports and overwrite
 * questions.
 */
#include "trellis_app.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QSettings>

#include "about_dialog.h"
#include "bookmarks/command_ids.h"
#include "bookmarks/document_messages.h"
#include "bookmarks/trellis_doc.h"
#include "browser_import_dialog.h"
#include "command_table.h"
#include "edit_stack.h"
#include "favorites/favorites_folder.h"
#include "favorites/link_check.h"
#include "file_dialogs.h"
#include "main_frame.h"
#include "my_tree_view.h"
#include "platform/command_ids.h"
#include "register_state.h"
#include "session_checks.h"
#include "text.h"

CTrellisApp::CTrellisApp(AppContext context)
    : m_context(context), m_recentFiles(context.settings, RECENT_FILE_COUNT)
{
    // When no chooser is given, the app owns a dialog chooser; m_profileDialog keeps it alive
    // while m_context points at it.
    if (!m_context.profiles) {
        m_profileDialog = std::make_unique<QtProfileChooser>();
        m_context.profiles = m_profileDialog.get();
    }
    // The handlers use members created in InitInstance, so no command may run before it.
    addCommands();
}

CTrellisApp::~CTrellisApp() = default;

bool CTrellisApp::InitInstance(const CommandLineInfo& info)
{
    // Each object is made after those it takes references or pointers to: urls, then link checks,
    // then session checks and document, then edits and frame.
    m_favorites = std::make_unique<FavoritesFolder>(favoritesFolder(info));
    m_urls = std::make_unique<QtUrlMoniker>();
    m_linkChecks = std::make_unique<LinkCheck>(*m_urls);
    m_checks = std::make_unique<SessionChecks>(*m_linkChecks);
    m_doc = std::make_unique<CTrellisDoc>(DocumentServices{&m_context.ui, m_favorites.get(), m_linkChecks.get()});
    m_doc->SetHost(this);
    m_edits = std::make_unique<EditStack>(*m_doc);
    m_frame = std::make_unique<CMainFrame>(*this, *m_doc, *m_edits);
    m_frame->UpdateRecentFileMenu(m_recentFiles);
    if (info.file) {
        if (!OpenDocumentFile(*info.file))
            return false;
    } else {
        OnFileNew();
    }
    m_frame->show();
    return true;
}

const Shell& CTrellisApp::GetShell() const
{
    return m_favorites->shell();
}

namespace {
const QString favoritesFolderKey = QStringLiteral("FavoritesFolder");
}

std::filesystem::path CTrellisApp::favoritesFolder(const CommandLineInfo& info) const
{
    // Precedence: the command line, then the saved setting, then the shell's default. With neither
    // given, the default is used.
    if (info.favorites)
        return *info.favorites;
    const QString configured = m_context.settings.value(favoritesFolderKey).toString();
    return configured.isEmpty() ? Shell::defaultFavorites() : toPath(configured);
}

void CTrellisApp::addCommands()
{
    AddCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    AddCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    AddCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    AddCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    AddCommand(ID_IMPORT_FROM_BROWSER, [this] { OnImportFromBrowser(); });
    AddCommand(ID_FAVORITES_FOLDER, [this] { OnFavoritesFolder(); });
    AddCommand(ID_APP_EXIT, [this] { m_frame->close(); });
    // Recent-file ids run on from ID_FILE_MRU_FILE1. Entry i is enabled only while the list holds
    // more than i files, so with two files only the first two ids are enabled.
    for (int i = 0; i < RECENT_FILE_COUNT; ++i)
        AddCommand(ID_FILE_MRU_FILE1 + CommandId(i), [this, i] { OnOpenRecentFile(i); },
                   [this, i] { return CommandState{.enabled = i < m_recentFiles.count()}; });
}

bool CTrellisApp::OpenDocumentFile(const std::filesystem::path& path)
{
    // Reading a file is the heavy work that the register clearing must come before.
    clearUpperRegisterHalves();
    // On failure, the recent list and the edit stack are left as they were, because
    // documentChanged is not reached.
    if (FileResult error = m_doc->OnOpenDocument(path)) {
        ReportFileError(*error, FileOperation::Open);
        // A read that failed part-way keeps what it read; the views must show it.
        if (m_doc->LastRead().readAnything())
            updateViews();
        return false;
    }
    // The path is added before documentChanged, so the menu rebuilt there includes it.
    m_recentFiles.Add(path);
    documentChanged();
    return true;
}

bool CTrellisApp::SaveModified()
{
    if (!m_doc->IsModified())
        return true;
    switch (m_context.dialogs.SaveChanges(m_frame.get(), m_doc->GetTitle())) {
    case SaveAnswer::Save:
        // A failed save returns false, so the caller keeps the current document.
        return m_doc->DoSave(m_doc->GetPathName());
    case SaveAnswer::Discard:
        // The collection outlives the document, so its changes are taken back.
        m_edits->RevertToSaved();
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

// A document was made or opened: its edits start afresh.
void CTrellisApp::documentChanged()
{
    m_edits->Clear();
    updateViews();
    m_frame->OnUpdateFrameTitle();
    m_frame->UpdateRecentFileMenu(m_recentFiles);
}

// The views start over, with the root topic selected.
void CTrellisApp::updateViews()
{
    m_doc->SendInitialUpdate();
    m_frame->TreeView().SelectRoot();
}

void CTrellisApp::OnAppAbout()
{
    CAboutDialog(m_frame.get()).exec();
}

void CTrellisApp::OnFileNew()
{
    // Short-circuit order: a cancelled or failed SaveModified creates no new document.
    if (SaveModified() && m_doc->OnNewDocument())
        documentChanged();
}

void CTrellisApp::OnFileOpen()
{
    // The file dialog comes first, so cancelling it asks nothing about unsaved changes.
    if (std::optional<std::filesystem::path> path = m_context.dialogs.OpenFileName(m_frame.get()))
        if (SaveModified())
            OpenDocumentFile(*path);
}

void CTrellisApp::OnFilePrintSetup()
{
    // The printer is made on first use and kept, so page settings carry over within the run.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    QPageSetupDialog(m_printer.get(), m_frame.get()).exec();
}

// The folder chosen is kept for the next runs and used from now on, in place
// of the one named at start-up.
void CTrellisApp::OnFavoritesFolder()
{
    const std::optional<std::filesystem::path> chosen =
        m_context.dialogs.FolderName(m_frame.get(), m_favorites->shell().favorites());
    if (!chosen)
        return;
    // The setting is stored as display text and read back through toPath in favoritesFolder. The
    // folder object is replaced in place, so the pointer the document was given stays valid.
    m_context.settings.setValue(favoritesFolderKey, displayPath(*chosen));
    *m_favorites = FavoritesFolder(*chosen);
}

void CTrellisApp::OnOpenRecentFile(int index)
{
    if (!SaveModified())
        return;
    // A recent file that no longer opens leaves the list.
    const std::filesystem::path path = m_recentFiles[index];
    // The path was copied out because opening adds to the same list. The index is used only to
    // drop the entry when the open fails.
    if (!OpenDocumentFile(path)) {
        m_recentFiles.Remove(index);
        m_frame->UpdateRecentFileMenu(m_recentFiles);
    }
}

std::optional<std::filesystem::path> CTrellisApp::PromptSaveName(const CDocument& doc)
{
    // An unnamed document proposes its title plus .htm, so a title T gives T.htm.
    const std::filesystem::path proposed =
        doc.GetPathName().empty() ? std::filesystem::path(doc.GetTitle() + ".htm") : doc.GetPathName();
    return m_context.dialogs.SaveFileName(m_frame.get(), proposed);
}

void CTrellisApp::ReportFileError(const FileError& error, FileOperation operation)
{
    const DocumentMessage message = fileErrorMessage(error, operation);
    m_context.ui.MessageBox(message.text, message.style);
}

bool CTrellisApp::OverwriteChangedFile(const std::filesystem::path& path)
{
    return m_context.dialogs.AskYesNo(m_frame.get(), changedOnDiskQuestion(path.string()));
}

void CTrellisApp::PathNameChanged(const CDocument& doc)
{
    // A new name, as from Save As, joins the recent list and the menu at once.
    m_recentFiles.Add(doc.GetPathName());
    m_frame->OnUpdateFrameTitle();
    m_frame->UpdateRecentFileMenu(m_recentFiles);
}

void CTrellisApp::DocumentSaved(const CDocument&)
{
    // Marks the current edit as saved; SaveModified's Discard goes back to this point through
    // RevertToSaved.
    m_edits->SetSaved();
    m_frame->OnUpdateFrameTitle();
}
