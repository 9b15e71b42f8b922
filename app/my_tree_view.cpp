#include "my_tree_view.h"

#include <QKeyEvent>

#include "bookmarks/trellis_doc.h"

MyTreeView::MyTreeView(CTrellisDoc& doc, QWidget* parent) : QTreeView(parent), PaneView(*this, doc)
{
    setModel(&m_model);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
}

void MyTreeView::OnUpdate(CView*, long, StoreObject*)
{
    // A reset drops the selection without a signal, so the views are told here.
    const bool hadSelection = selectionModel()->hasSelection();
    m_model.rebuild(GetDocument().m_rootTopic);
    if (hadSelection)
        topicSelected(nullptr);
}

void MyTreeView::keyPressEvent(QKeyEvent* event)
{
    // '*' would expand every branch below the item at once, which a deep
    // enough nesting turns into a recursion as deep as the nesting.
    if (isEditingKey(*event) || event->key() == Qt::Key_Asterisk) {
        event->ignore();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void MyTreeView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    topicSelected(rows.isEmpty() ? nullptr : m_model.topicAt(rows.first()));
}

void MyTreeView::topicSelected(StoreObject* topic)
{
    GetDocument().UpdateAllViews(this, HINT_TOPIC_SELECTED, topic);
}
