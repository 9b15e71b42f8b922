#pragma once
// The left pane: the topic tree. Rebuilt from the document on every update, all
// branches collapsed; selecting a topic, by mouse or keyboard, tells the other
// views which topic it is (hint HINT_TOPIC_SELECTED).

#include <QTreeView>

#include "pane_view.h"
#include "topic_tree_model.h"

class MyTreeView final : public QTreeView, public PaneView {
public:
    MyTreeView(CTrellisDoc& doc, QWidget* parent = nullptr);

    // Rebuilds the whole tree; the arguments are not looked at.
    void OnUpdate(CView* sender, long hint, StoreObject* hintObject) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    // Tells the other views; topic is null when no item is selected any more.
    void topicSelected(StoreObject* topic);

    TopicTreeModel m_model;
};
