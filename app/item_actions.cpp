/*
 * Turns user actions in a pane into BookmarkEdits queries and EditStack steps reached through
 * m_services.edits, with refusals shown through m_services.say. Items are found by turning
 * StoreObject pointers into places in the tree, and typed texts pass through fileSafeTitle or
 * fileSafeUrl before they are stored. Clipboard and drag data are built from a copied Clip by
 * mimeDataOf; drags also carry the items' places, so a drop back into the same document can move
 * them instead of copying.
 */
#include "item_actions.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

#include "bookmark_mime.h"
#include "bookmarks/file_safe.h"
#include "bookmarks/schema.h"
#include "bookmarks/trellis_doc.h"
#include "edit_stack.h"
#include "properties_dialog.h"
#include "text.h"

namespace {

std::string bytesOf(const QString& text)
{
    return text.toUtf8().toStdString();
}

// What is typed, as the bookmark file can hold it. A title holding '<' or a line
// break never comes here: it is refused as it is typed.
std::string titleBytes(const QString& title)
{
    return fileSafeTitle(bytesOf(title));
}

std::string urlBytes(const QString& url)
{
    return fileSafeUrl(bytesOf(url.trimmed()));
}

QString verbOf(Qt::DropAction action)
{
    return action == Qt::CopyAction ? QStringLiteral("Copy") : QStringLiteral("Move");
}

} // namespace

std::int32_t addDateNow()
{
    // Seconds since the epoch, clamped into 0..INT32_MAX so the value fits the field; a clock set
    // before the epoch gives 0.
    return std::int32_t(std::clamp<qint64>(QDateTime::currentSecsSinceEpoch(), 0, INT32_MAX));
}

ItemActions::ItemActions(CTrellisDoc& doc, ViewServices services, QWidget& view)
    : m_doc(doc), m_services(std::move(services)), m_view(view)
{
}

std::optional<TopicPath> ItemActions::PathOf(const StoreObject* topic) const
{
    if (!topic)
        return std::nullopt;
    return BookmarkEdits(m_doc).PathOf(*topic);
}

ItemSelection ItemActions::SelectionOf(const std::vector<StoreObject*>& items) const
{
    return BookmarkEdits(m_doc).SelectionOf(items);
}

std::optional<ItemPlace> ItemActions::PlaceOf(StoreObject* item) const
{
    const ItemSelection selection = SelectionOf({item});
    if (selection.empty())
        return std::nullopt;
    const TopicItems& found = selection.front();
    // A selection made of one item holds either one topic or one link under its container, so the
    // first non-empty list gives its kind and index.
    if (!found.topics.empty())
        return ItemPlace{found.topic, ItemKind::Topic, found.topics.front()};
    return ItemPlace{found.topic, ItemKind::Link, found.links.front()};
}

void ItemActions::NewBookmark(const StoreObject* topic, std::size_t position)
{
    newItem(topic, ItemKind::Link, position);
}

void ItemActions::NewTopic(const StoreObject* topic, std::size_t position)
{
    newItem(topic, ItemKind::Topic, position);
}

void ItemActions::newItem(const StoreObject* topic, ItemKind kind, std::size_t position)
{
    const std::optional<TopicPath> path = PathOf(topic);
    if (!path)
        return;
    const bool link = kind == ItemKind::Link;
    const QString name = link ? QStringLiteral("New Bookmark") : QStringLiteral("New Topic");
    PropertiesDialog dialog(&m_view, name, link ? PropertiesDialog::Fields::TitleAndUrl : PropertiesDialog::Fields::Title,
                            name);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ClipItem made{kind, 0, titleBytes(dialog.title()), urlBytes(dialog.url()), addDateNow()};
    // position applies to the kind being made; the other kind's position is Destination::end.
    const Destination where{*path, link ? Destination::end : position, link ? position : Destination::end};
    m_services.edits.Insert(where, {made}, name);
}

void ItemActions::Rename(StoreObject* item, const QString& title)
{
    const std::optional<ItemPlace> place = PlaceOf(item);
    // A title shown as it was, though its bytes may not be UTF-8, stays as it was.
    // Topics and links both keep their title first.
    if (!place || title == displayText(textAt(*item, schema::topic::title)))
        return;
    // A non-empty refusal is shown in the status bar, and no step is made.
    if (const QString refusal = titleRefusal(title); !refusal.isEmpty()) {
        m_services.say(refusal);
        return;
    }
    const bool topic = place->kind == ItemKind::Topic;
    m_services.edits.SetTexts({{*place, TextField::Title, titleBytes(title)}},
                              topic ? QStringLiteral("Rename Topic") : QStringLiteral("Rename Link"));
}

