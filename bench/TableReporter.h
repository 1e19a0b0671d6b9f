#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

// The console output as usual, keeping the median real time of every
// benchmark (in milliseconds) for the table of ratios.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Median in milliseconds, or a negative number when it did not run.
    double medianMs(const std::string& name) const;

private:
    std::map<std::string, double> medians;
};

}  // namespace bench
