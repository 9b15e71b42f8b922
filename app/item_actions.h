#pragma once
// What both panes do to the items they show: make new ones, rename, cut, copy,
// paste, delete, drag and drop. Every change is one undoable step; what cannot
// be done is said in the status bar.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <Qt>

#include "bookmarks/item_place.h"
#include "view_services.h"

class CTrellisDoc;
class QDropEvent;
class QMimeData;
class QWidget;
class StoreObject;

class ItemActions {
public:
    // view: the pane the dialogs and drags belong to.
    ItemActions(CTrellisDoc& doc, ViewServices services, QWidget& view);

    // Where topic stands; nothing when it is not in the tree.
    std::optional<TopicPath> PathOf(const StoreObject* topic) const;
    // The places of items (topics and links) in the tree.
    ItemSelection SelectionOf(const std::vector<StoreObject*>& items) const;
    std::optional<ItemPlace> PlaceOf(StoreObject* item) const;

    // Ask for the new item's texts, then make it in topic, before the link (or
    // subtopic) now at position.
    void NewBookmark(const StoreObject* topic, std::size_t position = Destination::end);
    void NewTopic(const StoreObject* topic, std::size_t position = Destination::end);
    // A title typed for item.
    void Rename(StoreObject* item, const QString& title);
    // Shows link's title and URL to change; what the user changed changes.
    void EditProperties(StoreObject* link);
    // New titles for links, in one step; an empty title, or one its link has
    // already, changes nothing. False when nothing changed.
    bool RetitleLinks(const std::vector<std::pair<StoreObject*, std::string>>& titles);

    void Copy(const ItemSelection& items);
    void Cut(const ItemSelection& items);
    void Delete(const ItemSelection& items);
    void Paste(const Destination& where);
    // Into topic, last.
    void Paste(const StoreObject* topic);

    // data dropped with action into where. With dropNow false it only says
    // whether the data would be taken. Files of this machine are not taken: the
    // window opens them.
    bool Drop(const QMimeData& data, Qt::DropAction action, const Destination& where, bool dropNow);
    // What comes from elsewhere is copied, never moved: its source must not
    // delete it. Call before the view handles a drop.
    void PrepareDrop(QDropEvent& event) const;
    // Drags items out of the view: dropped in this window they move (with Ctrl
    // they are copied), elsewhere they are copied.
    void Drag(const ItemSelection& items);
    // What such a drag carries.
    std::unique_ptr<QMimeData> DragData(const ItemSelection& items) const;

    const ViewServices& Services() const { return m_services; }

private:
    void newItem(const StoreObject* topic, ItemKind kind, std::size_t position);
    bool insertClip(const QMimeData& data, const Destination& where, const QString& verb, const QString& nothing);

    CTrellisDoc& m_doc;
    ViewServices m_services;
    QWidget& m_view;
};

// The "addDate" of an item made now.
std::int32_t addDateNow();
