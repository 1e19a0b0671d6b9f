/*
 * Parses the arguments in one pass. Each argument is an option, the "--" marker or an operand; the
 * first operand is the command and the second the container. Options fill in the options and
 * record whether extract's options were seen; after the last argument, check rejects missing
 * operands and options that don't fit the command. --help and --version stop the pass at once and
 * skip check, so anything after them goes unread.
 */
#include "cli/CommandLine.h"

#include <charconv>
#include <optional>
#include <string>

#include "cli/UsageError.h"

// The help text is one string literal, which lives for the whole run.
const char* CommandLine::usage()
{
    return "Usage: tarnwick-cli list CONTAINER [--json]\n"
           "       tarnwick-cli extract CONTAINER [-o DIR] [--index N]... [--all]\n"
           "       tarnwick-cli info CONTAINER [--index N]...\n"
           "       tarnwick-cli --help | --version\n"
           "\n"
           "Lists the clumps of a multi-clump RenderWare container, tells what each\n"
           "holds, or writes them out as one .dff file per clump, named after the clump.\n"
           "A clump whose name an earlier clump of the same extraction took is written\n"
           "as NAME_2.dff, NAME_3.dff, ..., and said so on standard error.\n"
           "\n"
           "Commands:\n"
           "  list              print one line per clump: index, byte offset, byte size,\n"
           "                    size in KB and name\n"
           "  extract           write clumps as NAME.dff files\n"
           "  info              print what each clump holds: version, frames, atomics,\n"
           "                    geometries, vertices, triangles, skinning, texture names\n"
           "\n"
           "Options:\n"
           "  --json            list: print a JSON array of objects instead, with the\n"
           "                    file that extract writes and what each clump holds\n"
           "  -o, --output DIR  extract: write into DIR, made if missing (default: the\n"
           "                    current directory)\n"
           "  --index N         extract, info: clump N (counted from 0); may be repeated\n"
           "  --all             extract: write every clump in file order (the default)\n"
           "  -h, --help        print this help and exit\n"
           "  --version         print the version and exit\n"
           "\n"
           "Exit status: 0 on success, 1 if the job failed, 2 for wrong usage.\n";
}

CliOptions CommandLine::parse()
{
    // After "--" every argument is an operand, even one that starts with '-'.
    bool optionsEnded = false;
    while (next < args.size()) {
        const wxString arg = args[next++];
        if (!optionsEnded && arg == "--")
            optionsEnded = true;
        else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            // The options gathered so far are returned unchecked; e.g. "list --version" prints the
            // version.
            if (takeOption(arg))
                return options;
        } else
            takeOperand(arg);
    }
    check();
    return options;
}

bool CommandLine::takeOption(const wxString& arg)
{
    // "--name=VALUE" and "-oVALUE" carry their value in the same argument.
    const bool isLong = arg.StartsWith("--");
    // Long options split at '=', or give npos without one; short ones split after two characters.
    // So "--index=3" gives name "--index" and value "3", "-oout" gives "-o" and "out", and a bare
    // "-o" carries no value.
    const size_t split = isLong ? arg.find('=') : 2;
    const wxString name = arg.substr(0, split);
    std::optional<wxString> attached;
    if (split < arg.size())
        attached = arg.substr(isLong ? split + 1 : split);

    if (name == "-o" || name == "--output")
        options.outputDirectory = takeValue(name, attached);
    else if (name == "--index")
        takeIndex(takeValue(name, attached));
    else {
        // The flag is looked up before the attached value is refused, so an unknown name is
        // reported as unknown even with "=VALUE", quoting the whole argument.
        takeFlag(name, arg);
        if (attached)
            throw UsageError("option '" + name + "' takes no value");
    }
    // --index counts for list's check but not for info's, because info takes it too.
    extractOptionSeen = extractOptionSeen || name == "-o" || name == "--output" || name == "--index" || name == "--all";
    extractOnlyOptionSeen = extractOnlyOptionSeen || name == "-o" || name == "--output" || name == "--all";
    return name == "-h" || name == "--help" || name == "--version";
}

void CommandLine::takeFlag(const wxString& name, const wxString& arg)
{
    if (name == "-h" || name == "--help")
        options.command = CliOptions::Command::help;
    else if (name == "--version")
        options.command = CliOptions::Command::version;
    else if (name == "--json")
        options.json = true;
    else if (name == "--all")
        options.all = true;
    else
        throw UsageError("unknown option '" + arg + "'");
}

// The value is the attached text, or else the next argument even if it starts with '-': "-o
// --json" writes into a directory named "--json". An empty value, e.g. "--output=" or -o as the
// last argument, is an error.
wxString CommandLine::takeValue(const wxString& option, const std::optional<wxString>& attached)
{
    wxString value;
    if (attached)
        value = *attached;
    else if (next < args.size())
        value = args[next++];
    if (value.empty())
        throw UsageError("option '" + option + "' needs a value");
    return value;
}

void CommandLine::takeIndex(const wxString& text)
{
    // Digits are ASCII: any other character fails the conversion as it is.
    const std::string utf8 = text.utf8_string();
    // from_chars must consume the whole text as decimal digits: "12" gives 12, while "12x", "-1",
    // " 12" or a number beyond unsigned's range throw.
    unsigned index = 0;
    const char* end = utf8.data() + utf8.size();
    const auto result = std::from_chars(utf8.data(), end, index);
    if (result.ec != std::errc() || result.ptr != end)
        throw UsageError("bad index number '" + text + "'");
    // Repeated indices are kept, in the order given.
    options.indices.push_back(index);
}

void CommandLine::takeOperand(const wxString& arg)
{
    // The command must come first among the operands: in "x.dff list", "x.dff" is an unknown
    // command.
    if (!haveCommand) {
        if (arg == "list")
            options.command = CliOptions::Command::list;
        else if (arg == "extract")
            options.command = CliOptions::Command::extract;
        else if (arg == "info")
            options.command = CliOptions::Command::info;
        else
            throw UsageError("unknown command '" + arg + "'");
        haveCommand = true;
    } else if (!haveContainer) {
        options.container = arg;
        haveContainer = true;
    } else
        throw UsageError("unexpected argument '" + arg + "'");
}

void CommandLine::check() const
{
    // Missing operands are reported before any mismatched option, so "--json" alone reports a
    // missing command.
    if (!haveCommand)
        throw UsageError("missing command");
    if (!haveContainer)
        throw UsageError("missing CONTAINER");
    // list takes none of -o, --index and --all; info takes only --index; extract takes all three;
    // --json belongs to list alone.
    const bool listing = options.command == CliOptions::Command::list;
    if (listing && extractOptionSeen)
        throw UsageError("-o, --index and --all belong to extract");
    if (options.command == CliOptions::Command::info && extractOnlyOptionSeen)
        throw UsageError("-o and --all belong to extract");
    if (!listing && options.json)
        throw UsageError("--json belongs to list");
    // Only extract can get this far with --all set, since list and info were turned away above.
    if (options.all && !options.indices.empty())
        throw UsageError("--all and --index exclude each other");
}
