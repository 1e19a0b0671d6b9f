#include "cli/Console.h"

#include <unistd.h>

#include <wx/strconv.h>

std::vector<wxString> Console::arguments(int argc, char** argv)
{
    std::vector<wxString> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i], wxConvLibc);
    return args;
}

void Console::writeBytesUnchanged() {}

bool Console::errorIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}
