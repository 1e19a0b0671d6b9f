/*
 * Serves reads either from the window or straight into the caller's memory: readInPlace goes
 * through windowAt, arrays through readAt, and fillWindow does all reading into the window. A file
 * readable at offsets restarts the window wherever a request falls outside it; for any other file
 * windowStart stays 0 and the window only grows.
 */
#include "io/BinaryFileReader.h"

#include <algorithm>

BinaryFileReader::BinaryFileReader(const PathChar* path, uint64_t positionLimit)
    : window(windowSize), file(path), positionLimit(positionLimit)
{
}

void BinaryFileReader::ReadArray(DataArray& array)
{
    const size_t wanted = size_t(array.getSize()) * array.getElementSize();
    const size_t got = readAt(position, static_cast<unsigned char*>(array.getData()), wanted);
    // The position moves by the bytes got even when the read falls short and throws.
    position += got;
    if (got != wanted)
        throw IoErrors::readArrayFailed;
}

ByteSpan BinaryFileReader::windowAt(uint64_t offset, size_t count)
{
    const bool held = windowHolds(offset, count);
    if (!held && file.readsAtOffsets()) {
        // A request up to one window past the filled part counts as reading on. With 64 KiB held
        // from 0, a request at 100000 reads 64 KiB, while one at 200000 reads only 4 KiB.
        const bool readingOn = offset >= windowStart && offset - windowStart <= windowFill + windowSize;
        windowStart = offset;
        windowFill = 0;
        fillWindow(count, std::max<uint64_t>(count, readingOn ? windowSize : jumpSize));
    } else if (!held) {
        fillWindow(offset + count, offset + count + windowSize);
    }
    // The offset never lies below windowStart here; past the end of the file the span comes back
    // short or empty.
    const size_t skipped = size_t(std::min<uint64_t>(offset - windowStart, windowFill));
    return {window.data() + skipped, std::min(count, windowFill - skipped)};
}

// Reads on into the window until it holds `needed` bytes or the file ends,
// asking for up to `wanted`.
void BinaryFileReader::fillWindow(uint64_t needed, uint64_t wanted)
{
    while (windowFill < needed) {
        if (windowFill == window.size())
            window.resize(window.size() * 2);
        const size_t room = size_t(std::min<uint64_t>(window.size(), wanted) - windowFill);
        const size_t got = file.readAt(windowStart + windowFill, window.data() + windowFill, room);
        if (got == 0)
            return;
        windowFill += got;
    }
}

size_t BinaryFileReader::readAt(uint64_t offset, unsigned char* into, size_t count)
{
    if (!file.readsAtOffsets()) {
        const ByteSpan bytes = windowAt(offset, count);
        std::copy_n(bytes.data, bytes.size, into);
        return bytes.size;
    }
    size_t done = 0;
    while (done < count) {
        // Arrays bypass the window and go straight into their memory; a zero-byte read ends the
        // loop with a short count.
        const size_t got = file.readAt(offset + done, into + done, count - done);
        if (got == 0)
            break;
        done += got;
    }
    return done;
}
