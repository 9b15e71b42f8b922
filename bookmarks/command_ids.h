#pragma once
// The program's own command ids.

#include "platform/command_target.h"

constexpr CommandId ID_IMPORT_FAVORITES = 32771;
constexpr CommandId ID_EXPORT_FAVORITES = 32773;
constexpr CommandId ID_CHECK_BOOKMARK = 32774;
// File > Import From Browser, received by the application.
constexpr CommandId ID_IMPORT_FROM_BROWSER = 32775;
// Editing and opening in the window.
constexpr CommandId ID_NEW_BOOKMARK = 32776;
constexpr CommandId ID_NEW_TOPIC = 32777;
constexpr CommandId ID_RENAME = 32778;
constexpr CommandId ID_PROPERTIES = 32779;
constexpr CommandId ID_OPEN_LINK = 32780;
constexpr CommandId ID_COPY_LINK_ADDRESS = 32781;
// Checking many links in the window, and acting on what the checks found.
constexpr CommandId ID_CHECK_LINKS = 32782;
constexpr CommandId ID_CHECK_SELECTED_LINKS = 32783;
constexpr CommandId ID_STOP_CHECK = 32784;
constexpr CommandId ID_SELECT_NOT_AVAILABLE = 32785;
constexpr CommandId ID_USE_PAGE_TITLES = 32786;
// File > Favorites Folder..., received by the application.
constexpr CommandId ID_FAVORITES_FOLDER = 32787;
