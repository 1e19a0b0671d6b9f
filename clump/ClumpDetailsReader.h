#pragma once

#include <cstddef>
#include <set>
#include <string>

#include "clump/ClumpDetails.h"
#include "clump/MultiDffFileReader.h"
#include "clump/RWHeader.h"

// Reads what a clump holds from its bytes (header included): the atomic
// count of the clump's struct, the frame count of its frame list, each
// geometry's counts, flags and skin plugin, and the first string of each
// texture of each material. No size or count is taken on trust: every read
// stays inside its parent chunk and the clump, every count is checked against
// the bytes that hold it, and what is missing or malformed leaves details
// marked incomplete. Reading allocates no more than the clump's own size.
class ClumpDetailsReader {
public:
    ClumpDetailsReader(const unsigned char* bytes, size_t size) : bytes(bytes), size(size) {}

    ClumpDetails read();

    // A chunk's body: `size` bytes at `data`, all inside the clump.
    struct Span {
        const unsigned char* data;
        size_t size;
    };

private:
    struct Chunk {
        RWHeader header;
        Span body;
    };
    class Children;

    template <typename Visit>
    void forEachChild(Span body, Visit visit);
    void readClump(Span body);
    uint32_t readCount(const Chunk& structChunk, size_t entryBytes);
    void readFrameList(Span body);
    void readGeometryList(Span body);
    void readAtomic(Span body);
    void readGeometry(Span body);
    bool readGeometryStruct(const Chunk& structChunk, size_t geometryBytes, GeometryDetails& geometry);
    void readMaterialList(Span body);
    uint32_t storedMaterials(const Chunk& structChunk);
    void readMaterial(Span body);
    void readTexture(Span body);
    bool hasSkin(Span extension);
    void addTexture(Span string);
    void fault() { details.complete = false; }

    const unsigned char* bytes;
    size_t size;
    ClumpDetails details;
    // The raw bytes of every texture name found so far.
    std::set<std::string> textureBytes;
};

// The details of clump `index` of an open container, read from its bytes;
// the window and the command line both use this. A clump whose bytes can't
// be read has none and is marked incomplete; an index without a clump throws
// "clump index out of bounds".
ClumpDetails readClumpDetails(MultiDffFileReader& reader, unsigned index);
