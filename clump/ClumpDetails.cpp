/*
 * Totals clump-wide figures from the per-geometry details, formats the library version and groups
 * digits for display.
 */
#include "clump/ClumpDetails.h"

#include <algorithm>
#include <cstdio>

#include "clump/RWHeader.h"

uint64_t ClumpDetails::vertices() const
{
    uint64_t total = 0;
    for (const GeometryDetails& geometry : geometries)
        total += geometry.vertices;
    return total;
}

uint64_t ClumpDetails::triangles() const
{
    uint64_t total = 0;
    for (const GeometryDetails& geometry : geometries)
        total += geometry.triangles;
    return total;
}

bool ClumpDetails::skinned() const
{
    return std::any_of(geometries.begin(), geometries.end(), [](const GeometryDetails& g) { return g.skinned; });
}

std::string ClumpDetails::versionText() const
{
    const uint32_t version = rwStampVersion(libraryStamp);
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", unsigned(version >> 16), unsigned((version >> 12) & 0xF),
                  unsigned((version >> 8) & 0xF), unsigned(version & 0xFF));
    return text;
}

std::string groupedDigits(uint64_t number)
{
    std::string digits = std::to_string(number);
    // Commas go in from the right: 1234567 takes one at 4, then at 1, giving "1,234,567"; the loop
    // stops before a leading comma.
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}
