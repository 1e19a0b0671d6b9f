#pragma once

// "extract all" two ways: through the program's reader and writer, and as a
// plain read/write copy of the same byte ranges into as many files.

#include <string>
#include <vector>

#include "DirectWalk.h"

class MultiDffFileReader;

namespace bench {

// The window's "extract all".
void extractWithReader(MultiDffFileReader& reader, const std::string& directory);

// The clumps copied with read and write from an open descriptor, through one
// buffer as large as the largest clump.
class PlainCopy {
public:
    PlainCopy(const std::string& path, std::vector<ReferenceEntry> entries);
    ~PlainCopy();
    PlainCopy(const PlainCopy&) = delete;
    PlainCopy& operator=(const PlainCopy&) = delete;

    void copyAll(const std::string& directory);

private:
    int fd;
    std::vector<ReferenceEntry> entries;
    std::vector<char> buffer;
};

// Removes every file in the directory, creating it if missing.
void emptyDirectory(const std::string& directory);

}  // namespace bench
