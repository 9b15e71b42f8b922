#pragma once
// The undoable steps, one per kind of edit. Each is made after its edit first
// ran, from what the edit returned, and names items by place; its redo runs
// the edit again only after an undo.

#include <QUndoCommand>

#include "bookmarks/bookmark_edits.h"

class EditStack;

// New items; undone by taking them out, redone by putting the same ones back.
class InsertCommand final : public QUndoCommand {
public:
    InsertCommand(EditStack& stack, ItemSelection made, const QString& text);
    void undo() override;
    void redo() override;

private:
    EditStack& m_stack;
    ItemSelection m_made;
    bool m_topics;
    Removal m_taken;
    bool m_first = true;
};

class RemoveCommand final : public QUndoCommand {
public:
    RemoveCommand(EditStack& stack, Removal removal, const QString& text);
    void undo() override;
    void redo() override;

private:
    EditStack& m_stack;
    Removal m_removal;
    bool m_first = true;
};

class MoveCommand final : public QUndoCommand {
public:
    MoveCommand(EditStack& stack, MoveResult result, Destination where, const QString& text);
    void undo() override;
    void redo() override;

private:
    EditStack& m_stack;
    MoveResult m_result;
    Destination m_where;
    bool m_topics;
    bool m_first = true;
};

// New texts of items; undone by the edits that took them back.
class TextCommand final : public QUndoCommand {
public:
    TextCommand(EditStack& stack, TextChanges changes, const QString& text);
    void undo() override;
    void redo() override;

private:
    void applied();

    EditStack& m_stack;
    TextChanges m_changes;
    bool m_first = true;
};
