#pragma once
// The left pane: the topic tree, its root topic at the top. Selecting a topic,
// by mouse or keyboard, tells the other views which topic it is (hint
// HINT_TOPIC_SELECTED). Topics are made, renamed in place (F2), cut, copied,
// pasted into, deleted and dragged here, and their links checked.

#include <QTreeView>

#include "item_actions.h"
#include "pane_view.h"
#include "topic_tree_model.h"

class MyTreeView final : public QTreeView, public PaneView {
public:
    MyTreeView(CTrellisDoc& doc, const ViewServices& services, QWidget* parent = nullptr);
    ~MyTreeView() override;

    // Hint 0: rebuilds the tree with only the root item open and nothing
    // selected. An edit's hint (HINT_TOPICS_CHANGED): rebuilds it keeping what
    // was open and selected, and selects a topic the edit put in place. Other
    // hints change nothing.
    void OnUpdate(CView* sender, long hint, StoreObject* hintObject) override;
    // Selects the root topic's item.
    void SelectRoot();
    // The selected topic, or null.
    StoreObject* SelectedTopic() const;
    // What a drag of the selected topic carries.
    std::unique_ptr<QMimeData> SelectionMimeData() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void addEditCommands();
    // Checks every link of the selected topic and of the topics below it.
    void OnCheckLinks();
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    // Tells the other views; topic is null when no item is selected any more.
    void topicSelected(StoreObject* topic);

    void rebuildFresh();
    void rebuildKeepingState();
    std::vector<StoreObject*> topicsToSelect() const;
    std::vector<StoreObject*> openTopics() const;
    // The selected topic when it is not the root: what cut, copy and delete take.
    ItemSelection selectedItems() const;
    std::optional<Destination> destinationOf(int row, const QModelIndex& parent) const;
    bool drop(const QMimeData& data, Qt::DropAction action, int row, const QModelIndex& parent, bool dropNow);

    TopicTreeModel m_model;
    ItemActions m_actions;
};
