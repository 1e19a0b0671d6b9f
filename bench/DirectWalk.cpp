/*
 * Gives the benchmark walks two ways to reach a container's bytes: a whole-file read-only mapping,
 * and a buffer refilled with pread. Both offer `at(offset, count)`, which returns a pointer to
 * `count` readable bytes or nullptr, so walkContainer can run over either. The file descriptor
 * stays open for the object's lifetime and is closed in its destructor.
 */
#include "DirectWalk.h"

#include <stdexcept>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

namespace {

// Fills `length` from fstat, so the constructors can size the mapping and bound the reads; it
// throws if the open or the fstat fails.
int openForReading(const std::string& path, uint64_t& length)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0)
        throw std::runtime_error("cannot open " + path);
    length = uint64_t(info.st_size);
    return fd;
}

}  // namespace

// `bytes` is filled as a side effect of opening, before mmap uses it.
MappedFile::MappedFile(const std::string& path) : fd(openForReading(path, bytes))
{
    void* mapped = ::mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED)
        throw std::runtime_error("cannot map " + path);
    base = static_cast<const unsigned char*>(mapped);
}

MappedFile::~MappedFile()
{
    ::munmap(const_cast<unsigned char*>(base), bytes);
    ::close(fd);
}

const unsigned char* MappedFile::at(uint64_t offset, size_t count)
{
    // Written as `count <= bytes - offset` so that offset plus count cannot overflow; for a
    // 100-byte file, at(96, 4) succeeds and at(97, 4) returns nullptr.
    return offset <= bytes && count <= bytes - offset ? base + offset : nullptr;
}

PreadWindow::PreadWindow(const std::string& path) : fd(openForReading(path, bytes)), window(windowBytes) {}

PreadWindow::~PreadWindow() { ::close(fd); }

const unsigned char* PreadWindow::at(uint64_t offset, size_t count)
{
    // Refills only when the requested range is not wholly inside the current window.
    if (offset < windowStart || offset + count > windowStart + windowFill) {
        const ssize_t got = ::pread(fd, window.data(), window.size(), off_t(offset));
        // The new window always starts at the requested offset.
        windowStart = offset;
        // A read error or end of file leaves an empty window.
        windowFill = got > 0 ? size_t(got) : 0;
        // A short read near the end of the file that cannot cover `count` bytes returns nullptr.
        if (count > windowFill)
            return nullptr;
    }
    return window.data() + (offset - windowStart);
}

}  // namespace bench
