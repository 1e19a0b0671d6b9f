#pragma once

// A program timed as a whole process, start-up and exit included.

#include <string>
#include <vector>

namespace bench {

// Runs `arguments` (the program first) to its end, reading its standard
// output through a pipe as a terminal or a following command would, and
// throws unless it exits with status 0.
void runToEnd(const std::vector<std::string>& arguments);

}  // namespace bench
