#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "clump/ClumpDetails.h"
#include "clump/MultiDffFileReader.h"

// Prints what clumps of an open container hold: readably for `info`, as a
// JSON object for `list --json`.
class ClumpDetailsPrinter {
public:
    ClumpDetailsPrinter(MultiDffFileReader& reader, std::FILE* out) : reader(reader), out(out) {}

    // The clumps given, in that order, or every clump when none is given; a
    // blank line between clumps; names in the locale's encoding.
    void printText(const std::vector<unsigned>& indices) const;

    // Texture names in UTF-8.
    static std::string json(const ClumpDetails& details);

private:
    void printClump(unsigned index) const;
    void printGeometries(const ClumpDetails& details) const;
    void printTextures(const ClumpDetails& details) const;

    MultiDffFileReader& reader;
    std::FILE* out;
};