void ItemActions::EditProperties(StoreObject* link)
{
    const std::optional<ItemPlace> place = PlaceOf(link);
    if (!place)
        return;
    const QString title = displayText(LinkHandle(link).title());
    const QString url = displayText(LinkHandle(link).url());
    PropertiesDialog dialog(&m_view, QStringLiteral("Properties"), PropertiesDialog::Fields::TitleAndUrl, title, url);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A text shown as it was, though its bytes may not be UTF-8, stays as it was.
    std::vector<TextEdit> changes;
    if (dialog.title() != title)
        changes.push_back({*place, TextField::Title, titleBytes(dialog.title())});
    // The URL is compared trimmed, as urlBytes trims it too, so adding only spaces changes
    // nothing.
    if (dialog.url().trimmed() != url)
        changes.push_back({*place, TextField::Url, urlBytes(dialog.url())});
    // With neither field changed, changes is empty and SetTexts makes no step.
    m_services.edits.SetTexts(changes, QStringLiteral("Edit Link"));
}

bool ItemActions::RetitleLinks(const std::vector<std::pair<StoreObject*, std::string>>& titles)
{
    std::vector<TextEdit> edits;
    // Links not in the tree, empty titles and titles equal to the stored bytes are skipped; the
    // name counts only the kept edits, e.g. three kept give "Retitle 3 Links".
    for (const auto& [item, title] : titles)
        if (const std::optional<ItemPlace> place = PlaceOf(item);
            place && !title.empty() && title != textAt(*item, schema::link::title))
            edits.push_back({*place, TextField::Title, title});
    return m_services.edits.SetTexts(edits, stepName(QStringLiteral("Retitle"), 0, edits.size()));
}

void ItemActions::Copy(const ItemSelection& items)
{
    const Clip clip = BookmarkEdits(m_doc).Copy(items);
    if (!clip.empty())
        QApplication::clipboard()->setMimeData(mimeDataOf(clip).release());
}

void ItemActions::Cut(const ItemSelection& items)
{
    // Copying first reads the items while they are still in the document.
    Copy(items);
    m_services.edits.Remove(items, QStringLiteral("Cut"));
}

void ItemActions::Delete(const ItemSelection& items)
{
    m_services.edits.Remove(items, QStringLiteral("Delete"));
}

void ItemActions::Paste(const Destination& where)
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data)
        return;
    insertClip(*data, where, QStringLiteral("Paste"), QStringLiteral("The clipboard holds no links or bookmarks."));
}

void ItemActions::Paste(const StoreObject* topic)
{
    if (const std::optional<TopicPath> path = PathOf(topic))
        Paste(Destination{*path});
}

void ItemActions::PrepareDrop(QDropEvent& event) const
{
    // Data carrying no places of this document came from elsewhere, so the drop is made a copy
    // whenever the source allows one.
    if (event.mimeData() && !placesIn(*event.mimeData(), &m_doc) && (event.possibleActions() & Qt::CopyAction))
        event.setDropAction(Qt::CopyAction);
}

bool ItemActions::Drop(const QMimeData& data, Qt::DropAction action, const Destination& where, bool dropNow)
{
    if (onlyLocalFiles(data))
        return false;
    if (const std::optional<ItemSelection> places = placesIn(data, &m_doc)) {
        // Items of this document can always be taken, so the check pass ends here.
        if (!dropNow)
            return true;
        // A copy inside the document inserts a fresh clip of the places; the name counts them,
        // e.g. "Copy 2 Topics and 1 Link".
        if (action == Qt::CopyAction)
            return m_services.edits.Insert(where, BookmarkEdits(m_doc).Copy(*places),
                                           stepName(verbOf(action), topicCountOf(*places), linkCountOf(*places)));
        const MoveResult::Outcome outcome = m_services.edits.Move(*places, where, verbOf(action));
        if (outcome == MoveResult::Outcome::IntoItself)
            m_services.say(QStringLiteral("A topic cannot move into itself."));
        return outcome == MoveResult::Outcome::Moved;
    }
    if (!offersBookmarks(data))
        return false;
    // Outside data is taken only when it offers bookmarks; with dropNow false that is the whole
    // answer, otherwise its clip is inserted as an Add step.
    return !dropNow || insertClip(data, where, QStringLiteral("Add"), QStringLiteral("What was dropped holds no links or bookmarks."));
}

bool ItemActions::insertClip(const QMimeData& data, const Destination& where, const QString& verb,
                             const QString& nothing)
{
    const Clip clip = clipOf(data, addDateNow());
    if (clip.empty()) {
        m_services.say(nothing);
        return false;
    }
    // The name counts only the clip's top-level topics and links, not what they contain.
    const QString text = stepName(verb, topLevelCount(clip, ItemKind::Topic), topLevelCount(clip, ItemKind::Link));
    return m_services.edits.Insert(where, clip, text);
}

void ItemActions::Drag(const ItemSelection& items)
{
    if (items.empty())
        return;
    auto* drag = new QDrag(&m_view);
    drag->setMimeData(DragData(items).release());
    // MoveAction is the default, so a plain drop moves unless the target picks another action.
    drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
}

std::unique_ptr<QMimeData> ItemActions::DragData(const ItemSelection& items) const
{
    // The items go both as a clip, readable anywhere, and as places in m_doc, which placesIn later
    // matches against this document.
    std::unique_ptr<QMimeData> data = mimeDataOf(BookmarkEdits(m_doc).Copy(items));
    addPlaces(*data, items, &m_doc);
    return data;
}
