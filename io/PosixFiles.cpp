// The POSIX side of the file layer's platform seam.

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/FileIdentity.h"
#include "io/ReplacingFile.h"
#include "io/TemporaryName.h"

namespace {

std::string temporaryBeside(const std::string& target)
{
    const size_t slash = target.rfind('/');
    return (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + temporaryFileName<char>();
}

}  // namespace

ReplacingFile::ReplacingFile(const NativePath& target) : target(target)
{
    if (target.empty())
        return;
    for (int attempt = 0; attempt < 16 && !handle; ++attempt) {
        temporary = temporaryBeside(target);
        // 0666 less the umask, as a plain create gives.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            handle = fd;
        else if (errno != EEXIST)
            break;
    }
    if (!handle)
        temporary.clear();
}

ReplacingFile::~ReplacingFile() { discard(); }

bool ReplacingFile::isOpen() const { return handle.has_value(); }

bool ReplacingFile::write(const void* data, size_t count)
{
    const char* from = static_cast<const char*>(data);
    while (handle && count > 0) {
        const ssize_t written = ::write(int(*handle), from, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        from += written;
        count -= size_t(written);
    }
    return handle.has_value();
}

bool ReplacingFile::close()
{
    if (!handle)
        return false;
    const int fd = int(*handle);
    handle.reset();
    return ::close(fd) == 0;
}

bool ReplacingFile::commit()
{
    if (handle || temporary.empty() || ::rename(temporary.c_str(), target.c_str()) != 0)
        return false;
    committed = true;
    return true;
}

void ReplacingFile::discard()
{
    if (handle)
        close();
    if (!committed && !temporary.empty())
        ::unlink(temporary.c_str());
}

std::optional<FileIdentity> fileIdentity(const NativePath& path)
{
    struct stat info;
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{uint64_t(info.st_dev), uint64_t(info.st_ino), uint64_t(info.st_size),
                        int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}
