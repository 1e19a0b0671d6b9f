#pragma once

// Builds clumps with real contents for tests: frames, geometries with their
// vertex data, materials and textures, laid out as RenderWare stores them.

#include <cstdint>
#include <string>
#include <vector>

#include "support/ContainerBuilder.h"

namespace fixture {

inline constexpr uint32_t POSITIONS = 0x02, TEXTURED = 0x04, PRELIT = 0x08, NORMALS = 0x10, TEXTURED2 = 0x80,
                          NATIVE = 0x01000000;
// A stamp from before 3.4, whose geometry structs carry surface properties.
inline constexpr uint32_t stamp33 = 0x0C02FFFF;

inline std::string chunk(uint32_t type, const std::string& body, uint32_t stamp)
{
    return le32(type) + le32(uint32_t(body.size())) + le32(stamp) + body;
}

// A string's bytes as RenderWare writes them: zero-terminated and padded to
// 4 bytes.
inline std::string zeroPadded(const std::string& text)
{
    std::string stored = text + '\0';
    stored.resize((stored.size() + 3) / 4 * 4, '\0');
    return stored;
}

// A texture whose name string holds `storedName` exactly as given, followed
// by an empty mask name.
inline std::string texture(const std::string& storedName)
{
    return chunk(RW_TEXTURE, {chunk(RW_STRUCT, le32(0x1106)), chunk(RW_STRING, storedName),
                              chunk(RW_STRING, zeroPadded("")), extension()});
}

// A material, textured when `textureName` is not empty.
inline std::string material(const std::string& textureName, bool bareName = false)
{
    const std::string data = le32(0) + le32(0xFFFFFFFF) + le32(0) + le32(textureName.empty() ? 0 : 1) +
                             std::string(12, '\0');
    const std::string storedName = bareName ? textureName : zeroPadded(textureName);
    return chunk(RW_MATERIAL, {chunk(RW_STRUCT, data), textureName.empty() ? "" : texture(storedName), extension()});
}

struct Geometry {
    uint32_t flags = POSITIONS | TEXTURED | NORMALS;
    uint32_t vertices = 4;
    uint32_t triangles = 2;
    // One stored material per entry, by its texture name ("" for none).
    std::vector<std::string> textures = {"default"};
    // Further material list entries that use material 0 again.
    int reusedMaterials = 0;
    bool skinned = false;
    uint32_t stamp = anyVersion;
    // Texture names as given, without the zero byte and padding.
    bool bareNames = false;
    // A triangle count for the struct's head other than the triangles stored.
    uint32_t claimedTriangles = 0;
};

inline std::string geometryStruct(const Geometry& g)
{
    const uint32_t sets = (g.flags >> 16) & 0xFF ? (g.flags >> 16) & 0xFF
                                                 : (g.flags & TEXTURED2) ? 2 : (g.flags & TEXTURED) ? 1 : 0;
    const uint32_t claimed = g.claimedTriangles ? g.claimedTriangles : g.triangles;
    std::string data = le32(g.flags) + le32(claimed) + le32(g.vertices) + le32(1);
    if (g.stamp == stamp33)
        data += std::string(12, '\0');
    if (g.flags & PRELIT)
        data += std::string(4 * g.vertices, '\x7F');
    data += std::string(8 * g.vertices * sets, '\0') + std::string(8 * g.triangles, '\x01');
    data += std::string(16, '\0') + le32(1) + le32((g.flags & NORMALS) ? 1 : 0);
    data += std::string(12 * g.vertices * ((g.flags & NORMALS) ? 2 : 1), '\0');
    return chunk(RW_STRUCT, data, g.stamp);
}

inline std::string materialList(const Geometry& g)
{
    std::string entries = le32(uint32_t(g.textures.size() + g.reusedMaterials));
    std::string materials;
    for (const std::string& name : g.textures) {
        entries += le32(0xFFFFFFFF);
        materials += material(name, g.bareNames);
    }
    for (int i = 0; i < g.reusedMaterials; ++i)
        entries += le32(0);
    return chunk(RW_MATERIALLIST, chunk(RW_STRUCT, entries) + materials);
}

inline std::string geometry(const Geometry& g)
{
    const std::string skin = g.skinned ? chunk(RW_SKIN, std::string(40, '\x05')) : "";
    return chunk(RW_GEOMETRY, geometryStruct(g) + materialList(g) + chunk(RW_EXTENSION, skin));
}

inline std::string geometryList(const std::vector<std::string>& geometries, size_t declared)
{
    std::string body = chunk(RW_STRUCT, le32(uint32_t(declared)));
    for (const std::string& g : geometries)
        body += g;
    return chunk(RW_GEOMETRYLIST, body);
}

// `frames` frames, the first of them named `name`; the struct's count may
// claim more.
inline std::string frameList(const std::string& name, uint32_t frames, uint32_t declared)
{
    std::string body = chunk(RW_STRUCT, le32(declared) + std::string(56 * frames, '\0'));
    for (uint32_t i = 0; i < frames; ++i)
        body += extension({nodeName(i == 0 ? name : name + "_" + std::to_string(i))});
    return chunk(RW_FRAMELIST, body);
}

inline std::string atomic(uint32_t frame, uint32_t geometry)
{
    return chunk(RW_ATOMIC, {chunk(RW_STRUCT, le32(frame) + le32(geometry) + le32(5) + le32(0)), extension()});
}

// Counts that a clump's structs claim beyond what it holds.
struct Overclaim {
    uint32_t frames = 0;
    uint32_t geometries = 0;
    uint32_t atomics = 0;
};

// A clump with one atomic for each geometry.
inline std::string model(const std::string& name, uint32_t frames, const std::vector<Geometry>& geometries,
                         Overclaim more = {})
{
    std::vector<std::string> built;
    std::string atomics;
    for (size_t i = 0; i < geometries.size(); ++i) {
        built.push_back(geometry(geometries[i]));
        atomics += atomic(uint32_t(i % frames), uint32_t(i));
    }
    const std::string clumpStruct = le32(uint32_t(geometries.size()) + more.atomics) + le32(0) + le32(0);
    return chunk(RW_CLUMP, chunk(RW_STRUCT, clumpStruct) + frameList(name, frames, frames + more.frames) +
                               geometryList(built, built.size() + more.geometries) + atomics + extension());
}

}  // namespace fixture
