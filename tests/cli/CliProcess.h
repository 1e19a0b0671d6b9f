#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What one run of tarnwick-cli printed and how it ended.
struct CliResult {
    int status = -1;  // exit status, or -1 if it didn't exit normally
    std::string out;
    std::string err;
};

// Runs the built tarnwick-cli with `args` in `workingDirectory`, standard
// output and standard error each on a pipe, and a UTF-8 locale (LC_ALL)
// whatever the caller's environment says.
CliResult runCli(const std::vector<std::string>& args, const std::filesystem::path& workingDirectory);
