/*
 * Reads a shell name by its STRRET form, bounding the offset and inline forms by their own bytes.
 */
#include "name_from_strret.h"

#include <cstring>

std::string nameFromStrret(const STRRET& name, const ITEMIDLIST& item)
{
    switch (name.uType) {
    case STRRET_WSTR:
        return WideToAnsi(name.pOleStr);
    case STRRET_OFFSET: {
        const std::string& bytes = item.abID;
        if (name.uOffset > bytes.size())
            return std::string();
        return std::string(bytes.c_str() + name.uOffset);
    }
    case STRRET_CSTR:
        // strnlen stops at the array's end when the held bytes have no NUL.
        return std::string(name.cStr.data(), ::strnlen(name.cStr.data(), name.cStr.size()));
    default:
        return "ERROR";
    }
}
