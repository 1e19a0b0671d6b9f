// Opens a container and does nothing else: the "opening alone" side of the
// whole-process timing of `tarnwick-cli list` (see docs/performance.md).
// Usage: tarnwick_open CONTAINER

#include <clocale>
#include <cstdio>

#include "clump/MultiDffFileReader.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CONTAINER\n", argv[0]);
        return 2;
    }
    // As tarnwick-cli: names are decoded from the locale's encoding.
    std::setlocale(LC_ALL, "");
    try {
        const MultiDffFileReader reader(argv[1]);
        return reader.getClumpsCount() > 0 ? 0 : 1;
    } catch (const char* text) {
        std::fprintf(stderr, "%s\n", text);
        return 1;
    }
}
