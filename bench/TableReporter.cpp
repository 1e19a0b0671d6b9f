/*
 * Wraps the console reporter so that, for each benchmark function name, the median real and CPU
 * time is kept in milliseconds for later lookup.
 */
#include "TableReporter.h"

namespace bench {

namespace {

// E.g. 2,500,000 ns gives 2.5 ms.
double toMilliseconds(double time, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond: return time / 1e6;
    case benchmark::kMicrosecond: return time / 1e3;
    case benchmark::kMillisecond: return time;
    case benchmark::kSecond: return time * 1e3;
    }
    return time;
}

}  // namespace

void TableReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions the "median" aggregate row is kept; a single run has no aggregates, so
        // that run itself is kept. A later entry for the same name overwrites the earlier one.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!run.error_occurred && (median || run.repetitions <= 1))
            medians[run.run_name.function_name] = Median{toMilliseconds(run.GetAdjustedRealTime(), run.time_unit),
                                                         toMilliseconds(run.GetAdjustedCPUTime(), run.time_unit)};
    }
}

TableReporter::Median TableReporter::median(const std::string& name) const
{
    const auto found = medians.find(name);
    // -1 for both times marks a name that never reported.
    return found == medians.end() ? Median{-1, -1} : found->second;
}

}  // namespace bench
