#include <clocale>

#include "cli/CliProgram.h"

int main(int argc, char** argv)
{
    // File names and clump names are in the user's narrow encoding.
    std::setlocale(LC_ALL, "");
    return CliProgram(argc, argv).run();
}
