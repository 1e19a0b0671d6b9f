#pragma once

#include <stdexcept>

#include <wx/string.h>

#include "cli/ConsoleText.h"

// Arguments that don't make a valid invocation (exit status 2).
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const wxString& what) : std::runtime_error(consoleText(what)) {}
};
