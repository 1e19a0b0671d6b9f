#include "cli/CliProgram.h"

#include <cstdio>

#include <wx/string.h>

#include "cli/ClumpListPrinter.h"
#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/ExtractCommand.h"
#include "cli/UsageError.h"
#include "clump/MultiDffFileReader.h"
#include "io/NativePath.h"

namespace {

// Thrown when standard output can't take the listing.
struct OutputFailed {};

}  // namespace

CliProgram::ExitStatus CliProgram::run() const
{
    try {
        runJob(CommandLine(Console::arguments(argc, argv)).parse());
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
    }
}

void CliProgram::list(const CliOptions& options)
{
    const MultiDffFileReader reader(nativePath(options.container).c_str());
    const ClumpListPrinter printer(reader, stdout);
    if (options.json)
        printer.printJson();
    else
        printer.printText();
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw OutputFailed();
}

void CliProgram::extract(const CliOptions& options)
{
    MultiDffFileReader reader(nativePath(options.container).c_str());
    ExtractCommand command(reader, options.outputDirectory);
    if (options.indices.empty())
        command.extractAll();
    else
        command.extractIndices(options.indices);
}
