#include "cli/CliProgram.h"

#include <cstdio>

#include <wx/strconv.h>
#include <wx/string.h>

#include "cli/ClumpDetailsPrinter.h"
#include "cli/ClumpListPrinter.h"
#include "cli/CommandLine.h"
#include "cli/ExtractCommand.h"
#include "cli/UsageError.h"
#include "clump/MultiDffFileReader.h"
#include "io/IoErrors.h"

namespace {

// Thrown when standard output can't take the listing.
struct OutputFailed {};

// A directory given in the locale's encoding; one with no wide form would
// become an empty path, which means the current directory, so it is refused
// the way a target that can't be opened is.
wxString outputDirectory(const std::string& narrow)
{
    const wxString directory(narrow.c_str(), wxConvLibc);
    if (directory.empty())
        throw IoErrors::openOutputFailed;
    return directory;
}

}  // namespace

CliProgram::ExitStatus CliProgram::run() const
{
    try {
        runJob(CommandLine(argc, argv).parse());
        return success;
    } catch (const UsageError& error) {
        std::fprintf(stderr, "tarnwick-cli: %s\nTry 'tarnwick-cli --help' for more information.\n", error.what());
        return wrongUsage;
    } catch (const char* text) {
        return fail(text);
    } catch (...) {
        return fail("unexpected error");
    }
}

CliProgram::ExitStatus CliProgram::fail(const char* text)
{
    std::fflush(stdout);
    std::fprintf(stderr, "tarnwick-cli: %s\n", text);
    return jobFailed;
}

void CliProgram::runJob(const CliOptions& options)
{
    switch (options.command) {
    case CliOptions::Command::help:
        std::fputs(CommandLine::usage(), stdout);
        break;
    case CliOptions::Command::version:
        std::puts("tarnwick-cli " TARNWICK_VERSION);
        break;
    case CliOptions::Command::list:
        list(options);
        break;
    case CliOptions::Command::extract:
        extract(options);
        break;
    case CliOptions::Command::info:
        info(options);
        break;
    }
}

void CliProgram::list(const CliOptions& options)
{
    MultiDffFileReader reader(options.container.c_str());
    const ClumpListPrinter printer(reader, stdout);
    if (options.json)
        printer.printJson();
    else
        printer.printText();
    flushOutput();
}

void CliProgram::info(const CliOptions& options)
{
    MultiDffFileReader reader(options.container.c_str());
    ClumpDetailsPrinter(reader, stdout).printText(options.indices);
    flushOutput();
}

void CliProgram::flushOutput()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw OutputFailed();
}

void CliProgram::extract(const CliOptions& options)
{
    MultiDffFileReader reader(options.container.c_str());
    ExtractCommand command(reader, outputDirectory(options.outputDirectory));
    if (options.indices.empty())
        command.extractAll();
    else
        command.extractIndices(options.indices);
}
