/*
 * Each target maps command ids to a handler and an optional state query. A route asks its targets
 * in order and gives the command to the first with an entry, running it only when that entry's
 * state is enabled.
 */
#include "command_target.h"

bool CCmdTarget::HandlesCommand(CommandId id) const
{
    return m_commands.contains(id);
}

void CCmdTarget::ExecuteCommand(CommandId id)
{
    const auto found = m_commands.find(id);
    if (found != m_commands.end())
        found->second.handler();
}

CommandState CCmdTarget::StateOf(CommandId id) const
{
    const auto found = m_commands.find(id);
    if (found == m_commands.end())
        return {};
    // An entry without a query counts as enabled and unchecked; no entry at all gives the default,
    // disabled.
    return found->second.state ? found->second.state() : CommandState{.enabled = true};
}

void CCmdTarget::AddCommand(CommandId id, Handler handler, StateQuery state)
{
    // Adding an id again replaces its earlier entry.
    m_commands[id] = Entry{std::move(handler), std::move(state)};
}

CommandRoute::CommandRoute(std::initializer_list<CCmdTarget*> targets)
{
    for (CCmdTarget* target : targets)
        if (target)
            m_targets.push_back(target);
}

CCmdTarget* CommandRoute::Receiver(CommandId id) const
{
    for (CCmdTarget* target : m_targets)
        if (target->HandlesCommand(id))
            return target;
    return nullptr;
}

bool CommandRoute::Execute(CommandId id) const
{
    // A disabled command does nothing, however it arrives (a stale menu, a key).
    CCmdTarget* receiver = Receiver(id);
    // A disabled receiver stops the command here: later targets on the route are not tried.
    if (!receiver || !receiver->StateOf(id).enabled)
        return false;
    receiver->ExecuteCommand(id);
    return true;
}

CommandState CommandRoute::StateOf(CommandId id) const
{
    CCmdTarget* receiver = Receiver(id);
    return receiver ? receiver->StateOf(id) : CommandState{};
}
