#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "io/NativePath.h"

// A new file that takes the place of `target` only once it is whole. The
// bytes go to a temporary file created beside the target (so both lie on the
// same file system), which is renamed over the target by commit(); until
// then an existing file of that name stays as it was. A temporary file that
// is never committed is removed. The new file gets the mode a plain create
// gives.
class ReplacingFile {
public:
    explicit ReplacingFile(const NativePath& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Whether the temporary file could be created.
    bool isOpen() const;
    // Writes every byte or reports failure.
    bool write(const void* data, size_t count);
    // Closes the temporary file; some file systems report a failed write
    // only here.
    bool close();
    // Renames the closed temporary file over the target.
    bool commit();

private:
    void discard();

    NativePath target;
    NativePath temporary;
    // A descriptor on POSIX, a HANDLE on Windows; empty when closed.
    std::optional<intptr_t> handle;
    bool committed = false;
};
