/*
 * Measures memory in a forked child so the parent's own allocations don't count. The child runs
 * prepare, resets the kernel's peak resident-set mark, samples VmRSS, runs work, then samples
 * VmHWM and sends both through a pipe. The parent reads that fixed-size struct, reaps the child
 * and throws when any step went wrong. Both values come from Linux's /proc files.
 */
#include "PeakMemory.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace bench {

namespace {

// Returns the number after "field:" in /proc/self/status, e.g. "VmRSS:    1234 kB" gives 1234,
// since stoull skips the spaces and stops at the unit; an absent field gives 0.
uint64_t statusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::stoull(line.substr(field.size() + 1));
    return 0;
}

// Makes the peak resident set start again from the current one.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Never returns: an exception from prepare or work becomes exit status 1, which the parent turns
// into a throw, and _exit skips the atexit handlers and stdio buffers copied by fork.
[[noreturn]] void runChild(int out, const std::function<void()>& prepare, const std::function<void()>& work)
{
    PeakMemory result{0, 0};
    try {
        prepare();
        resetPeak();
        result.idleKiB = statusKiB("VmRSS");
        work();
        result.peakKiB = statusKiB("VmHWM");
    } catch (...) {
        _exit(1);
    }
    const bool sent = ::write(out, &result, sizeof result) == ssize_t(sizeof result);
    _exit(sent ? 0 : 1);
}

}  // namespace

PeakMemory measurePeakMemory(const std::function<void()>& prepare, const std::function<void()>& work)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        runChild(pipeEnds[1], prepare, work);
    }
    ::close(pipeEnds[1]);
    PeakMemory result{0, 0};
    // The read returns 0 when the child exited without writing, which leaves received false.
    const bool received = ::read(pipeEnds[0], &result, sizeof result) == ssize_t(sizeof result);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A failed fork, a missing or short result, a death by signal or a non-zero exit status all
    // throw.
    if (child < 0 || !received || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("peak memory measurement failed");
    return result;
}

}  // namespace bench
