// gen-bookmarks LINKS nested|flat OUT.htm: a browser-like bookmark file for trying things out.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "generate_bookmarks.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: gen-bookmarks LINKS nested|flat OUT.htm\n");
        return 1;
    }
    generateBookmarks(argv[3], std::strtoull(argv[1], nullptr, 10),
                      std::string(argv[2]) == "flat" ? Shape::Flat : Shape::Nested);
}
