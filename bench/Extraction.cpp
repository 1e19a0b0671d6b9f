/*
 * Implements the two "extract all" paths that are measured against each other. One hands the
 * reader to extractClumps with every clump selected. The other copies each indexed byte range into
 * its own file with plain read and write, following file order from offset zero. emptyDirectory
 * clears the target between runs so each run writes into an empty directory.
 */
#include "Extraction.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include "clump/ClumpExtraction.h"
#include "clump/MultiDffFileReader.h"

namespace bench {

void extractWithReader(MultiDffFileReader& reader, const std::string& directory)
{
    extractClumps(reader, wxString(directory), ClumpSelection::everyClump());
}

// The buffer is sized once to the largest entry, so copyAll never grows it; with no entries it
// stays empty.
PlainCopy::PlainCopy(const std::string& path, std::vector<ReferenceEntry> entries)
    : fd(::open(path.c_str(), O_RDONLY)), entries(std::move(entries))
{
    if (fd < 0)
        throw std::runtime_error("cannot open " + path);
    size_t largest = 0;
    for (const ReferenceEntry& entry : this->entries)
        largest = std::max<size_t>(largest, entry.size);
    buffer.resize(largest);
}

PlainCopy::~PlainCopy() { ::close(fd); }

void PlainCopy::copyAll(const std::string& directory)
{
    // Each run starts at offset 0 and every read advances the position, so an entry's bytes are
    // taken from right after the previous entry's and entry offsets are never consulted.
    if (::lseek(fd, 0, SEEK_SET) != 0)
        throw std::runtime_error("seek failed");
    for (const ReferenceEntry& entry : entries) {
        const std::string target = directory + "/" + entry.name + ".dff";
        const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (out < 0)
            throw std::runtime_error("cannot create " + target);
        // A short read or a short write fails just as -1 does.
        if (::read(fd, buffer.data(), entry.size) != ssize_t(entry.size) ||
            ::write(out, buffer.data(), entry.size) != ssize_t(entry.size))
            throw std::runtime_error("copy failed for " + target);
        ::close(out);
    }
}

// create_directories does nothing when the directory exists; each child, file or subdirectory, is
// then removed recursively.
void emptyDirectory(const std::string& directory)
{
    std::filesystem::create_directories(directory);
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        std::filesystem::remove_all(entry.path());
}

}  // namespace bench
