#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

// The console output as usual, keeping the median real and CPU time of
// every benchmark (in milliseconds) for the table of ratios.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    struct Median {
        double realMs;
        double cpuMs;
    };

    // Medians in milliseconds, or negative numbers when it did not run.
    Median median(const std::string& name) const;

private:
    std::map<std::string, Median> medians;
};

}  // namespace bench
