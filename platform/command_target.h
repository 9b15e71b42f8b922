#pragma once
// Commands from menus, toolbar buttons and keys, and who receives them.
// A target lists the commands it handles. A route is the targets one command
// visits in order (active view, document, main frame, application); the first
// target with an entry for the command receives it. A command that no target on
// the route handles is shown disabled and its key does nothing.

#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <vector>

using CommandId = unsigned;

// How the user interface shows a command.
struct CommandState {
    bool enabled = false;
    bool checked = false;
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    bool HandlesCommand(CommandId id) const;
    // Runs the handler of id; does nothing for a command without an entry.
    void ExecuteCommand(CommandId id);
    // Enabled and unchecked unless the entry says otherwise; disabled without an entry.
    CommandState StateOf(CommandId id) const;

protected:
    using Handler = std::function<void()>;
    using StateQuery = std::function<CommandState()>;
    // Enters id into this target's table; state, when given, decides how it shows.
    void AddCommand(CommandId id, Handler handler, StateQuery state = {});

private:
    struct Entry {
        Handler handler;
        StateQuery state;
    };
    std::unordered_map<CommandId, Entry> m_commands;
};

class CommandRoute {
public:
    // Null targets are skipped.
    CommandRoute(std::initializer_list<CCmdTarget*> targets);

    // The first target with an entry for id, or null.
    CCmdTarget* Receiver(CommandId id) const;
    // Runs id at its receiver; false when there is none.
    bool Execute(CommandId id) const;
    // The receiver's state for id; disabled when there is none.
    CommandState StateOf(CommandId id) const;

private:
    std::vector<CCmdTarget*> m_targets;
};
