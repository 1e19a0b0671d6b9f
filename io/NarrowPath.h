#pragma once

#include <string>

#include <wx/strconv.h>
#include <wx/string.h>

// A path in the system narrow encoding, in which the C library takes file
// names. A path with no such form gives an empty path, which no file system
// opens.
inline std::string narrowPath(const wxString& path)
{
    const wxScopedCharBuffer narrow = path.mb_str(wxConvLibc);
    return narrow.data() ? std::string(narrow.data(), narrow.length()) : std::string();
}

