#pragma once

#include <cstdio>

#include "clump/MultiDffFileReader.h"

// Prints the index of an open container, one entry per clump: its index,
// byte offset, byte size, size in KB (as the window shows it) and name; in
// JSON also what the clump holds, which reads every clump.
class ClumpListPrinter {
public:
    ClumpListPrinter(MultiDffFileReader& reader, std::FILE* out) : reader(reader), out(out) {}

    // Tab-separated lines; names in the locale's encoding.
    void printText() const;
    // A JSON array of objects; names in UTF-8.
    void printJson() const;

private:
    MultiDffFileReader& reader;
    std::FILE* out;
};
