#pragma once
// The program's own command ids.

#include "platform/command_target.h"

constexpr CommandId ID_IMPORT_FAVORITES = 32771;
constexpr CommandId ID_EXPORT_FAVORITES = 32773;
constexpr CommandId ID_CHECK_BOOKMARK = 32774;
// Editing and opening in the window.
constexpr CommandId ID_NEW_BOOKMARK = 32775;
constexpr CommandId ID_NEW_TOPIC = 32776;
constexpr CommandId ID_RENAME = 32777;
constexpr CommandId ID_PROPERTIES = 32778;
constexpr CommandId ID_OPEN_LINK = 32779;
constexpr CommandId ID_COPY_LINK_ADDRESS = 32780;
