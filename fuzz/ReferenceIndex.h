/*
 * Walks the byte buffer with its own cursor and little-endian reads, under the same stop and
 * failure rules as MultiDffFileReader. The index ends quietly where no whole clump header is left.
 * A missing chunk, or a position reaching the limit, throws the reader's own error text. The
 * constructor runs the walk once; afterwards `entries` and `failure` are read directly.
 */
#pragma once

// The container index worked out straight from the bytes, the plain way: a
// second opinion on what the reader finds, names and failures included.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "clump/ClumpErrors.h"
#include "clump/RWHeader.h"
#include "io/BinaryFileReader.h"
#include "io/IoErrors.h"

class ReferenceIndex {
public:
    struct Entry {
        uint64_t offset;
        uint64_t size;
        std::string name;  // bytes up to the first zero
    };

    ReferenceIndex(const uint8_t* data, size_t size) : data(data), size(size)
    {
        // Entries found before a throw are kept, so a failed walk is told apart by `failure`
        // alone.
        try {
            build();
        } catch (const char* text) {
            failure = text;
        }
    }

    // Null after a clean walk; otherwise the very error constant the reader throws, so the two can
    // be compared as text.
    const char* failure = nullptr;
    std::vector<Entry> entries;

private:
    void build()
    {
        uint64_t next = 0;
        while (next + RWHeader::byteSize <= size && word(next) == RW_CLUMP) {
            const uint64_t whole = uint64_t(word(next + 4)) + RWHeader::byteSize;
            position = next + RWHeader::byteSize;
            entries.push_back({next, whole, findName()});
            next += whole;
            // Checked only after the entry is added, as the reader adds a clump before seeking
            // past it: a body size of 0x7FFFFFF4 gives 0x7FFFFFF4 + 12 = 2^31 and fails.
            if (next >= BinaryFileReader::positionLimit)
                throw IoErrors::seekFailed;
        }
    }

    std::string findName()
    {
        findHeader(RW_FRAMELIST);
        while (findHeader(RW_EXTENSION) == 0) {
        }
        const uint64_t length = findHeader(RW_NODENAME);
        // A name claiming more bytes than remain takes only those the buffer holds; the 64-bit sum
        // cannot wrap even for 0xFFFFFFFF.
        const uint64_t end = std::min<uint64_t>(position + length, size);
        std::string bytes = position < end ? std::string(reinterpret_cast<const char*>(data + position), end - position)
                                           : std::string();
        return bytes.substr(0, std::strlen(bytes.c_str()));
    }

    uint32_t findHeader(uint32_t type)
    {
        for (;;) {
            if (position + RWHeader::byteSize > size)
                throw ClumpErrors::headerReadFailed;
            const uint32_t found = word(position), body = word(position + 4);
            position += RWHeader::byteSize;
            if (found == type)
                return body;
            position += body;
            if (position >= BinaryFileReader::positionLimit)
                throw IoErrors::seekFailed;
        }
    }

    uint32_t word(uint64_t at) const
    {
        return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 |
               uint32_t(data[at + 3]) << 24;
    }

    const uint8_t* data;
    size_t size;
    uint64_t position = 0;
};
