#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "io/ByteArray.h"
#include "io/NativePath.h"

// A file opened for binary reading. Positions are tracked here rather than
// asked of the stream, so that walking many small chunks costs no system
// call per step.
class BinaryFileReader {
public:
    // Positions from 2^31 on are out of reach: the container format stores
    // offsets and sizes that must stay below it.
    static constexpr uint64_t positionLimit = uint64_t(1) << 31;
    // The stream's buffer. Forward moves of up to this many bytes are read
    // through it rather than sought: glibc's fseek asks the kernel for the
    // position again even when the target is already in the buffer.
    static constexpr size_t bufferSize = 16 * 1024;

    explicit BinaryFileReader(const PathChar* path);
    ~BinaryFileReader();
    BinaryFileReader(const BinaryFileReader&) = delete;
    BinaryFileReader& operator=(const BinaryFileReader&) = delete;

    void seek(uint64_t offset) { seek(offset, SEEK_SET); }
    void seekCur(uint64_t delta) { seek(delta, SEEK_CUR); }
    void seek(uint64_t offset, int whence);
    void ReadArray(DataArray& array);

    uint64_t getPosition() const { return position; }
    // Length of the file when it was opened.
    uint64_t getFileLength() const { return fileLength; }

protected:
    // One fread request of `count` elements; returns the whole elements read.
    size_t readElements(void* into, size_t elementSize, size_t count);

private:
    void resyncPosition();
    bool skipByReading(uint64_t count);

    std::unique_ptr<char[]> buffer;
    bool opened = false;
    std::FILE* file = nullptr;
    uint64_t position = 0;
    uint64_t fileLength = 0;
};
