#pragma once

#include <string>

#include <wx/string.h>

#include "io/NarrowPath.h"

// A name for output in the locale's encoding. Names were decoded from it, so
// they convert back; one that doesn't is printed in UTF-8.
inline std::string narrowName(const wxString& name)
{
    const std::string narrow = narrowPath(name);
    return narrow.empty() ? name.utf8_string() : narrow;
}
