#include "cli/Console.h"

#include <unistd.h>

#include <wx/strconv.h>

#include "cli/UsageError.h"

std::vector<wxString> Console::arguments(int argc, char** argv)
{
    std::vector<wxString> args;
    for (int i = 1; i < argc; ++i) {
        // Bytes that the locale can't decode give an empty text, which would
        // name another file or none.
        args.emplace_back(argv[i], wxConvLibc);
        if (args.back().empty() && *argv[i] != '\0')
            throw UsageError("an argument is not in the locale's encoding");
    }
    return args;
}

void Console::writeBytesUnchanged() {}

bool Console::errorIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}
