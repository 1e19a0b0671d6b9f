#pragma once

#include <string>

#include <wx/string.h>

#include "io/NarrowPath.h"

// A path as the platform's file interface takes it. On Windows that is the
// wide-character interface, which takes every name whatever the ANSI code
// page; elsewhere it is the locale's multibyte encoding.
#ifdef _WIN32
using PathChar = wchar_t;
inline constexpr const PathChar* nativeSeparators = L"\\/";
#else
using PathChar = char;
inline constexpr const PathChar* nativeSeparators = "/";
#endif
using NativePath = std::basic_string<PathChar>;

// A path with no native form gives an empty path, which no file system opens.
inline NativePath nativePath(const wxString& path)
{
#ifdef _WIN32
    return path.ToStdWstring();
#else
    return narrowPath(path);
#endif
}
