// The POSIX side of ReadOnlyFile: pread, or read where the file has no
// offsets.

#include "io/ReadOnlyFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/IoErrors.h"

ReadOnlyFile::ReadOnlyFile(const PathChar* path) : handle(::open(path, O_RDONLY | O_CLOEXEC))
{
    // open returns -1 on failure, and that value is held in the intptr_t handle.
    if (handle < 0)
        throw IoErrors::openInputFailed;
    const int fd = int(handle);
    // lseek fails on a pipe, FIFO or socket. Such a file is then read with read, in order.
    byOffset = ::lseek(fd, 0, SEEK_CUR) >= 0;
    struct stat info;
    // bytes stays 0 when fstat fails or reports no size.
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        bytes = uint64_t(info.st_size);
}

ReadOnlyFile::~ReadOnlyFile() { ::close(int(handle)); }

size_t ReadOnlyFile::readAt(uint64_t offset, void* into, size_t count)
{
    const int fd = int(handle);
    // Only EINTR is retried; any other error reads as end of file.
    for (;;) {
        const ssize_t got = byOffset ? ::pread(fd, into, count, off_t(offset)) : ::read(fd, into, count);
        if (got >= 0)
            return size_t(got);
        if (errno != EINTR)
            return 0;
    }
}
