#pragma once

#include <cstddef>
#include <cstdint>

// The RenderWare binary stream: every chunk is a 12-byte header of three
// little-endian words followed by `size` body bytes, which may themselves be
// child chunks. A container is clumps stored back to back from offset 0.

enum RWType : uint32_t {
    RW_STRUCT = 0x01,
    RW_STRING = 0x02,
    RW_EXTENSION = 0x03,
    RW_TEXTURE = 0x06,
    RW_MATERIAL = 0x07,
    RW_MATERIALLIST = 0x08,
    RW_FRAMELIST = 0x0E,
    RW_GEOMETRY = 0x0F,
    RW_CLUMP = 0x10,
    RW_ATOMIC = 0x14,
    RW_GEOMETRYLIST = 0x1A,
    RW_SKIN = 0x116,
    RW_HANIM = 0x11E,
    RW_NODENAME = 0x0253F2FE,
};

class RWHeader {
public:
    static constexpr size_t byteSize = 12;
    // Positions from 2^31 on are out of reach: a container's offsets and
    // sizes are kept in 32 bits and their sums must stay below it.
    static constexpr uint64_t positionLimit = uint64_t(1) << 31;

    RWHeader() = default;
    // Decodes the header from its 12 bytes as stored in the file.
    explicit RWHeader(const unsigned char* raw) : type(word(raw, 0)), size(word(raw, 4)), version(word(raw, 8))
    {
    }

    uint32_t getType() const { return type; }
    uint32_t getSize() const { return size; }
    uint32_t getVersion() const { return version; }

    // A little-endian word of the stream, as every header field and count is stored.
    static uint32_t word(const unsigned char* raw, size_t at)
    {
        return uint32_t(raw[at]) | uint32_t(raw[at + 1]) << 8 | uint32_t(raw[at + 2]) << 16 |
               uint32_t(raw[at + 3]) << 24;
    }

private:
    uint32_t type;
    uint32_t size;
    uint32_t version;
};

// The library stamp in a header's third word. A stamp with anything in its
// high half packs the version with a build number: 0x1803FFFF is version
// 3.6.0.3, build 0xFFFF. An older stamp, with nothing there, is the plain
// version in three hex digits: 0x310 is 3.1.0.0. Versions come as 0x36003:
// one hex digit each for major, minor and revision, then two for the binary
// revision.
inline bool rwStampHasBuild(uint32_t stamp) { return (stamp >> 16) != 0; }
inline uint32_t rwStampVersion(uint32_t stamp)
{
    if (!rwStampHasBuild(stamp))
        return stamp << 8;
    return (((stamp >> 14) & 0x3FF00) + 0x30000) | ((stamp >> 16) & 0x3F);
}
inline uint32_t rwStampBuild(uint32_t stamp) { return rwStampHasBuild(stamp) ? stamp & 0xFFFF : 0; }

// The bodies of the structs that say what a clump holds. Every field is a
// little-endian word.
namespace RWStruct {
// Clump: the atomic count first (lights and cameras follow in later versions).
// Frame list and geometry list: the count first. Material list: the count,
// then one word per material, negative for a material stored in the list.
inline constexpr size_t countBytes = 4;
inline constexpr size_t materialEntryBytes = 4;
// A frame: rotation matrix, position, parent index and flags.
inline constexpr size_t frameBytes = 56;

// Geometry: format flags, triangle, vertex and morph target counts; before
// 3.4 the surface properties (three floats) follow. Without the native flag
// the vertex data comes next: pre-lit colours (4 bytes a vertex), each
// texture coordinate set (8 bytes a vertex), the triangles (8 bytes each),
// and then each morph target: bounding sphere, "has positions" and "has
// normals" words, and 12 bytes a vertex for positions and again for normals.
inline constexpr size_t geometryHeadBytes = 16;
inline constexpr size_t surfacePropertiesBytes = 12;
inline constexpr uint32_t surfacePropertiesBefore = 0x34000;
inline constexpr size_t prelitBytes = 4;
inline constexpr size_t texCoordBytes = 8;
inline constexpr size_t triangleBytes = 8;
inline constexpr size_t morphTargetHeadBytes = 24;
inline constexpr size_t hasPositionsAt = 16;
inline constexpr size_t hasNormalsAt = 20;
inline constexpr size_t vectorBytes = 12;

enum GeometryFlag : uint32_t {
    GEOMETRY_TEXTURED = 0x04,
    GEOMETRY_PRELIT = 0x08,
    GEOMETRY_TEXTURED2 = 0x80,
    // Vertex data in a platform's own layout, inside a plugin.
    GEOMETRY_NATIVE = 0x01000000,
};
// Texture coordinate sets: the flags' third byte, or, where that is zero,
// two for GEOMETRY_TEXTURED2, one for GEOMETRY_TEXTURED.
inline uint32_t texCoordSets(uint32_t flags)
{
    const uint32_t sets = (flags >> 16) & 0xFF;
    if (sets != 0)
        return sets;
    return (flags & GEOMETRY_TEXTURED2) ? 2 : (flags & GEOMETRY_TEXTURED) ? 1 : 0;
}
}  // namespace RWStruct
