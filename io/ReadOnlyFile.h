#pragma once

#include <cstddef>
#include <cstdint>

#include "io/NativePath.h"

// A file opened for reading: the platform's side of BinaryFileReader, one
// source file per platform. Reads name their offset, so nothing else about
// the file changes from one read to the next.
class ReadOnlyFile {
public:
    // Throws "open input failed" when the file can't be opened.
    explicit ReadOnlyFile(const PathChar* path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Whether reads can name their offset. A pipe or a terminal can't: it is
    // read in order, whatever offset a read names.
    bool readsAtOffsets() const { return byOffset; }
    // Up to `count` bytes from `offset` on (from where the last read ended,
    // for a file that can't be read at offsets). Returns how many were read:
    // 0 only at the end of the file or on an error.
    size_t readAt(uint64_t offset, void* into, size_t count);
    // The file's length when it was opened, or 0 if it has none (a pipe).
    uint64_t length() const { return bytes; }

private:
    // A descriptor on POSIX, a HANDLE on Windows.
    intptr_t handle;
    bool byOffset = false;
    uint64_t bytes = 0;
};
