#pragma once

#include "cli/CliOptions.h"

// One run of tarnwick-cli: reads the arguments, does the job and turns its
// outcome into the exit status, with errors on standard error.
class CliProgram {
public:
    enum ExitStatus { success = 0, jobFailed = 1, wrongUsage = 2 };

    CliProgram(int argc, char** argv) : argc(argc), argv(argv) {}

    ExitStatus run() const;

private:
    static void runJob(const CliOptions& options);
    static void list(const CliOptions& options);
    static void extract(const CliOptions& options);
    static void info(const CliOptions& options);
    static void flushOutput();
    static ExitStatus fail(const char* text);

    int argc;
    char** argv;
};
