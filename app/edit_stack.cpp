/*
 * Runs each bookmark edit through BookmarkEdits first and, only when it changed something, wraps
 * the result in a command pushed onto the QUndoStack, named by stepName. The stack's clean state
 * drives the document's modified flag, and its index and clean changes are passed on as changed().
 * Commands report back through Applied, which records the items they placed and sends the views
 * one hint.
 */
#include "edit_stack.h"

#include "bookmarks/trellis_doc.h"
#include "edit_commands.h"

namespace {

QString countOf(std::size_t count, const char* one, const char* many)
{
    // For a single item the count is left out: countOf(1, "Link", "Links") gives "Link", and
    // countOf(3, ...) gives "3 Links".
    return count == 1 ? QString::fromLatin1(one) : QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(many));
}

} // namespace

QString stepName(const QString& verb, std::size_t topics, std::size_t links)
{
    QStringList what;
    if (topics > 0)
        what << countOf(topics, "Topic", "Topics");
    if (links > 0)
        what << countOf(links, "Link", "Links");
    return verb + QLatin1Char(' ') + what.join(QStringLiteral(" and "));
}

EditStack::EditStack(CTrellisDoc& doc) : m_doc(doc)
{
    // The flag follows the clean index, so undoing back to the saved step clears it again.
    connect(&m_stack, &QUndoStack::cleanChanged, this, [this](bool clean) { m_doc.SetModifiedFlag(!clean); });
    connect(&m_stack, &QUndoStack::indexChanged, this, &EditStack::changed);
    connect(&m_stack, &QUndoStack::cleanChanged, this, &EditStack::changed);
}

BookmarkEdits EditStack::Edits()
{
    return BookmarkEdits(m_doc);
}

bool EditStack::Insert(const Destination& where, const Clip& clip, const QString& text)
{
    ItemSelection made = Edits().Insert(where, clip);
    if (made.empty())
        return false;
    push(new InsertCommand(*this, std::move(made), text));
    return true;
}

bool EditStack::Remove(const ItemSelection& items, const QString& verb)
{
    Removal removal = Edits().Remove(items);
    if (removal.groups.empty())
        return false;
    const ItemSelection taken = removal.places();
    const QString text = stepName(verb, topicCountOf(taken), linkCountOf(taken));
    push(new RemoveCommand(*this, std::move(removal), text));
    return true;
}

MoveResult::Outcome EditStack::Move(const ItemSelection& items, const Destination& where, const QString& verb)
{
    MoveResult result = Edits().Move(items, where);
    const MoveResult::Outcome outcome = result.outcome;
    // Only a real move becomes a step; other outcomes, such as IntoItself, return to the caller so
    // it can explain them.
    if (outcome == MoveResult::Outcome::Moved) {
        const QString text = stepName(verb, topicCountOf(result.to), linkCountOf(result.to));
        push(new MoveCommand(*this, std::move(result), where, text));
    }
    return outcome;
}

bool EditStack::SetTexts(const std::vector<TextEdit>& edits, const QString& text)
{
    TextChanges changes = Edits().SetTexts(edits);
    if (changes.done.empty())
        return false;
    push(new TextCommand(*this, std::move(changes), text));
    return true;
}

void EditStack::push(QUndoCommand* command)
{
    m_stack.push(command); // runs its redo, which only reports the first time
}

void EditStack::Undo()
{
    m_stack.undo();
}

void EditStack::Redo()
{
    m_stack.redo();
}

void EditStack::Clear()
{
    m_stack.clear();
    m_touched.clear();
}

void EditStack::SetSaved()
{
    m_stack.setClean();
}

void EditStack::RevertToSaved()
{
    // Nothing to do when the saved state has been dropped from the stack (cleanIndex -1) or is
    // already current.
    if (m_stack.cleanIndex() < 0 || m_stack.isClean())
        return;
    // setIndex undoes or redoes each step in turn, and each would call Applied; m_quiet holds
    // those back so the views get one HINT_TOPICS_CHANGED afterwards.
    m_quiet = true;
    m_stack.setIndex(m_stack.cleanIndex());
    m_quiet = false;
    m_touched.clear();
    m_doc.UpdateAllViews(nullptr, HINT_TOPICS_CHANGED);
}

void EditStack::Applied(const ItemSelection& present, bool topicsChanged)
{
    if (m_quiet)
        return;
    m_touched = Edits().ItemsAt(present);
    m_doc.UpdateAllViews(nullptr, topicsChanged ? HINT_TOPICS_CHANGED : HINT_LINKS_CHANGED);
}
