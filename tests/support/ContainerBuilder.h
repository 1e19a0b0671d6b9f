#pragma once

// Builds RenderWare containers for tests, chunk by chunk, as byte strings.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "clump/RWHeader.h"

namespace fixture {

inline constexpr uint32_t anyVersion = 0x1803FFFF;
inline constexpr uint32_t STRUCT = RW_STRUCT;
inline constexpr uint32_t GEOMETRYLIST = RW_GEOMETRYLIST;
inline constexpr uint32_t ATOMIC = RW_ATOMIC;
inline constexpr uint32_t HANIM_PLG = RW_HANIM;

inline std::string le32(uint32_t value)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char((value >> (8 * i)) & 0xFF);
    return out;
}

// A bare 12-byte header, for sizes that don't match the bytes that follow.
inline std::string header(uint32_t type, uint32_t size) { return le32(type) + le32(size) + le32(anyVersion); }

inline std::string chunk(uint32_t type, const std::string& body)
{
    return header(type, uint32_t(body.size())) + body;
}

inline std::string chunk(uint32_t type, std::initializer_list<std::string> children)
{
    std::string body;
    for (const std::string& child : children)
        body += child;
    return chunk(type, body);
}

inline std::string nodeName(const std::string& name) { return chunk(RW_NODENAME, name); }

// A frame's extension: empty for a frame without plugin data.
inline std::string extension(std::initializer_list<std::string> plugins = {}) { return chunk(RW_EXTENSION, plugins); }

// A clump shaped like a real model: clump data, a frame list of `frames`
// frames whose first has no plugins and whose second carries an HAnim plugin
// and the node name, and a geometry list of `geometryBytes` bytes.
inline std::string clump(const std::string& name, size_t geometryBytes = 64, int frames = 3)
{
    std::string frameList = chunk(STRUCT, le32(uint32_t(frames)) + std::string(56 * frames, '\x01'));
    frameList += extension();
    frameList += extension({chunk(HANIM_PLG, std::string(12, '\x02')), nodeName(name)});
    for (int i = 2; i < frames; ++i)
        frameList += extension({nodeName(name + "_child")});
    return chunk(RW_CLUMP, {chunk(STRUCT, std::string(12, '\0')), chunk(RW_FRAMELIST, frameList),
                            chunk(GEOMETRYLIST, std::string(geometryBytes, '\x03')),
                            chunk(ATOMIC, std::string(16, '\x04'))});
}

}  // namespace fixture
