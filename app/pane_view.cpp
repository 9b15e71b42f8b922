/*
 * Serves as the base of both panes. It registers with the document for its whole lifetime, adds
 * the pane-switching commands, and builds context menus from MenuItem lists, enabling each entry
 * by this target's command state.
 */
#include "pane_view.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMenu>
#include <QSplitter>

#include "bookmarks/trellis_doc.h"
#include "command_table.h"
#include "platform/command_ids.h"

PaneView::PaneView(QAbstractItemView& widget, CTrellisDoc& doc) : m_widget(widget), m_doc(doc)
{
    m_doc.AddView(*this);
    // With two panes the next and the previous pane are the same one.
    AddCommand(ID_NEXT_PANE, [this] { activateOtherPane(); });
    AddCommand(ID_PREV_PANE, [this] { activateOtherPane(); });
}

PaneView::~PaneView()
{
    m_doc.RemoveView(*this);
}

bool PaneView::isEditingKey(const QKeyEvent& event)
{
    // Matching against the standard keys catches every sequence the platform binds to these
    // actions, not just one shortcut each.
    for (QKeySequence::StandardKey key : {QKeySequence::Undo, QKeySequence::Cut, QKeySequence::Copy,
                                          QKeySequence::Paste})
        if (event.matches(key))
            return true;
    return false;
}

void PaneView::showContextMenu(const QPoint& at, std::span<const MenuItem> items)
{
    QMenu menu(&m_widget);
    for (const MenuItem& item : items) {
        if (item.id == SEPARATOR) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromLatin1(item.text));
        action->setEnabled(StateOf(item.id).enabled);
        // The state is checked again when the action fires, so an item that became disabled while
        // the menu was open does nothing.
        QObject::connect(action, &QAction::triggered, &menu, [this, id = item.id] {
            if (StateOf(id).enabled)
                ExecuteCommand(id);
        });
    }
    menu.exec(at);
}

void PaneView::activateOtherPane()
{
    auto* splitter = qobject_cast<QSplitter*>(m_widget.parentWidget());
    // A pane not placed directly in a splitter, or alone in one, does nothing.
    if (!splitter || splitter->count() < 2)
        return;
    // Any index other than 0 picks widget 0; index 0 picks widget 1.
    const int other = splitter->indexOf(&m_widget) == 0 ? 1 : 0;
    splitter->widget(other)->setFocus(Qt::OtherFocusReason);
}
