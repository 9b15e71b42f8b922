/*
 * Test fixture that runs the application. ScriptedDialogs answers each dialog call from queues the
 * test fills beforehand and records what it was asked. AppTest builds the app over a settings file
 * in the fixture's directory and drives the frame, tree and list with Qt events. It also reads
 * back what is shown as plain text for comparison. Modal dialogs and popup menus are answered by a
 * zero-delay timer, queued before the call that opens them, so it fires inside their event loop.
 * Helper functions write bookmark HTML files for the app to open.
 */
#include "app_fixture.h"

#include <fstream>
#include <sstream>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "bookmarks/bookmark_writer.h"

namespace {

// The first answer of the queue, taken from it; nothing when the queue is empty.
template <typename Answer>
std::optional<Answer> take(std::deque<Answer>& answers)
{
    // An empty queue yields nothing, so each caller picks its own default answer.
    if (answers.empty())
        return std::nullopt;
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

} // namespace

std::optional<std::filesystem::path> ScriptedDialogs::OpenFileName(QWidget*)
{
    return take(openAnswers);
}

std::optional<std::filesystem::path> ScriptedDialogs::SaveFileName(QWidget*, const std::filesystem::path& proposed)
{
    // The proposed name is recorded even when no answer is queued.
    proposedSaveNames.push_back(proposed);
    return take(saveAnswers);
}

SaveAnswer ScriptedDialogs::SaveChanges(QWidget*, const std::string& name)
{
    askedToSave.push_back(name);
    // With no queued answer the dialog counts as cancelled.
    return take(saveChangesAnswers).value_or(SaveAnswer::Cancel);
}

std::optional<std::filesystem::path> ScriptedDialogs::FolderName(QWidget*, const std::filesystem::path& current)
{
    proposedFolders.push_back(current);
    return take(folderAnswers);
}

bool ScriptedDialogs::AskYesNo(QWidget*, const std::string& question)
{
    questions.push_back(question);
    // With no queued answer the question counts as answered no.
    return take(yesNoAnswers).value_or(false);
}

AppTest::AppTest()
    : settings(std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat))
{
    // settings is built in the initializer list, so it exists before the app's context takes a
    // reference to it.
    app = std::make_unique<CTrellisApp>(AppContext{*settings, ui, dialogs, urls});
}

AppTest::~AppTest() = default;

bool AppTest::start(const CommandLineInfo& info)
{
    // The window is activated only after a successful start.
    if (!app->InitInstance(info))
        return false;
    activate();
    return true;
}

std::filesystem::path AppTest::file(const std::string& name) const
{
    return std::filesystem::path(dir.path().toStdString()) / name;
}

std::filesystem::path AppTest::writeFile(const std::string& name, const std::string& content) const
{
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before its path is returned.
    std::ofstream(file(name), std::ios::binary) << content;
    return file(name);
}

std::filesystem::path AppTest::writeBookmarks(const std::string& name, const std::string& body) const
{
    // The body, usually built from topicEntry and linkEntry, is wrapped in the bookmark file
    // header and its outermost list.
    return writeFile(name, "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n"
                           "<DL><p>\n" + body + "</DL><p>\n");
}

std::string topicEntry(const std::string& title, const std::string& body)
{
    // A topic is a heading followed by its own nested list of entries.
    return "<DT><H3 ADD_DATE=\"1\">" + title + "</H3>\n<DL><p>\n" + body + "</DL><p>\n";
}

std::string linkEntry(const std::string& title, const std::string& url)
{
    return "<DT><A HREF=\"" + url + "\" ADD_DATE=\"2\">" + title + "</A>\n";
}

std::string AppTest::caption() const
{
    QString title = frame().windowTitle();
    // Qt's "[*]" placeholder becomes "*" when the window is modified and is removed otherwise:
    // "name[*]" reads "name*" or "name".
    title.replace(QStringLiteral("[*]"), frame().isWindowModified() ? QStringLiteral("*") : QString());
    return title.toStdString();
}

std::string AppTest::shownTree() const
{
    std::string out;
    // indexBelow follows display order through expanded items only, so children of collapsed
    // branches are not listed.
    for (QModelIndex index = tree().model()->index(0, 0); index.isValid(); index = tree().indexBelow(index)) {
        int depth = 0;
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
            ++depth;
        // Two spaces per level: a child of a top item is indented by 2, a grandchild by 4.
        out += std::string(2 * std::size_t(depth), ' ') + index.data().toString().toStdString() + "\n";
    }
    return out;
}

std::string AppTest::shownRows() const
{
    std::string out;
    const QAbstractItemModel& model = *list().model();
    for (int row = 0; row < model.rowCount(); ++row)
        out += model.index(row, 0).data().toString().toStdString() + " | " +
               model.index(row, LinkListModel::UrlColumn).data().toString().toStdString() + "\n";
    return out;
}

std::string AppTest::shownColumns() const
{
    std::string out;
    const QHeaderView& header = *list().horizontalHeader();
    // Columns come in visual order with hidden ones skipped, each as its header text and width,
    // for example "Title 200, URL 300".
    for (int visual = 0; visual < header.count(); ++visual) {
        const int section = header.logicalIndex(visual);
        if (header.isSectionHidden(section))
            continue;
        out += (out.empty() ? "" : ", ") + list().model()->headerData(section, Qt::Horizontal).toString().toStdString() +
               " " + std::to_string(header.sectionSize(section));
    }
    return out;
}

QModelIndex AppTest::treeItem(const QString& title) const
{
    for (QModelIndex index = tree().model()->index(0, 0); index.isValid(); index = tree().indexBelow(index))
        if (index.data().toString() == title)
            return index;
    // ADD_FAILURE marks the test failed but lets it continue with an invalid index.
    ADD_FAILURE() << "no shown tree item " << title.toStdString();
    return {};
}

