#pragma once

#include <cstdint>
#include <functional>

namespace bench {

struct PeakMemory {
    uint64_t idleKiB;  // resident set when `work` starts
    uint64_t peakKiB;  // highest resident set while it ran
};

// Runs `prepare` and then `work` in a child process and reports the child's
// resident set before `work` and at its highest during it.
PeakMemory measurePeakMemory(const std::function<void()>& prepare, const std::function<void()>& work);

}  // namespace bench
