// PathMark: FNV-1a of a path, in hex.
#include "converter/path_mark.h"

#include <cstdint>
#include <cstdio>

std::string PathMark(const char* path)
{
    // The standard FNV-1a 32-bit offset basis and prime.
    uint32_t mark = 2166136261u;
    for (const char* c = path; *c; ++c)
        mark = (mark ^ static_cast<unsigned char>(*c)) * 16777619u;
    char text[9];
    // The format pads to eight hex digits, and the nine-byte buffer holds those digits and the
    // terminator.
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(mark));
    return text;
}
