// The Windows side of the file layer's platform seam: the wide-character
// interface, so that every name works whatever the ANSI code page.

#include <windows.h>

#include "io/FileIdentity.h"
#include "io/PlatformFiles.h"

namespace {

// Turns the stored intptr_t back into the HANDLE it holds.
HANDLE handleOf(intptr_t value) { return reinterpret_cast<HANDLE>(value); }

}  // namespace

namespace platformFiles {

// CREATE_NEW refuses an existing name with ERROR_FILE_EXISTS. Share mode 0 keeps any other opener
// out while the temporary is written.
std::optional<intptr_t> createNew(const NativePath& path, bool& nameTaken)
{
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    nameTaken = file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS;
    return file != INVALID_HANDLE_VALUE ? std::optional<intptr_t>(reinterpret_cast<intptr_t>(file)) : std::nullopt;
}

size_t writeSome(intptr_t handle, const void* data, size_t count)
{
    // WriteFile takes a DWORD count, so each call writes at most 0x40000000 bytes. For 3 GiB,
    // ReplacingFile::write's loop makes at least three calls.
    const DWORD step = count > 0x40000000u ? 0x40000000u : DWORD(count);
    DWORD written = 0;
    return WriteFile(handleOf(handle), data, step, &written, nullptr) ? size_t(written) : 0;
}

bool closeFile(intptr_t handle) { return CloseHandle(handleOf(handle)) != 0; }

bool replaceFile(const NativePath& from, const NativePath& to)
{
    // MOVEFILE_REPLACE_EXISTING lets the rename overwrite an existing target.
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

void removeFile(const NativePath& path) { DeleteFileW(path.c_str()); }

}  // namespace platformFiles

// Opens with no read or write access and full sharing, so other users of the file are not blocked.
// FILE_FLAG_BACKUP_SEMANTICS lets a directory be opened too. The handle is closed before the
// result is built.
std::optional<FileIdentity> fileIdentity(const NativePath& path)
{
    if (path.empty())
        return std::nullopt;
    const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    if (!known)
        return std::nullopt;
    // Each 64-bit value joins its high and low halves: high 1 and low 2 give 0x100000002. The
    // write time is kept in the file time's own units.
    return FileIdentity{info.dwVolumeSerialNumber, uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow,
                        uint64_t(info.nFileSizeHigh) << 32 | info.nFileSizeLow,
                        int64_t(uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32 | info.ftLastWriteTime.dwLowDateTime)};
}
