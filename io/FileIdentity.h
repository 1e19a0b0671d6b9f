#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <tuple>

#include "io/NativePath.h"

// What tells one file from another, whatever name reaches it: the device and
// inode on POSIX, the volume and file index on Windows, with the file's size
// and modification time.
struct FileIdentity {
    uint64_t device;
    uint64_t file;
    uint64_t size;
    int64_t modified;  // in the platform's finest unit
};

// The identity of the file a path names, if it names one.
std::optional<FileIdentity> fileIdentity(const NativePath& path);

// A set of files, each recognised under any name that reaches it: two names
// of one file on a case-insensitive file system ("Car.dff", "car.dff") are
// one member. Some file systems (FAT through FUSE) give each name its own
// inode number; there a file is also recognised by its device, size and
// modification time, which a file written before the set's members cannot
// share.
class FileIdentitySet {
public:
    void insert(const FileIdentity& identity)
    {
        files.emplace(identity.device, identity.file);
        contents.emplace(identity.device, identity.size, identity.modified);
    }
    bool contains(const FileIdentity& identity) const
    {
        return files.count({identity.device, identity.file}) ||
               contents.count({identity.device, identity.size, identity.modified});
    }
    bool empty() const { return files.empty(); }

private:
    std::set<std::pair<uint64_t, uint64_t>> files;
    std::set<std::tuple<uint64_t, uint64_t, int64_t>> contents;
};
