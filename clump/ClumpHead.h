#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The first bytes of a clump's body, read in one request while the index is
// built, so that the name search walks the chunk headers in memory instead
// of asking the stream for each 12-byte header.
class ClumpHead {
public:
    // Enough for the frame list of a model with well over a hundred frames;
    // a search that goes further carries on in the stream.
    static constexpr size_t capacity = 8 * 1024;

    ClumpHead() : bytes(capacity) {}

    unsigned char* buffer() { return bytes.data(); }
    void filled(uint64_t fileOffset, size_t byteCount)
    {
        start = fileOffset;
        length = byteCount;
    }

    // Whether the `count` bytes at file offset `from` are all held.
    bool holds(uint64_t from, uint64_t count) const
    {
        return from >= start && from - start <= length && count <= length - (from - start);
    }
    const unsigned char* at(uint64_t fileOffset) const { return bytes.data() + (fileOffset - start); }

private:
    std::vector<unsigned char> bytes;
    uint64_t start = 0;
    size_t length = 0;
};
