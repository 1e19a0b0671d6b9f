#pragma once

#include <vector>

#include <wx/string.h>

// What one invocation asks for, as read from its arguments.
struct CliOptions {
    enum class Command { help, version, list, extract, info };

    Command command = Command::help;
    wxString container;
    // list
    bool json = false;
    // extract: the directory, the clumps by index, or all;
    // info: the clumps by index, or all.
    wxString outputDirectory = ".";
    std::vector<unsigned> indices;
    bool all = false;
};
