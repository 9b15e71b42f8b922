#pragma once
// The window framework's standard command ids, which its menus, toolbar and keys
// issue and its classes receive.

#include "command_target.h"

constexpr CommandId ID_FILE_NEW = 57600;
constexpr CommandId ID_FILE_OPEN = 57601;
constexpr CommandId ID_FILE_SAVE = 57603;
constexpr CommandId ID_FILE_SAVE_AS = 57604;
constexpr CommandId ID_FILE_PRINT_SETUP = 57606;
constexpr CommandId ID_FILE_PRINT = 57607;
constexpr CommandId ID_FILE_PRINT_PREVIEW = 57609;
constexpr CommandId ID_FILE_MRU_FILE1 = 57616; // recent files: FILE1 + 0 to 15
constexpr CommandId ID_EDIT_CLEAR = 57632;
constexpr CommandId ID_EDIT_COPY = 57634;
constexpr CommandId ID_EDIT_CUT = 57635;
constexpr CommandId ID_EDIT_FIND = 57636;
constexpr CommandId ID_EDIT_PASTE = 57637;
constexpr CommandId ID_EDIT_UNDO = 57643;
constexpr CommandId ID_EDIT_REDO = 57644;
constexpr CommandId ID_APP_ABOUT = 57664;
constexpr CommandId ID_APP_EXIT = 57665;
constexpr CommandId ID_NEXT_PANE = 57680;
constexpr CommandId ID_PREV_PANE = 57681;
constexpr CommandId ID_VIEW_TOOLBAR = 59392;
constexpr CommandId ID_VIEW_STATUS_BAR = 59393;
