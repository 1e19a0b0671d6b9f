#pragma once

// A container's index worked out straight from its bytes, without a stream:
// what the reader must find (offsets, sizes, names, and the text of a failed
// open), and the least work that finds it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "clump/ClumpErrors.h"
#include "clump/RWHeader.h"
#include "io/IoErrors.h"

// Bytes already in memory, as a source for ReferenceWalk.
class MemoryBytes {
public:
    MemoryBytes(const unsigned char* data, size_t size) : data(data), size(size) {}

    uint64_t length() const { return size; }
    // `count` bytes at `offset`, or null when they run past the end.
    const unsigned char* at(uint64_t offset, size_t count) const
    {
        return offset <= size && count <= size - offset ? data + offset : nullptr;
    }

private:
    const unsigned char* data;
    size_t size;
};

struct ReferenceEntry {
    uint64_t offset;
    uint64_t size;
    std::string name;  // the node name's bytes up to the first zero
};

// Source: `length()`, and `at(offset, count)` giving the bytes or null when
// they run past the end.
template <typename Source>
class ReferenceWalk {
public:
    explicit ReferenceWalk(Source& source) : source(source)
    {
        try {
            build();
        } catch (const char* text) {
            failure = text;
        }
    }

    const char* failure = nullptr;
    std::vector<ReferenceEntry> entries;

private:
    void build()
    {
        uint64_t next = 0;
        const unsigned char* raw;
        while ((raw = source.at(next, RWHeader::byteSize)) && RWHeader(raw).getType() == RW_CLUMP) {
            const uint64_t whole = uint64_t(RWHeader(raw).getSize()) + RWHeader::byteSize;
            position = next + RWHeader::byteSize;
            entries.push_back({next, whole, findName()});
            next += whole;
            if (next >= RWHeader::positionLimit)
                throw IoErrors::seekFailed;
        }
    }

    std::string findName()
    {
        findHeader(RW_FRAMELIST);
        while (findHeader(RW_EXTENSION) == 0) {
        }
        const uint32_t length = findHeader(RW_NODENAME);
        const size_t available =
            source.length() > position ? size_t(std::min<uint64_t>(length, source.length() - position)) : 0;
        const char* bytes = reinterpret_cast<const char*>(source.at(position, available));
        return bytes ? std::string(bytes, strnlen(bytes, available)) : std::string();
    }

    uint32_t findHeader(RWType type)
    {
        for (;;) {
            const unsigned char* raw = source.at(position, RWHeader::byteSize);
            if (!raw)
                throw ClumpErrors::headerReadFailed;
            const RWHeader header(raw);
            position += RWHeader::byteSize;
            if (header.getType() == type)
                return header.getSize();
            position += header.getSize();
            if (position >= RWHeader::positionLimit)
                throw IoErrors::seekFailed;
        }
    }

    Source& source;
    uint64_t position = 0;
};
