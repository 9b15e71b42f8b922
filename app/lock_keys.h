#pragma once
// Which lock keys are on, where the windowing system says so.

#include <optional>

struct LockKeys {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// Nothing where the state cannot be asked for (no X11 display).
std::optional<LockKeys> queryLockKeys();
