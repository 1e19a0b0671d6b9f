#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "io/ByteArray.h"
#include "io/NativePath.h"
#include "io/ReadOnlyFile.h"

// Bytes handed out where they lie in a reader's window.
struct ByteSpan {
    const unsigned char* data;
    size_t size;
};

// A file opened for binary reading, through a window: one reused buffer that
// holds the bytes around the last request, so that walking many small chunks
// costs no system call per step. Arrays are read straight into their memory.
// A file that can't be read at offsets (a pipe, a terminal) keeps in the
// window everything read from it so far, so that it can be read like any
// other.
class BinaryFileReader {
public:
    // A request just past the window reads on a whole window; one that jumps
    // further (past a large chunk) reads a page, which holds the headers that
    // follow a skip often enough.
    static constexpr size_t windowSize = 64 * 1024;
    static constexpr size_t jumpSize = 4 * 1024;

    // Positions from `positionLimit` on are out of reach: moving there fails
    // with "seek failed".
    BinaryFileReader(const PathChar* path, uint64_t positionLimit);

    void seek(uint64_t offset) { seek(offset, SEEK_SET); }
    void seekCur(uint64_t delta) { seek(delta, SEEK_CUR); }
    void seek(uint64_t offset, int whence)
    {
        // Computed in 64 bits, so a relative move can neither wrap nor go back.
        const uint64_t target = whence == SEEK_CUR ? position + offset : offset;
        if (target >= positionLimit)
            throw IoErrors::seekFailed;
        position = target;
    }
    void ReadArray(DataArray& array);
    // The next `count` bytes, or as many as the file still holds, in the
    // window: valid until the next read.
    ByteSpan readInPlace(size_t count)
    {
        const ByteSpan bytes = windowHolds(position, count) ? ByteSpan{window.data() + (position - windowStart), count}
                                                            : windowAt(position, count);
        position += bytes.size;
        return bytes;
    }

    uint64_t getPosition() const { return position; }
    // Length of the file when it was opened (0 for a pipe).
    uint64_t getFileLength() const { return file.length(); }

private:
    bool windowHolds(uint64_t offset, size_t count) const
    {
        return offset >= windowStart && offset - windowStart <= windowFill &&
               count <= windowFill - (offset - windowStart);
    }
    ByteSpan windowAt(uint64_t offset, size_t count);
    void fillWindow(uint64_t needed, uint64_t wanted);
    size_t readAt(uint64_t offset, unsigned char* into, size_t count);

    // Allocated before the file is opened, so that a failed allocation
    // leaves no file open.
    std::vector<unsigned char> window;
    ReadOnlyFile file;
    const uint64_t positionLimit;
    uint64_t position = 0;
    uint64_t windowStart = 0;
    size_t windowFill = 0;
};
