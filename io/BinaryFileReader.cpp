#include "io/BinaryFileReader.h"

#include <algorithm>

#include <sys/stat.h>

#if defined(__GLIBC__)
#include <stdio_ext.h>
#endif

#ifdef _WIN32
#define tarnwick_fstat _fstat64
#define tarnwick_stat_t struct _stat64
#define tarnwick_fileno _fileno
#define tarnwick_ftell _ftelli64
#define tarnwick_fopen_rb(path) _wfopen(path, L"rb")
#else
#define tarnwick_fstat fstat
#define tarnwick_stat_t struct stat
#define tarnwick_fileno fileno
#define tarnwick_ftell ftello
#define tarnwick_fopen_rb(path) std::fopen(path, "rb")
#endif

// The buffer is allocated before the file is opened, so that a failed
// allocation leaves no stream behind.
BinaryFileReader::BinaryFileReader(const PathChar* path) : buffer(new char[bufferSize]), file(tarnwick_fopen_rb(path))
{
    if (!file)
        throw IoErrors::openInputFailed;
    opened = true;
    std::setvbuf(file, buffer.get(), _IOFBF, bufferSize);
#if defined(__GLIBC__)
    // The stream is used from one thread only; locking it for each of the
    // many small header reads costs more than the reads.
    __fsetlocking(file, FSETLOCKING_BYCALLER);
#endif
    tarnwick_stat_t info;
    if (tarnwick_fstat(tarnwick_fileno(file), &info) == 0 && info.st_size > 0)
        fileLength = uint64_t(info.st_size);
}

BinaryFileReader::~BinaryFileReader()
{
    if (opened)
        std::fclose(file);
}

void BinaryFileReader::seek(uint64_t offset, int whence)
{
    // Computed in 64 bits, so a relative move can neither wrap nor go back.
    const uint64_t target = whence == SEEK_CUR ? position + offset : offset;
    if (target >= positionLimit)
        throw IoErrors::seekFailed;
    if (target == position && !std::feof(file))
        return;
    if (target > position && target - position <= bufferSize && skipByReading(target - position))
        return;
    // Also where a skip ran into the end of the file: fseek may go beyond it.
    if (std::fseek(file, long(target), SEEK_SET) != 0)
        throw IoErrors::seekFailed;
    position = target;
}

bool BinaryFileReader::skipByReading(uint64_t count)
{
    char skipped[4096];
    while (count > 0) {
        const size_t step = size_t(std::min<uint64_t>(count, sizeof skipped));
        if (readElements(skipped, 1, step) != step)
            return false;
        count -= step;
    }
    return true;
}

void BinaryFileReader::ReadArray(DataArray& array)
{
    const size_t wanted = array.getSize();
    if (readElements(array.getData(), array.getElementSize(), wanted) != wanted)
        throw IoErrors::readArrayFailed;
}

size_t BinaryFileReader::readElements(void* into, size_t elementSize, size_t count)
{
    const size_t got = std::fread(into, elementSize, count, file);
    if (got == count)
        position += uint64_t(got) * elementSize;
    else
        resyncPosition();  // a partial element moved the stream by an unknown amount
    return got;
}

void BinaryFileReader::resyncPosition()
{
    const auto at = tarnwick_ftell(file);
    if (at >= 0)
        position = uint64_t(at);
}
