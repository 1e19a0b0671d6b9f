#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

// What one geometry of a clump holds.
struct GeometryDetails {
    uint32_t vertices = 0;
    uint32_t triangles = 0;
    bool prelit = false;
    bool textured = false;
    // It carries the skin plugin.
    bool skinned = false;
};

// What a clump holds, as far as its bytes could be read: every figure counts
// what is actually there, never more than its count in the file says, and
// `complete` is false when anything was missing, cut short or malformed.
struct ClumpDetails {
    // The clump header's library stamp.
    uint32_t libraryStamp = 0;
    uint32_t frames = 0;
    uint32_t atomics = 0;
    std::vector<GeometryDetails> geometries;
    // Unique names in order of first use, decoded like clump names.
    std::vector<wxString> textures;
    bool complete = false;

    uint64_t vertices() const;
    uint64_t triangles() const;
    bool skinned() const;
    // "3.6.0.3".
    std::string versionText() const;
};

// A count with its thousands grouped by commas: "3,072".
std::string groupedDigits(uint64_t number);
