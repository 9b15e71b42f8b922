#pragma once
// The text of a name that the shell returned.

#include <string>

#include "platform/shell_types.h"

// A wide string converted to bytes, the NUL-terminated bytes at an offset into
// item, or the bytes held in the STRRET; "ERROR" for any other form.
std::string nameFromStrret(const STRRET& name, const ITEMIDLIST& item);
