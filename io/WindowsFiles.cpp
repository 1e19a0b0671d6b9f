// The Windows side of the file layer's platform seam: the wide-character
// interface, so that every name works whatever the ANSI code page.

#include <string>

#include <windows.h>

#include "io/FileIdentity.h"
#include "io/ReplacingFile.h"
#include "io/TemporaryName.h"

namespace {

std::wstring temporaryBeside(const std::wstring& target)
{
    const size_t separator = target.find_last_of(L"\\/");
    return (separator == std::wstring::npos ? std::wstring() : target.substr(0, separator + 1)) +
           temporaryFileName<wchar_t>();
}

HANDLE handleOf(intptr_t value) { return reinterpret_cast<HANDLE>(value); }

}  // namespace

ReplacingFile::ReplacingFile(const NativePath& target) : target(target)
{
    if (target.empty())
        return;
    for (int attempt = 0; attempt < 16 && !handle; ++attempt) {
        temporary = temporaryBeside(target);
        const HANDLE file =
            CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            handle = reinterpret_cast<intptr_t>(file);
        else if (GetLastError() != ERROR_FILE_EXISTS)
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
        const DWORD step = count > 0x40000000u ? 0x40000000u : DWORD(count);
        DWORD written = 0;
        if (!WriteFile(handleOf(*handle), from, step, &written, nullptr) || written == 0)
            return false;
        from += written;
        count -= written;
    }
    return handle.has_value();
}

bool ReplacingFile::close()
{
    if (!handle)
        return false;
    const HANDLE file = handleOf(*handle);
    handle.reset();
    return CloseHandle(file) != 0;
}

bool ReplacingFile::commit()
{
    if (handle || temporary.empty() || !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
        return false;
    committed = true;
    return true;
}

void ReplacingFile::discard()
{
    if (handle)
        close();
    if (!committed && !temporary.empty())
        DeleteFileW(temporary.c_str());
}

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
    return FileIdentity{info.dwVolumeSerialNumber, uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow,
                        uint64_t(info.nFileSizeHigh) << 32 | info.nFileSizeLow,
                        int64_t(uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32 | info.ftLastWriteTime.dwLowDateTime)};
}
