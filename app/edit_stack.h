#pragma once
// Every change a user makes to the collection, as one undoable step each. After
// a step is done, undone or redone, the views are told what changed, and the
// document counts as modified unless the steps are back where it was last saved
// or opened.

#include <vector>

#include <QObject>
#include <QUndoStack>

#include "bookmarks/bookmark_edits.h"

class CTrellisDoc;

// What a step changed, as update hints beside the document's own.
// Topics (and maybe links): the tree rebuilds, keeping what it can.
constexpr long HINT_TOPICS_CHANGED = 102;
// Only links.
constexpr long HINT_LINKS_CHANGED = 103;

class EditStack final : public QObject {
    Q_OBJECT
public:
    explicit EditStack(CTrellisDoc& doc);

    // Each runs one edit as a step and returns whether it changed anything; an
    // edit that changes nothing makes no step. A step is named text, or verb
    // and what it took ("Delete 3 Links").
    bool Insert(const Destination& where, const Clip& clip, const QString& text);
    bool Remove(const ItemSelection& items, const QString& verb);
    MoveResult::Outcome Move(const ItemSelection& items, const Destination& where, const QString& verb);
    // Sets the texts of one or many items in one step.
    bool SetTexts(const std::vector<TextEdit>& edits, const QString& text);

    void Undo();
    void Redo();
    bool CanUndo() const { return m_stack.canUndo(); }
    bool CanRedo() const { return m_stack.canRedo(); }
    QString UndoText() const { return m_stack.undoText(); }
    QString RedoText() const { return m_stack.redoText(); }

    // Forgets every step: the document is as it was just opened.
    void Clear();
    // The document was just saved.
    void SetSaved();
    // Undoes every step since the document was saved or opened, when that state
    // can still be reached; the views are told once.
    void RevertToSaved();

    // The items that the latest step, undo or redo put in place.
    const std::vector<StoreObject*>& Touched() const { return m_touched; }

    // For the steps: the edits of the document, and the news that one ran,
    // leaving the items at present in place.
    BookmarkEdits Edits();
    void Applied(const ItemSelection& present, bool topicsChanged);

signals:
    // The steps changed: what Undo and Redo would do, whether the document is modified.
    void changed();

private:
    void push(QUndoCommand* command);

    CTrellisDoc& m_doc;
    QUndoStack m_stack;
    std::vector<StoreObject*> m_touched;
    // While reverting, the views wait for one update at the end.
    bool m_quiet = false;
};

// "Delete 3 Links", "Move Topic", "Paste 2 Topics and 1 Link".
QString stepName(const QString& verb, std::size_t topics, std::size_t links);
