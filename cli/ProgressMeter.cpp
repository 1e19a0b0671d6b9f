/*
 * Counts written clumps and bytes and redraws one carriage-return line on standard error, at most
 * once per interval; printLine and the destructor end that line first, so other text starts on a
 * line of its own.
 */
#include "cli/ProgressMeter.h"

#include <cstdio>

#include "cli/Console.h"

ProgressMeter::ProgressMeter(unsigned totalClumps) : enabled(Console::errorIsTerminal()), totalClumps(totalClumps) {}

ProgressMeter::~ProgressMeter()
{
    if (!drawn)
        return;
    // The last clumps may fall inside the interval, so the final counts are drawn here.
    draw();
    std::fputc('\n', stderr);
}

void ProgressMeter::printLine(const std::string& line)
{
    if (lineOpen)
        std::fputc('\n', stderr);
    lineOpen = false;
    std::fputs(line.c_str(), stderr);
}

void ProgressMeter::clumpWritten(uint64_t written)
{
    ++clumps;
    bytes += written;
    if (enabled && Clock::now() - lastDraw >= interval)
        draw();
}

void ProgressMeter::draw()
{
    std::fprintf(stderr, "\r%u/%u clumps, %llu bytes written", clumps, totalClumps,
                 static_cast<unsigned long long>(bytes));
    std::fflush(stderr);
    drawn = true;
    lineOpen = true;
    lastDraw = Clock::now();
}
