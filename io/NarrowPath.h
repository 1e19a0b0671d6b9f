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

// Text for a terminal or a log in the locale's encoding; text with no such
// form is given in UTF-8 rather than lost.
inline std::string narrowText(const wxString& text)
{
    const std::string narrow = narrowPath(text);
    return narrow.empty() ? text.utf8_string() : narrow;
}
