#include "shell.h"

#include <cstdlib>

std::filesystem::path Shell::defaultFavorites()
{
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : "") / "Favorites";
}
