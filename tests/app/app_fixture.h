#pragma once
// A running Trellis window over a scratch directory and scratch settings, with
// every message and file dialog answered by the test.

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>

#include "app/file_dialogs.h"
#include "app/main_frame.h"
#include "app/my_list_view.h"
#include "app/my_tree_view.h"
#include "app/trellis_app.h"
#include "app/url_opener.h"
#include "bookmarks/trellis_doc.h"
#include "recording_ui.h"

// Readable failures for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using Message = RecordingUserInterface::Message;

// Answers the file dialogs from queues; an empty queue answers "cancelled".
class ScriptedDialogs final : public FileDialogs {
public:
    std::optional<std::filesystem::path> OpenFileName(QWidget*) override;
    std::optional<std::filesystem::path> SaveFileName(QWidget*, const std::filesystem::path& proposed) override;
    SaveAnswer SaveChanges(QWidget*, const std::string& name) override;
    std::optional<std::filesystem::path> FolderName(QWidget*, const std::filesystem::path& current) override;
    bool AskYesNo(QWidget*, const std::string& question) override;

    std::deque<std::filesystem::path> openAnswers;
    std::deque<std::filesystem::path> saveAnswers;
    std::vector<std::filesystem::path> proposedSaveNames;
    std::deque<SaveAnswer> saveChangesAnswers;
    // The names asked "Save changes to NAME?" about.
    std::vector<std::string> askedToSave;
    std::deque<std::filesystem::path> folderAnswers;
    // Where each folder chooser started.
    std::vector<std::filesystem::path> proposedFolders;
    // Answers to questions; an empty queue answers No.
    std::deque<bool> yesNoAnswers;
    std::vector<std::string> questions;
};

// Keeps the URLs it is asked to open; opens them when `opens` says so.
struct RecordingUrlOpener final : UrlOpener {
    bool OpenUrl(const QUrl& url) override
    {
        opened.push_back(url.toString().toStdString());
        return opens;
    }
    std::vector<std::string> opened;
    bool opens = true;
};

class AppTest : public testing::Test {
protected:
    AppTest();
    ~AppTest() override;

    // InitInstance with info; false when it failed. The window is shown and active.
    bool start(const CommandLineInfo& info = {});

    // A file in the scratch directory.
    std::filesystem::path file(const std::string& name) const;
    std::filesystem::path writeFile(const std::string& name, const std::string& content) const;
    // A bookmark file whose top list holds body.
    std::filesystem::path writeBookmarks(const std::string& name, const std::string& body) const;

    CTrellisDoc& doc() const { return app->GetDocument(); }
    CMainFrame& frame() const { return app->GetMainFrame(); }
    MyTreeView& tree() const { return frame().TreeView(); }
    MyListView& list() const { return frame().ListView(); }

    // The window's caption as shown: "*" after the name while the document is modified.
    std::string caption() const;
    // The tree as the user sees it: one line per shown item, two spaces per level.
    std::string shownTree() const;
    // The list: one line per row, "title | url".
    std::string shownRows() const;
    // The list's shown columns: "Title 200, Url 500".
    std::string shownColumns() const;
    // The index of the shown tree item with that title (the first one).
    QModelIndex treeItem(const QString& title) const;
    void clickTreeItem(const QString& title) const;
    // Clicks into the list at row (or below the rows when row is -1), with modifiers.
    void clickListRow(int row, Qt::KeyboardModifiers modifiers = {}) const;
    // Runs a command through its menu item, toolbar button or key.
    void trigger(CommandId id) const;
    bool enabled(CommandId id) const;
    // The text of a command's menu item.
    std::string menuText(CommandId id) const;

    // Answers the next modal dialog: types each text into the line edit of that
    // name, then presses OK (accept) or Cancel. dialogOk tells whether OK was enabled,
    // dialogSays what the dialog said about the texts then (its label "why").
    void answerDialog(std::vector<std::pair<QString, QString>> texts, bool accept = true);
    bool dialogOk = false;
    QString dialogSays;
    // Opens view's context menu at a point of its viewport (below the items when
    // at is null) and chooses the item called choose (its text without "&" and
    // keys), or none. Returns the items as shown, greyed ones marked.
    QStringList contextMenu(QAbstractItemView& view, QPoint at = {}, const QString& choose = {}) const;
    // Makes the window active again, as the desktop does when a dialog closes.
    void activate() const;
    // Types text into the editor that F2 opened and presses Enter.
    void typeInPlace(const QString& text) const;
    // Selects rows of the list, the first one current.
    void selectRows(const std::vector<int>& rows) const;
    // Drags data over a view and drops it onto item, or just above it, or onto
    // the empty space below the items when item is invalid; Ctrl copies.
    enum class At { On, Above };
    void dropOn(QAbstractItemView& view, const QModelIndex& item, const QMimeData& data, At at = At::On,
                Qt::KeyboardModifiers modifiers = {}) const;
    // What saving the document would write now.
    std::string savedBytes() const;

    QTemporaryDir dir;
    std::unique_ptr<QSettings> settings;
    RecordingUserInterface ui;
    ScriptedDialogs dialogs;
    RecordingUrlOpener urls;
    std::unique_ptr<CTrellisApp> app;
};

// Topic with links, in the bookmark file's form: topicEntry("News", linkEntry("A", "http://a/")).
std::string topicEntry(const std::string& title, const std::string& body = {});
std::string linkEntry(const std::string& title, const std::string& url);
