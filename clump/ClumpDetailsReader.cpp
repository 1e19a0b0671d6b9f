#include "clump/ClumpDetailsReader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include <wx/strconv.h>

// The child chunks of a body, in order. A child that runs past the body is
// the last one, cut to the bytes that are there, and the walk is cut.
class ClumpDetailsReader::Children {
public:
    explicit Children(Span body) : body(body) {}

    bool next(Chunk& chunk)
    {
        const size_t left = body.size - at;
        if (left == 0)
            return false;
        if (left < RWHeader::byteSize)
            return endCut(false);
        const RWHeader header(body.data + at);
        const size_t held = std::min<size_t>(header.getSize(), left - RWHeader::byteSize);
        chunk = {header, {body.data + at + RWHeader::byteSize, held}};
        if (held < header.getSize())
            return endCut(true);
        at += RWHeader::byteSize + held;
        return true;
    }
    bool wasCut() const { return cut; }

private:
    bool endCut(bool lastChunk)
    {
        cut = true;
        at = body.size;
        return lastChunk;
    }

    Span body;
    size_t at = 0;
    bool cut = false;
};

namespace {

uint32_t wordAt(ClumpDetailsReader::Span body, uint64_t at) { return RWHeader::word(body.data, size_t(at)); }

// Whether a geometry's struct holds exactly the vertex data that its counts
// and flags call for, with some data for each vertex.
bool vertexDataFits(ClumpDetailsReader::Span body, uint32_t stamp, uint32_t flags, uint64_t triangles,
                    uint64_t vertices, uint32_t morphTargets)
{
    using namespace RWStruct;
    uint64_t at = geometryHeadBytes;
    if (rwStampVersion(stamp) < surfacePropertiesBefore)
        at += surfacePropertiesBytes;
    uint64_t vertexBytes = texCoordBytes * texCoordSets(flags) + ((flags & GEOMETRY_PRELIT) ? prelitBytes : 0);
    at += vertexBytes * vertices + triangleBytes * triangles;
    // Each morph target takes at least its head: the loop ends within the
    // struct's size divided by that.
    for (uint32_t target = 0; target < morphTargets; ++target) {
        if (at + morphTargetHeadBytes > body.size)
            return false;
        const unsigned vectorSets =
            (wordAt(body, at + hasPositionsAt) != 0) + (wordAt(body, at + hasNormalsAt) != 0);
        at += morphTargetHeadBytes + vectorBytes * vertices * vectorSets;
        vertexBytes += vectorBytes * vectorSets;
    }
    return at == body.size && (vertices == 0 || vertexBytes != 0);
}

}  // namespace

template <typename Visit>
void ClumpDetailsReader::forEachChild(Span body, Visit visit)
{
    Children children(body);
    Chunk chunk;
    while (children.next(chunk))
        visit(chunk);
    if (children.wasCut())
        fault();
}

ClumpDetails ClumpDetailsReader::read()
{
    details = ClumpDetails();
    details.complete = true;
    textureBytes.clear();
    if (size < RWHeader::byteSize) {
        fault();
        return details;
    }
    const RWHeader header(bytes);
    details.libraryStamp = header.getVersion();
    const size_t bodySize = size - RWHeader::byteSize;
    if (header.getType() != RW_CLUMP || header.getSize() > bodySize)
        fault();
    if (header.getType() == RW_CLUMP)
        readClump({bytes + RWHeader::byteSize, std::min<size_t>(header.getSize(), bodySize)});
    return details;
}

void ClumpDetailsReader::readClump(Span body)
{
    std::optional<uint32_t> declaredAtomics;
    bool haveFrames = false;
    forEachChild(body, [&](const Chunk& chunk) {
        switch (chunk.header.getType()) {
        case RW_STRUCT:
            if (!declaredAtomics)
                declaredAtomics = readCount(chunk, 0);
            break;
        case RW_FRAMELIST:
            readFrameList(chunk.body);
            haveFrames = true;
            break;
        case RW_GEOMETRYLIST:
            readGeometryList(chunk.body);
            break;
        case RW_ATOMIC:
            if (details.atomics < declaredAtomics.value_or(0)) {
                ++details.atomics;
                readAtomic(chunk.body);
            }
            break;
        }
    });
    if (!declaredAtomics || !haveFrames || details.atomics < *declaredAtomics)
        fault();
}

// The count that opens a struct. With `entryBytes`, the struct holds that
// many bytes for each entry after the count, and the entries it holds are
// all that is returned.
uint32_t ClumpDetailsReader::readCount(const Chunk& structChunk, size_t entryBytes)
{
    const Span body = structChunk.body;
    if (structChunk.header.getType() != RW_STRUCT || body.size < RWStruct::countBytes) {
        fault();
        return 0;
    }
    const uint32_t count = wordAt(body, 0);
    if (entryBytes == 0)
        return count;
    const uint64_t held = (body.size - RWStruct::countBytes) / entryBytes;
    if (count <= held)
        return count;
    fault();
    return uint32_t(held);
}

void ClumpDetailsReader::readFrameList(Span body)
{
    bool first = true;
    forEachChild(body, [&](const Chunk& chunk) {
        if (first)
            details.frames = readCount(chunk, RWStruct::frameBytes);
        first = false;
    });
    if (first)
        fault();
}

