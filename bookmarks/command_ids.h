#pragma once
// The program's own command ids.

#include "platform/command_target.h"

constexpr CommandId ID_IMPORT_FAVORITES = 32771;
constexpr CommandId ID_EXPORT_FAVORITES = 32773;
constexpr CommandId ID_CHECK_BOOKMARK = 32774;
// File > Import From Browser, received by the application.
constexpr CommandId ID_IMPORT_FROM_BROWSER = 32775;
