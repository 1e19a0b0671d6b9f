/*
 * Drives one tarnwick-cli run: the arguments are decoded and parsed into CliOptions, runJob
 * dispatches on the command, and run maps whatever escapes into an exit status. A usage error
 * gives status 2 with a hint. A thrown C string or any other exception gives status 1, after
 * standard output is flushed so that partial output comes before the message. list and info end
 * with flushOutput, so a failed write to standard output ends in status 1 rather than success.
 */
#include "cli/CliProgram.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include <wx/string.h>

#include "cli/ClumpDetailsPrinter.h"
#include "cli/ClumpListPrinter.h"
#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/ConsoleText.h"
#include "cli/ProgressMeter.h"
#include "cli/UsageError.h"
#include "clump/ClumpExtraction.h"
#include "clump/MultiDffFileReader.h"
#include "io/NativePath.h"

namespace {

// Thrown when standard output can't take the listing.
struct OutputFailed {};

// A missing directory is made with its missing parents; one that can't be
// is left for the first file to fail on.
const wxString& madeDirectory(const wxString& directory)
{
    // Errors are discarded: an existing directory and one that cannot be made both go on, and the
    // first file written reports any real problem.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(nativePath(directory)), ignored);
    return directory;
}

// A clump written under another name than its own.
std::string renamedLine(const WrittenClump& clump)
{
    // E.g. clump 5 named "car" and written as car_2.dff gives: tarnwick-cli: clump 5 "car" written
    // as car_2.dff.
    return "tarnwick-cli: clump " + std::to_string(clump.index) + " \"" + consoleText(clump.name) + "\" written as " +
           consoleText(clump.fileName) + "\n";
}

}  // namespace

CliProgram::ExitStatus CliProgram::run() const
{
    try {
        // Console::arguments can throw UsageError for an argument the locale can't decode, so it
        // runs inside the try.
        runJob(CommandLine(Console::arguments(argc, argv)).parse());
        return success;
    } catch (const UsageError& error) {
        std::fprintf(stderr, "tarnwick-cli: %s\nTry 'tarnwick-cli --help' for more information.\n", error.what());
        return wrongUsage;
    } catch (const char* text) {
        // A failure thrown as a C string reaches the user with its own text.
        return fail(text);
    } catch (...) {
        return fail("unexpected error");
    }
}

CliProgram::ExitStatus CliProgram::fail(const char* text)
{
    // Flushing first puts any output already buffered ahead of the error message.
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
    MultiDffFileReader reader(nativePath(options.container).c_str());
    const ClumpListPrinter printer(reader, stdout);
    if (options.json)
        printer.printJson();
    else
        printer.printText();
    // Text handed to the stream may fail only when it is flushed; OutputFailed then reaches run's
    // catch-all and gives status 1.
    flushOutput();
}

void CliProgram::info(const CliOptions& options)
{
    MultiDffFileReader reader(nativePath(options.container).c_str());
    ClumpDetailsPrinter(reader, stdout).printText(options.indices);
    flushOutput();
}

void CliProgram::flushOutput()
{
    // ferror also reports a write that failed during an earlier automatic flush.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw OutputFailed();
}

void CliProgram::extract(const CliOptions& options)
{
    MultiDffFileReader reader(nativePath(options.container).c_str());
    const wxString& directory = madeDirectory(options.outputDirectory);
    // No --index means every clump, whether or not --all was given; the parser already rejects
    // --all together with --index.
    const bool all = options.indices.empty();
    // The meter's total is the number of clumps to be written.
    ProgressMeter progress(all ? reader.getClumpsCount() : unsigned(options.indices.size()));
    extractClumps(reader, directory, all ? ClumpSelection::everyClump() : ClumpSelection::only(options.indices),
                  [&](const WrittenClump& clump) {
                      // The renamed notice goes through the meter rather than straight to standard
                      // error, then every clump's byte count is added to the progress.
                      if (clump.renamed())
                          progress.printLine(renamedLine(clump));
                      progress.clumpWritten(clump.bytes);
                  });
}