void ClumpDetailsReader::readGeometryList(Span body)
{
    std::optional<uint32_t> declared;
    uint32_t found = 0;
    forEachChild(body, [&](const Chunk& chunk) {
        if (!declared)
            declared = readCount(chunk, 0);
        else if (chunk.header.getType() == RW_GEOMETRY && found < *declared) {
            ++found;
            readGeometry(chunk.body);
        }
    });
    if (!declared || found < *declared)
        fault();
}

// Streams without a geometry list carry each geometry in its atomic.
void ClumpDetailsReader::readAtomic(Span body)
{
    forEachChild(body, [&](const Chunk& chunk) {
        if (chunk.header.getType() == RW_GEOMETRY)
            readGeometry(chunk.body);
    });
}

// A geometry counts once its struct checks out; its texture names are read
// either way.
void ClumpDetailsReader::readGeometry(Span body)
{
    GeometryDetails geometry;
    bool first = true;
    bool valid = false;
    forEachChild(body, [&](const Chunk& chunk) {
        if (first)
            valid = readGeometryStruct(chunk, body.size, geometry);
        else if (chunk.header.getType() == RW_MATERIALLIST)
            readMaterialList(chunk.body);
        else if (chunk.header.getType() == RW_EXTENSION)
            geometry.skinned = geometry.skinned || hasSkin(chunk.body);
        first = false;
    });
    if (valid)
        details.geometries.push_back(geometry);
    else
        fault();
}

// A native geometry keeps its vertices in a plugin of a layout of its own:
// there each vertex and triangle takes at least a byte of the geometry.
bool ClumpDetailsReader::readGeometryStruct(const Chunk& structChunk, size_t geometryBytes,
                                            GeometryDetails& geometry)
{
    const Span body = structChunk.body;
    if (structChunk.header.getType() != RW_STRUCT || body.size < RWStruct::geometryHeadBytes)
        return false;
    const uint32_t flags = wordAt(body, 0), triangles = wordAt(body, 4), vertices = wordAt(body, 8);
    const bool fits = (flags & RWStruct::GEOMETRY_NATIVE)
                          ? vertices <= geometryBytes && triangles <= geometryBytes
                          : vertexDataFits(body, structChunk.header.getVersion(), flags, triangles, vertices,
                                           wordAt(body, 12));
    if (!fits)
        return false;
    geometry.vertices = vertices;
    geometry.triangles = triangles;
    geometry.prelit = (flags & RWStruct::GEOMETRY_PRELIT) != 0;
    geometry.textured = RWStruct::texCoordSets(flags) != 0;
    return true;
}

void ClumpDetailsReader::readMaterialList(Span body)
{
    std::optional<uint32_t> stored;
    uint32_t found = 0;
    forEachChild(body, [&](const Chunk& chunk) {
        if (!stored)
            stored = storedMaterials(chunk);
        else if (chunk.header.getType() == RW_MATERIAL && found < *stored) {
            ++found;
            readMaterial(chunk.body);
        }
    });
    if (!stored || found < *stored)
        fault();
}

// The materials that follow the list's struct: one for each negative entry;
// the others name an earlier material again.
uint32_t ClumpDetailsReader::storedMaterials(const Chunk& structChunk)
{
    using namespace RWStruct;
    const uint32_t count = readCount(structChunk, materialEntryBytes);
    uint32_t stored = 0;
    for (uint32_t entry = 0; entry < count; ++entry)
        stored += int32_t(wordAt(structChunk.body, countBytes + materialEntryBytes * entry)) < 0;
    return stored;
}

void ClumpDetailsReader::readMaterial(Span body)
{
    forEachChild(body, [&](const Chunk& chunk) {
        if (chunk.header.getType() == RW_TEXTURE)
            readTexture(chunk.body);
    });
}

void ClumpDetailsReader::readTexture(Span body)
{
    bool named = false;
    forEachChild(body, [&](const Chunk& chunk) {
        if (!named && chunk.header.getType() == RW_STRING) {
            addTexture(chunk.body);
            named = true;
        }
    });
    if (!named)
        fault();
}

bool ClumpDetailsReader::hasSkin(Span extension)
{
    bool skin = false;
    forEachChild(extension, [&](const Chunk& chunk) { skin = skin || chunk.header.getType() == RW_SKIN; });
    return skin;
}

// The name is the string's bytes up to its first zero byte, or all of them.
void ClumpDetailsReader::addTexture(Span string)
{
    const void* zero = std::memchr(string.data, 0, string.size);
    const size_t length = zero ? size_t(static_cast<const unsigned char*>(zero) - string.data) : string.size;
    std::string name(reinterpret_cast<const char*>(string.data), length);
    if (textureBytes.insert(name).second)
        details.textures.push_back(wxString(name.c_str(), wxConvLibc));
}

ClumpDetails readClumpDetails(MultiDffFileReader& reader, unsigned index)
{
    reader.getClump(index);
    std::unique_ptr<ByteArray> clump;
    try {
        clump = reader.readClump(index);
    } catch (const char*) {
        return ClumpDetails();
    } catch (const std::bad_alloc&) {
        return ClumpDetails();
    }
    return ClumpDetailsReader(clump->bytes(), clump->getSize()).read();
}
