#include <clocale>

#include "cli/CliProgram.h"
#include "cli/Console.h"

int main(int argc, char** argv)
{
    // File names and clump names are in the user's narrow encoding.
    std::setlocale(LC_ALL, "");
    Console::writeBytesUnchanged();
    return CliProgram(argc, argv).run();
}
