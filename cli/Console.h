#pragma once

#include <vector>

#include <wx/string.h>

// What the program gets from the system it runs on: its arguments and its
// standard streams. One source file per platform.
namespace Console {

// The arguments after the program name. On Windows they are read from the
// wide command line, so that any file name arrives whatever the ANSI code
// page; elsewhere they are decoded from the locale's encoding, and one that
// it can't decode is a UsageError.
std::vector<wxString> arguments(int argc, char** argv);

// Makes standard output and standard error write their bytes unchanged, so
// that a listing is the same file on every platform (no CR before each LF).
void writeBytesUnchanged();

bool errorIsTerminal();

}  // namespace Console
