#pragma once

#include <cstddef>
#include <cstdint>

// The RenderWare binary stream: every chunk is a 12-byte header of three
// little-endian words followed by `size` body bytes, which may themselves be
// child chunks. A container is clumps stored back to back from offset 0.

enum RWType : uint32_t {
    RW_EXTENSION = 0x03,
    RW_FRAMELIST = 0x0E,
    RW_CLUMP = 0x10,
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

private:
    static uint32_t word(const unsigned char* raw, size_t at)
    {
        return uint32_t(raw[at]) | uint32_t(raw[at + 1]) << 8 | uint32_t(raw[at + 2]) << 16 |
               uint32_t(raw[at + 3]) << 24;
    }

    uint32_t type;
    uint32_t size;
    uint32_t version;
};
