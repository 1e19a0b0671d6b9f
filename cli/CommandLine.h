#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/CliOptions.h"

// Reads the arguments: a command, the container, and options that may stand
// before or after it. "--" ends the options. Throws UsageError.
class CommandLine {
public:
    CommandLine(int argc, char** argv) : args(argv + 1, argv + argc) {}

    CliOptions parse();

    static const char* usage();

private:
    // Returns true for --help and --version, which end the parse at once.
    bool takeOption(const std::string& arg);
    void takeOperand(const std::string& arg);
    void takeFlag(const std::string& name, const std::string& arg);
    std::string takeValue(const std::string& option, const std::optional<std::string>& attached);
    void takeIndex(const std::string& text);
    void check() const;

    std::vector<std::string> args;
    size_t next = 0;
    bool haveCommand = false;
    bool haveContainer = false;
    bool extractOptionSeen = false;
    // -o, --output or --all, which only extract takes.
    bool extractOnlyOptionSeen = false;
    CliOptions options;
};
