#include "cli/Console.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <wx/strconv.h>

std::vector<wxString> Console::arguments(int argc, char** argv)
{
    // The narrow argv has already lost every character outside the ANSI code
    // page; the wide command line still has them.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<wxString> args;
    if (!wide) {
        for (int i = 1; i < argc; ++i)
            args.emplace_back(argv[i], wxConvLibc);
        return args;
    }
    for (int i = 1; i < count; ++i)
        args.emplace_back(wide[i]);
    LocalFree(wide);
    return args;
}

void Console::writeBytesUnchanged()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

bool Console::errorIsTerminal()
{
    return _isatty(_fileno(stderr)) != 0;
}
