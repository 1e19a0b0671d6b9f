#pragma once

#include <optional>
#include <vector>

#include <wx/string.h>

#include "cli/CliOptions.h"

// Reads the arguments: a command, the container, and options that may stand
// before or after it. "--" ends the options. Throws UsageError.
class CommandLine {
public:
    // The arguments after the program name.
    explicit CommandLine(std::vector<wxString> args) : args(std::move(args)) {}

    CliOptions parse();

    static const char* usage();

private:
    // Returns true for --help and --version, which end the parse at once.
    bool takeOption(const wxString& arg);
    void takeOperand(const wxString& arg);
    void takeFlag(const wxString& name, const wxString& arg);
    wxString takeValue(const wxString& option, const std::optional<wxString>& attached);
    void takeIndex(const wxString& text);
    void check() const;

    std::vector<wxString> args;
    size_t next = 0;
    bool haveCommand = false;
    bool haveContainer = false;
    bool extractOptionSeen = false;
    // -o, --output or --all, which only extract takes.
    bool extractOnlyOptionSeen = false;
    CliOptions options;
};
