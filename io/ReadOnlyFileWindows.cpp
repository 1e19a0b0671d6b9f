// The Windows side of ReadOnlyFile: ReadFile at an offset given in an
// OVERLAPPED structure, on a handle opened by its wide-character name.

#include "io/ReadOnlyFile.h"

#include <windows.h>

#include "io/IoErrors.h"

namespace {

HANDLE handleOf(intptr_t value) { return reinterpret_cast<HANDLE>(value); }

HANDLE openForReading(const wchar_t* path)
{
    // Other programs may go on reading and writing the file, as with _wfopen.
    const HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw IoErrors::openInputFailed;
    return file;
}

}  // namespace

ReadOnlyFile::ReadOnlyFile(const PathChar* path) : handle(reinterpret_cast<intptr_t>(openForReading(path)))
{
    // Pipes and consoles are read in order.
    byOffset = GetFileType(handleOf(handle)) == FILE_TYPE_DISK;
    LARGE_INTEGER size;
    if (byOffset && GetFileSizeEx(handleOf(handle), &size) && size.QuadPart > 0)
        bytes = uint64_t(size.QuadPart);
}

ReadOnlyFile::~ReadOnlyFile() { CloseHandle(handleOf(handle)); }

size_t ReadOnlyFile::readAt(uint64_t offset, void* into, size_t count)
{
    const DWORD step = count > 0x40000000u ? 0x40000000u : DWORD(count);
    DWORD got = 0;
    OVERLAPPED at = {};
    at.Offset = DWORD(offset & 0xFFFFFFFFu);
    at.OffsetHigh = DWORD(offset >> 32);
    // A read at or past the end fails with ERROR_HANDLE_EOF: nothing read.
    return ReadFile(handleOf(handle), into, step, &got, byOffset ? &at : nullptr) ? size_t(got) : 0;
}
