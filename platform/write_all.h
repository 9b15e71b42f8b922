#pragma once
// Writing a run of bytes into a file descriptor whole, however the system
// splits the write up.

#include <string_view>

// 0, or the errno of the write that failed; EIO for a write that took nothing.
// A write cut short by a signal is taken up again.
int writeAll(int fd, std::string_view bytes);
