#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// Shows how far an extraction has got, on standard error and only when that
// is a terminal: one line redrawn in place, at most a few times a second.
// Extractions that finish within the first interval show nothing at all.
class ProgressMeter {
public:
    explicit ProgressMeter(unsigned totalClumps);
    // Draws the last state and ends the line, also when a clump failed.
    ~ProgressMeter();
    ProgressMeter(const ProgressMeter&) = delete;
    ProgressMeter& operator=(const ProgressMeter&) = delete;

    void clumpWritten(uint64_t bytes);
    // A line of its own on standard error, below the progress line if one
    // is showing.
    void printLine(const std::string& line);

private:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration interval = std::chrono::milliseconds(200);

    void draw();

    const bool enabled;
    const unsigned totalClumps;
    unsigned clumps = 0;
    uint64_t bytes = 0;
    bool drawn = false;
    // Whether the progress line is the last thing on standard error.
    bool lineOpen = false;
    Clock::time_point lastDraw = Clock::now();
};
