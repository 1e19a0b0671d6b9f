#pragma once

#include <string>

#include <wx/string.h>

#include "io/NarrowPath.h"

// Text for standard output and standard error: in the locale's encoding, or
// in UTF-8 when it has no form there.
inline std::string consoleText(const wxString& text)
{
    const std::string narrow = narrowPath(text);
    return narrow.empty() ? text.utf8_string() : narrow;
}
