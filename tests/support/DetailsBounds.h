#pragma once

#include <cstdint>

#include "clump/ClumpDetails.h"

namespace fixture {

// Whether every figure of a clump's details stands for bytes of the clump
// that hold it: a frame record, an atomic chunk, a geometry chunk with its
// struct, a texture chunk with its string, at least a byte for each vertex
// and triangle.
inline bool heldByTheBytes(const ClumpDetails& details, uint64_t clumpSize)
{
    return uint64_t(details.frames) * 56 <= clumpSize && uint64_t(details.atomics) * 12 <= clumpSize &&
           details.geometries.size() * 40 <= clumpSize && details.textures.size() * 24 <= clumpSize &&
           details.vertices() <= clumpSize && details.triangles() <= clumpSize;
}

}  // namespace fixture
