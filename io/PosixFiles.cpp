// The POSIX side of the file layer's platform seam.

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/FileIdentity.h"
#include "io/PlatformFiles.h"

namespace platformFiles {

// O_EXCL makes the create fail when the name exists, so a temporary never takes over another file.
// EEXIST is reported through nameTaken so that the caller can retry with a new name. O_CLOEXEC
// keeps the descriptor out of child processes.
std::optional<intptr_t> createNew(const NativePath& path, bool& nameTaken)
{
    // 0666 less the umask, as a plain create gives.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // False on success and on every other error, so only a name clash lets ReplacingFile try
    // again.
    nameTaken = fd < 0 && errno == EEXIST;
    return fd >= 0 ? std::optional<intptr_t>(fd) : std::nullopt;
}

size_t writeSome(intptr_t handle, const void* data, size_t count)
{
    // Retries only a write cut off by a signal. Any other error gives 0, which
    // ReplacingFile::write reads as failure.
    for (;;) {
        const ssize_t written = ::write(int(handle), data, count);
        if (written >= 0)
            return size_t(written);
        if (errno != EINTR)
            return 0;
    }
}

bool closeFile(intptr_t handle) { return ::close(int(handle)) == 0; }

bool replaceFile(const NativePath& from, const NativePath& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

void removeFile(const NativePath& path) { ::unlink(path.c_str()); }

}  // namespace platformFiles

// stat follows symbolic links. The write time is packed as nanoseconds: 2 s and 5 ns give
// 2000000005.
std::optional<FileIdentity> fileIdentity(const NativePath& path)
{
    struct stat info;
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{uint64_t(info.st_dev), uint64_t(info.st_ino), uint64_t(info.st_size),
                        int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}