void AppTest::clickTreeItem(const QString& title) const
{
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().visualRect(treeItem(title)).center());
}

void AppTest::clickListRow(int row, Qt::KeyboardModifiers modifiers) const
{
    const QModelIndex index = list().model()->index(row, 0);
    // For a row that does not exist, the click lands near the bottom of the viewport, below the
    // rows of a short list.
    const QPoint where = index.isValid() ? list().visualRect(index).center()
                                         : QPoint(10, list().viewport()->height() - 5);
    QTest::mouseClick(list().viewport(), Qt::LeftButton, modifiers, where);
}

void AppTest::trigger(CommandId id) const
{
    // Command state is refreshed first, so an action that should be disabled is disabled, and
    // QAction ignores trigger while disabled.
    frame().UpdateCommandUI();
    frame().Action(id)->trigger();
}

bool AppTest::enabled(CommandId id) const
{
    // The state is not refreshed here; it is read as the last UpdateCommandUI or trigger left it.
    return frame().Action(id)->isEnabled();
}

std::string AppTest::menuText(CommandId id) const
{
    frame().UpdateCommandUI();
    return frame().Action(id)->text().toStdString();
}

void AppTest::answerDialog(std::vector<std::pair<QString, QString>> texts, bool accept)
{
    // The test calls this before the action that opens the dialog, and the zero-delay timer then
    // fires inside the dialog's event loop.
    QTimer::singleShot(0, [this, texts = std::move(texts), accept] {
        QWidget* dialog = QApplication::activeModalWidget();
        // A failed ASSERT here returns only from the lambda, not from the test.
        ASSERT_TRUE(dialog);
        for (const auto& [name, text] : texts) {
            auto* field = dialog->findChild<QLineEdit*>(name);
            ASSERT_TRUE(field) << name.toStdString();
            field->setText(text);
        }
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        // When Ok is disabled, Cancel is clicked even if accept was asked, and dialogOk tells the
        // test so.
        dialogOk = buttons->button(QDialogButtonBox::Ok)->isEnabled();
        const auto* why = dialog->findChild<QLabel*>(QStringLiteral("why"));
        // A label named "why" is read only while shown; otherwise dialogSays is empty.
        dialogSays = why && !why->isHidden() ? why->text() : QString();
        buttons->button(accept && dialogOk ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
}

QStringList AppTest::contextMenu(QAbstractItemView& view, QPoint at, const QString& choose) const
{
    // A null point stands for the bottom-left corner of the viewport.
    if (at.isNull())
        at = QPoint(5, view.viewport()->height() - 5);
    QStringList shown;
    // The lambda fills shown by reference, so it must run while the menu that sendEvent opens is
    // showing.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        QAction* chosen = nullptr;
        for (QAction* item : menu->actions()) {
            // The shortcut after the tab and the '&' mnemonic markers are dropped: "&Open\tCtrl+O"
            // reads "Open".
            const QString text = item->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
            shown << (item->isSeparator() ? QStringLiteral("--") : text + (item->isEnabled() ? "" : " (greyed)"));
            if (text == choose && item->isEnabled())
                chosen = item;
        }
        // The menu closes before the chosen action runs, so the action does not run under an open
        // popup.
        menu->close();
        if (chosen)
            chosen->trigger();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &event);
    return shown;
}

void AppTest::activate() const
{
    frame().activateWindow();
    // EXPECT rather than ASSERT, so a window that never becomes active fails the test without
    // stopping it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&frame()));
}

void AppTest::typeInPlace(const QString& text) const
{
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "no editor open";
    // The whole current text is replaced, not appended to.
    editor->selectAll();
    editor->insert(text); // as typed; key clicks take ASCII only
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor hands its text on from the event loop
}

void AppTest::selectRows(const std::vector<int>& rows) const
{
    list().setFocus();
    list().selectionModel()->clearSelection();
    for (int row : rows)
        list().selectionModel()->select(list().model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (!rows.empty())
        list().selectionModel()->setCurrentIndex(list().model()->index(rows.front(), 0), QItemSelectionModel::NoUpdate);
}

void AppTest::dropOn(QAbstractItemView& view, const QModelIndex& item, const QMimeData& data, At where,
                     Qt::KeyboardModifiers modifiers) const
{
    const QRect rect = view.visualRect(item);
    // An invalid item aims at empty space near the bottom; At::On aims at the item's center,
    // anything else just inside its top edge.
    const QPoint at = !item.isValid()    ? QPoint(5, view.viewport()->height() - 5)
                      : where == At::On ? rect.center()
                                        : rect.topLeft() + QPoint(5, 1);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    // As a drag out of the window proposes: move, unless Ctrl is held.
    const Qt::DropAction proposed = modifiers & Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction;
    // Enter, move and drop are sent in the order a real drag delivers them, each proposing the
    // same action.
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, modifiers);
    enter.setDropAction(proposed);
    QApplication::sendEvent(view.viewport(), &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, modifiers);
    move.setDropAction(proposed);
    QApplication::sendEvent(view.viewport(), &move);
    QDropEvent drop(at, actions, &data, Qt::LeftButton, modifiers);
    drop.setDropAction(proposed);
    QApplication::sendEvent(view.viewport(), &drop);
}

std::string AppTest::savedBytes() const
{
    std::ostringstream out;
    Archive archive(out);
    // The document goes through the same writer a save uses, into a string, so tests compare bytes
    // without a file.
    BookmarkWriter(doc()).writeBookmarkFile(archive);
    return out.str();
}
