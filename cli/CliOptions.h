#pragma once

#include <string>
#include <vector>

// What one invocation asks for, as read from its arguments.
struct CliOptions {
    enum class Command { help, version, list, extract, info };

    Command command = Command::help;
    std::string container;
    // list
    bool json = false;
    // extract: the directory as given (narrow), the clumps by index, or all;
    // info: the clumps by index, or all.
    std::string outputDirectory = ".";
    std::vector<unsigned> indices;
    bool all = false;
};
