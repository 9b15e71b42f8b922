/*
 * Undo commands that run BookmarkEdits through an EditStack, then report the change with Applied:
 * the items to select and whether topics were touched. QUndoStack::push calls redo right away, so
 * that first redo only reports. std::exchange clears m_first in the same test that reads it.
 */
#include "edit_commands.h"

#include "edit_stack.h"

namespace {

bool hasTopicsIn(const Removal& removal)
{
    for (const Removal::Group& group : removal.groups)
        if (!group.topics.empty())
            return true;
    return false;
}

} // namespace

InsertCommand::InsertCommand(EditStack& stack, ItemSelection made, const QString& text)
    : QUndoCommand(text), m_stack(stack), m_made(std::move(made)), m_topics(topicCountOf(m_made) > 0)
{
}

void InsertCommand::undo()
{
    // The taken items are kept so that redo puts back the very same ones; after undo nothing is
    // selected.
    m_taken = m_stack.Edits().Remove(m_made);
    m_stack.Applied({}, m_topics);
}

void InsertCommand::redo()
{
    if (!std::exchange(m_first, false))
        m_stack.Edits().Restore(m_taken);
    m_stack.Applied(m_made, m_topics);
}

RemoveCommand::RemoveCommand(EditStack& stack, Removal removal, const QString& text)
    : QUndoCommand(text), m_stack(stack), m_removal(std::move(removal))
{
}

void RemoveCommand::undo()
{
    m_stack.Applied(m_stack.Edits().Restore(m_removal), hasTopicsIn(m_removal));
}

void RemoveCommand::redo()
{
    if (!std::exchange(m_first, false))
        m_removal = m_stack.Edits().Remove(m_removal.places());
    m_stack.Applied({}, hasTopicsIn(m_removal));
}

MoveCommand::MoveCommand(EditStack& stack, MoveResult result, Destination where, const QString& text)
    : QUndoCommand(text), m_stack(stack), m_result(std::move(result)), m_where(std::move(where)),
      m_topics(hasTopicsIn(m_result.from))
{
}

void MoveCommand::undo()
{
    // The moved items are taken from where they landed first, so their old places are free again
    // when restored. The restored items become the selection.
    BookmarkEdits edits = m_stack.Edits();
    edits.Remove(m_result.to);
    m_stack.Applied(edits.Restore(m_result.from), m_topics);
}

void MoveCommand::redo()
{
    // The tree is as it was before the first run, so the same move lands the same way.
    if (!std::exchange(m_first, false))
        m_result = m_stack.Edits().Move(m_result.from.places(), m_where);
    m_stack.Applied(m_result.to, m_topics);
}

TextCommand::TextCommand(EditStack& stack, TextChanges changes, const QString& text)
    : QUndoCommand(text), m_stack(stack), m_changes(std::move(changes))
{
}

void TextCommand::undo()
{
    m_stack.Edits().SetTexts(m_changes.undo);
    applied();
}

void TextCommand::redo()
{
    if (!std::exchange(m_first, false))
        m_stack.Edits().SetTexts(m_changes.done);
    applied();
}

void TextCommand::applied()
{
    ItemSelection present;
    bool topics = false;
    for (const TextEdit& edit : m_changes.done) {
        // Each edited item gets a group of its own, even when several share a topic; for example,
        // two links renamed in one topic give two groups.
        TopicItems& item = present.emplace_back(TopicItems{edit.place.topic, {}, {}});
        (edit.place.kind == ItemKind::Topic ? item.topics : item.links).push_back(edit.place.index);
        topics = topics || edit.place.kind == ItemKind::Topic;
    }
    m_stack.Applied(present, topics);
}
