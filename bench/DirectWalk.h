#pragma once

// The least work that indexes a container: the reader's walk over the same
// chunk headers, done directly on the file's bytes without a stream.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ReferenceWalk.h"

namespace bench {

// The whole file mapped into memory.
class MappedFile {
public:
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    uint64_t length() const { return bytes; }
    // `count` bytes at `offset`, or null when they run past the end.
    const unsigned char* at(uint64_t offset, size_t count);

private:
    uint64_t bytes = 0;  // set while fd is opened
    int fd;
    const unsigned char* base = nullptr;
};

// The file read with pread through one 64 KiB window, moved only when a
// request falls outside it.
class PreadWindow {
public:
    static constexpr size_t windowBytes = 64 * 1024;

    explicit PreadWindow(const std::string& path);
    ~PreadWindow();
    PreadWindow(const PreadWindow&) = delete;
    PreadWindow& operator=(const PreadWindow&) = delete;

    uint64_t length() const { return bytes; }
    const unsigned char* at(uint64_t offset, size_t count);

private:
    uint64_t bytes = 0;  // set while fd is opened
    int fd;
    uint64_t windowStart = 0;
    size_t windowFill = 0;
    std::vector<unsigned char> window;
};

// The walk over a file's bytes: the index, or the failure thrown.
template <typename Source>
std::vector<ReferenceEntry> walkContainer(Source& source)
{
    ReferenceWalk<Source> walk(source);
    if (walk.failure)
        throw std::runtime_error(walk.failure);
    return std::move(walk.entries);
}

}  // namespace bench
