#include "DirectWalk.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "clump/RWHeader.h"

namespace bench {

namespace {

int openForReading(const std::string& path, uint64_t& length)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0)
        throw std::runtime_error("cannot open " + path);
    length = uint64_t(info.st_size);
    return fd;
}

template <typename Source>
class Walk {
public:
    explicit Walk(Source& source) : source(source) {}

    std::vector<DirectEntry> run()
    {
        std::vector<DirectEntry> entries;
        uint64_t next = 0;
        RWHeader clump;
        while (readHeader(next, clump) && clump.getType() == RW_CLUMP) {
            position = next + RWHeader::byteSize;
            const uint64_t wholeSize = uint64_t(clump.getSize()) + RWHeader::byteSize;
            entries.push_back(DirectEntry{uint32_t(next), uint32_t(wholeSize), findName()});
            next += wholeSize;
        }
        return entries;
    }

private:
    bool readHeader(uint64_t at, RWHeader& header)
    {
        const unsigned char* raw = source.at(at, RWHeader::byteSize);
        if (!raw)
            return false;
        header = RWHeader(*reinterpret_cast<const unsigned char(*)[RWHeader::byteSize]>(raw));
        return true;
    }

    uint32_t findHeader(RWType type)
    {
        RWHeader header;
        for (;;) {
            if (!readHeader(position, header))
                throw std::runtime_error("failed reading header");
            position += RWHeader::byteSize;
            if (header.getType() == type)
                return header.getSize();
            position += header.getSize();
        }
    }

    std::string findName()
    {
        findHeader(RW_FRAMELIST);
        while (findHeader(RW_EXTENSION) == 0) {
        }
        const uint32_t length = findHeader(RW_NODENAME);
        const size_t available = size_t(std::min<uint64_t>(length, source.length() - position));
        const char* bytes = reinterpret_cast<const char*>(source.at(position, available));
        return std::string(bytes, strnlen(bytes, available));
    }

    Source& source;
    uint64_t position = 0;
};

}  // namespace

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
    return offset <= bytes && count <= bytes - offset ? base + offset : nullptr;
}

PreadWindow::PreadWindow(const std::string& path) : fd(openForReading(path, bytes)), window(windowBytes) {}

PreadWindow::~PreadWindow() { ::close(fd); }

const unsigned char* PreadWindow::at(uint64_t offset, size_t count)
{
    if (offset < windowStart || offset + count > windowStart + windowFill) {
        const ssize_t got = ::pread(fd, window.data(), window.size(), off_t(offset));
        windowStart = offset;
        windowFill = got > 0 ? size_t(got) : 0;
        if (count > windowFill)
            return nullptr;
    }
    return window.data() + (offset - windowStart);
}

template <typename Source>
std::vector<DirectEntry> walkContainer(Source& source)
{
    return Walk<Source>(source).run();
}

template std::vector<DirectEntry> walkContainer(MappedFile&);
template std::vector<DirectEntry> walkContainer(PreadWindow&);

}  // namespace bench
