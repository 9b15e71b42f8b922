#pragma once
// One pane of the main frame's splitter: a view of the document and, while it is
// the active view, the first receiver of commands. Both panes take F6 and
// Shift+F6, which make the other pane the active view.

#include <span>

#include "platform/command_target.h"
#include "platform/document.h"

class CTrellisDoc;
class QAbstractItemView;
class QKeyEvent;
class QPoint;
struct MenuItem;

class PaneView : public CView, public CCmdTarget {
public:
    // Registers with doc until destroyed; widget is the view's own control.
    PaneView(QAbstractItemView& widget, CTrellisDoc& doc);
    ~PaneView() override;

    CTrellisDoc& GetDocument() const { return m_doc; }

protected:
    // Keys that would undo, cut, copy or paste in the control itself: those are
    // the window's commands, so when a command is off its key does nothing.
    static bool isEditingKey(const QKeyEvent& event);
    // A context menu of this pane's commands at a point of the screen; items
    // this pane cannot run now are greyed.
    void showContextMenu(const QPoint& at, std::span<const MenuItem> items);

private:
    void activateOtherPane();

    QAbstractItemView& m_widget;
    CTrellisDoc& m_doc;
};
