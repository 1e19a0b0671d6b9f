#include "io/BinaryFileWriter.h"

#ifdef _WIN32
#define tarnwick_fopen_wb(path) _wfopen(path, L"wb")
#else
#define tarnwick_fopen_wb(path) std::fopen(path, "wb")
#endif

BinaryFileWriter::BinaryFileWriter(const PathChar* path) : file(tarnwick_fopen_wb(path))
{
    if (!file)
        throw IoErrors::openOutputFailed;
    // Unbuffered: the one write request of a whole clump goes straight to
    // the file, so a full disk shows in its result instead of going unseen
    // when the stream is closed. A buffer would only add a copy, too.
    std::setvbuf(file, nullptr, _IONBF, 0);
}

void BinaryFileWriter::writeArray(DataArray& array)
{
    const size_t count = array.getSize();
    if (std::fwrite(array.getData(), array.getElementSize(), count, file) != count)
        throw IoErrors::writeArrayFailed;
}
