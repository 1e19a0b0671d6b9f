#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "io/NativePath.h"

// The file operations that differ between POSIX and Windows, under
// ReplacingFile: one source file per platform. A handle is a descriptor on
// POSIX and a HANDLE on Windows.
namespace platformFiles {

// Creates `path` for writing, only if no file has that name; `nameTaken`
// tells that refusal from any other. The file gets the mode a plain create
// gives.
std::optional<intptr_t> createNew(const NativePath& path, bool& nameTaken);
// Writes some of `count` bytes and returns how many: 0 on failure.
size_t writeSome(intptr_t handle, const void* data, size_t count);
bool closeFile(intptr_t handle);
// Renames `from` to `to`, replacing a file of that name.
bool replaceFile(const NativePath& from, const NativePath& to);
void removeFile(const NativePath& path);

}  // namespace platformFiles
