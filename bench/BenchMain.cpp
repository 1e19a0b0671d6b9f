// Opening, listing and "extract all" measured beside the least work that
// does the same, with a table of the ratios at the end.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "BenchContainers.h"
#include "DirectWalk.h"
#include "Extraction.h"
#include "PeakMemory.h"
#include "TableReporter.h"
#include "WholeProcess.h"
#include "clump/MultiDffFileReader.h"

namespace {

using namespace bench;

// Pairs a shape with the label that goes into its benchmark names; `shape` refers to one of the
// shapes defined in BenchContainers.h.
struct Container {
    const ContainerShape& shape;
    const char* label;
};

// The three containers whose indexing is timed, in registration order.
const Container indexed[] = {{manySmall, "many-small"}, {fewSmall, "few-small"}, {fewLarge, "few-large"}};

// A variable that is set but empty counts as unset.
std::string envOr(const char* variable, const std::string& fallback)
{
    const char* value = std::getenv(variable);
    return value && *value ? value : fallback;
}

// Output directories: one in memory, one on disk.
std::string memoryDirectory() { return envOr("TARNWICK_BENCH_SHM", "/dev/shm/tarnwick-bench-" + std::to_string(getpid())); }
// Defaults to a directory under the data directory, so disk output lands beside the containers.
std::string diskDirectory() { return envOr("TARNWICK_BENCH_DISK", dataDirectory() + "/extract-out"); }

// The reader and the direct walks must agree on every clump before any of
// them is timed.
void checkSameIndex(const std::string& path)
{
    // Three independent readings of the same file: the reader under test, the mmap walk and the
    // pread walk.
    MultiDffFileReader reader(path.c_str());
    MappedFile mapped(path);
    PreadWindow windowed(path);
    const auto viaMap = walkContainer(mapped);
    const auto viaPread = walkContainer(windowed);
    // The counts are compared first; the loop only indexes the walks while `same` still holds.
    bool same = viaMap.size() == reader.getClumpsCount() && viaPread.size() == viaMap.size();
    for (unsigned i = 0; same && i < viaMap.size(); ++i) {
        const DffInfo& clump = reader.getClump(i);
        // Offset, size and name must all match the reader; the pread walk is checked against the
        // mmap walk by name only.
        same = clump.getOffset() == viaMap[i].offset && clump.getSize() == viaMap[i].size &&
               clump.getNarrowName() == viaMap[i].name && viaPread[i].name == viaMap[i].name;
    }
    // Thrown during registration, so main stops before any timing starts.
    if (!same)
        throw std::runtime_error("the direct walks disagree with the reader on " + path);
}

// Registers "index/<label>/reader", "/mmap" and "/pread"; buildTable looks results up under these
// exact names.
void registerIndexing(const Container& container)
{
    // May write the container first, which happens here rather than inside a timed loop.
    const std::string path = containerPath(container.shape);
    checkSameIndex(path);
    const std::string prefix = std::string("index/") + container.label;
    // Each iteration builds a fresh reader, so the time covers opening and indexing the whole
    // file.
    benchmark::RegisterBenchmark((prefix + "/reader").c_str(), [path](benchmark::State& state) {
        for (auto _ : state) {
            MultiDffFileReader reader(path.c_str());
            benchmark::DoNotOptimize(reader.getClumpsCount());
        }
    })->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.3);
    benchmark::RegisterBenchmark((prefix + "/mmap").c_str(), [path](benchmark::State& state) {
        for (auto _ : state) {
            // Mapping and unmapping happen inside the loop, so the baseline also pays its own
            // setup.
            MappedFile file(path);
            benchmark::DoNotOptimize(walkContainer(file).size());
        }
    })->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.3);
    benchmark::RegisterBenchmark((prefix + "/pread").c_str(), [path](benchmark::State& state) {
        for (auto _ : state) {
            // The pread baseline reads the file through a window buffer instead of mapping it.
            PreadWindow file(path);
            benchmark::DoNotOptimize(walkContainer(file).size());
        }
    })->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.3);
}

// `tarnwick-cli list` and a program that only opens the container, each
// timed as a whole process: the listing must cost little beside the open.
void registerListing()
{
#ifdef TARNWICK_CLI_PROGRAM
    // Only the many-small container is listed. Without TARNWICK_CLI_PROGRAM defined nothing is
    // registered, and wallRow then leaves out the list row.
    const std::string path = containerPath(manySmall);
    const std::vector<std::vector<std::string>> commands = {{TARNWICK_CLI_PROGRAM, "list", path},
                                                            {TARNWICK_OPEN_PROGRAM, path}};
    for (const auto& command : commands) {
        // The two commands are told apart by length: the cli command has three entries, the
        // open-only command two.
        const std::string name = command.size() == 3 ? "list/many-small/cli" : "list/many-small/open";
        benchmark::RegisterBenchmark(name.c_str(), [command](benchmark::State& state) {
            for (auto _ : state)
                runToEnd(command);
        })->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
    }
#endif
}

// Registers "extract/<label>/reader" and "extract/<label>/copy", both writing into `directory`.
void registerExtraction(const char* label, const std::string& directory)
{
    const std::string path = containerPath(fewLarge);
    const std::string prefix = std::string("extract/") + label;
    benchmark::RegisterBenchmark((prefix + "/reader").c_str(), [path, directory](benchmark::State& state) {
        // Opened once outside the loop, so only the extraction itself is timed.
        MultiDffFileReader reader(path.c_str());
        for (auto _ : state) {
            // Emptying the output directory is left out of the time.
            state.PauseTiming();
            emptyDirectory(directory);
            state.ResumeTiming();
            extractWithReader(reader, directory);
        }
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    benchmark::RegisterBenchmark((prefix + "/copy").c_str(), [path, directory](benchmark::State& state) {
        MappedFile file(path);
        // The copy is planned from the mmap walk before timing starts, so the baseline is timed on
        // its copying alone.
        PlainCopy copy(path, walkContainer(file));
        for (auto _ : state) {
            state.PauseTiming();
            emptyDirectory(directory);
            state.ResumeTiming();
            copy.copyAll(directory);
        }
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

// Extraction into memory by a child process: its resident set at the
// highest against its footprint with the container open.
PeakMemory readerPeakMemory()
{
    // Runs after all the benchmarks, in its own output directory, which is emptied first.
    const std::string path = containerPath(fewLarge);
    const std::string directory = memoryDirectory();
    emptyDirectory(directory);
    std::unique_ptr<MultiDffFileReader> reader;
    // The first callback only opens the container and the second extracts everything.
    return measurePeakMemory([&] { reader = std::make_unique<MultiDffFileReader>(path.c_str()); },
                             [&] { extractWithReader(*reader, directory); });
}

// Each figure beside its baseline, by wall-clock time and by the CPU time
// of the measuring thread (system calls included), which other work on a
// shared machine disturbs less.
class Table {
public:
    // Keeps a reference to the reporter, so the reporter must outlive the table.
    explicit Table(const TableReporter& results) : results(results) {}

    void timeRow(const std::string& figure, const std::string& measured, const std::string& baselines,
                 const char* baselineText, double target)
    {
        // A median below zero means the benchmark produced no result.
        const TableReporter::Median value = results.median(measured);
        // Several baselines may be given; the fastest one is used.
        const TableReporter::Median baseline = fastest(baselines);
        // A row with a missing measurement or a non-positive baseline is left out instead of
        // dividing by zero.
        if (value.realMs < 0 || baseline.realMs <= 0 || baseline.cpuMs <= 0)
            return;
        char line[512];
        // The ratio is measured over baseline, by wall clock and by CPU: 13.0 ms against 10.0 ms
        // prints 1.30, to be set beside the target.
        std::snprintf(line, sizeof line, "| %s | %.1f ms | %.1f ms | %.2f | %.1f ms | %.1f ms | %.2f | %.2f | %s |\n",
                      figure.c_str(), value.realMs, baseline.realMs, value.realMs / baseline.realMs, value.cpuMs,
                      baseline.cpuMs, value.cpuMs / baseline.cpuMs, target, baselineText);
        // Rows are appended in the order they are called.
        text << line;
    }

    // Whole processes: the measuring thread's CPU time is not theirs.
    void wallRow(const std::string& figure, const std::string& measured, const std::string& baseline,
                 const char* baselineText, double target)
    {
        // Only wall-clock medians are used, because the processes' CPU time is not counted in this
        // thread.
        const double value = results.median(measured).realMs, base = results.median(baseline).realMs;
        if (value < 0 || base <= 0)
            return;
        char line[512];
        std::snprintf(line, sizeof line, "| %s | %.1f ms | %.1f ms | %.2f | | | | %.2f | %s |\n", figure.c_str(), value,
                      base, value / base, target, baselineText);
        text << line;
    }

    void memoryRow(const PeakMemory& memory, double limitMiB)
    {
        // Peak minus idle, from KiB to MiB: a peak of 80,000 KiB over an idle of 71,296 KiB is
        // 8,704 KiB, which is 8.5 MiB.
        const double aboveIdle = double(memory.peakKiB - memory.idleKiB) / 1024;
        char line[512];
        // The CPU columns are left empty; the target column always shows 1.00.
        std::snprintf(line, sizeof line, "| peak memory of extract all, above idle | %.1f MiB | %.1f MiB | %.2f | | | | %.2f | largest clump + 8 MiB |\n",
                      aboveIdle, limitMiB, aboveIdle / limitMiB, 1.0);
        text << line;
    }

    std::string str() const
    {
        // A Markdown table: the header and separator come first, then the collected rows.
        return "| figure | Tarnwick | baseline | ratio | Tarnwick CPU | baseline CPU | CPU ratio | target | baseline is |\n"
               "|---|---|---|---|---|---|---|---|---|\n" +
               text.str();
    }

private:
    // The fastest (by wall-clock median) of a "|" separated list of benchmarks.
    TableReporter::Median fastest(const std::string& names) const
    {
        // {-1, -1} stands for "none found", which timeRow then rejects.
        TableReporter::Median best{-1, -1};
        std::stringstream list(names);
        // Splits the names on "|"; for each, a positive median counts only if it beats the best so
        // far, or if nothing has been kept yet.
        for (std::string name; std::getline(list, name, '|');) {
            const TableReporter::Median candidate = results.median(name);
            if (candidate.realMs > 0 && (best.realMs < 0 || candidate.realMs < best.realMs))
                best = candidate;
        }
        return best;
    }

    const TableReporter& results;
    std::ostringstream text;
};

// The benchmark names here must match the names registered above exactly; a name that does not
// match gives no row.
std::string buildTable(const TableReporter& results, const PeakMemory* memory)
{
    Table table(results);
    // The baseline text shared by the three indexing rows.
    const char* limitText = "faster of the mmap and pread walks";
    table.timeRow("index 100,000 clumps of 1 KiB", "index/many-small/reader",
                  "index/many-small/mmap|index/many-small/pread", limitText, 1.3);
    table.timeRow("index 2,000 clumps of 1 KiB", "index/few-small/reader", "index/few-small/mmap|index/few-small/pread",
                  limitText, 1.5);
    table.timeRow("index 2,000 clumps of 512 KiB", "index/few-large/reader",
                  "index/few-large/mmap|index/few-large/pread", limitText, 1.2);
    // Compares the reader with itself on two containers with the same clump count, so the ratio
    // shows what the geometry bytes cost.
    table.timeRow("index 2,000 clumps, 512 KiB against 1 KiB each", "index/few-large/reader",
                  "index/few-small/reader", "the same headers without the geometry", 1.5);
    table.wallRow("tarnwick-cli list of 100,000 clumps, whole process", "list/many-small/cli", "list/many-small/open",
                  "a program that only opens the container", 1.5);
    table.timeRow("extract all 1,000 MiB to /dev/shm", "extract/memory/reader", "extract/memory/copy",
                  "read/write copy", 1.10);
    table.timeRow("extract all 1,000 MiB to disk", "extract/disk/reader", "extract/disk/copy", "read/write copy", 1.10);
    if (memory)
        table.memoryRow(*memory, double(fewLarge.clumpBytes) / (1024 * 1024) + 8);
    return table.str();
}

// Takes out this program's own options: --table=FILE (where the table is
// also written) and --no-memory.
std::string takeOwnOptions(int& argc, char** argv, bool& measureMemory)
{
    // Stays empty if --table= is not given.
    std::string tableFile;
    // Starts at 1 so argv[0] is kept; the other arguments are compacted in place.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        // A later --table= replaces an earlier one.
        if (std::strncmp(argv[i], "--table=", 8) == 0)
            tableFile = argv[i] + 8;
        else if (std::strcmp(argv[i], "--no-memory") == 0)
            measureMemory = false;
        else
            argv[kept++] = argv[i];
    }
    // For `bench --table=t.md --benchmark_filter=x`, argc becomes 2, with the filter in argv[1].
    argc = kept;
    return tableFile;
}

}  // namespace

int main(int argc, char** argv)
{
    bool measureMemory = true;
    // Must run before benchmark::Initialize, which would reject this program's own options.
    const std::string tableFile = takeOwnOptions(argc, argv, measureMemory);
    benchmark::Initialize(&argc, argv);
    // Any remaining unknown argument ends the program with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Registration is inside the try because containerPath and checkSameIndex throw.
    try {
        for (const Container& container : indexed)
            registerIndexing(container);
        registerListing();
        registerExtraction("memory", memoryDirectory());
        registerExtraction("disk", diskDirectory());

        TableReporter results;
        // Results are collected in the TableReporter, which buildTable reads afterwards.
        benchmark::RunSpecifiedBenchmarks(&results);
        PeakMemory memory{0, 0};
        if (measureMemory)
            memory = readerPeakMemory();
        // A null pointer leaves out the memory row.
        const std::string table = buildTable(results, measureMemory ? &memory : nullptr);
        std::cout << "\n" << table;
        if (!tableFile.empty())
            std::ofstream(tableFile) << table;
    } catch (const std::exception& failure) {
        std::cerr << "benchmark failed: " << failure.what() << "\n";
        // A failure returns here, before the output directories are removed.
        return 1;
    } catch (const char* failure) {
        std::cerr << "benchmark failed: " << failure << "\n";
        return 1;
    }
    // Both output directories are removed after a successful run; errors during removal are
    // ignored.
    for (const std::string& directory : {memoryDirectory(), diskDirectory()}) {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    benchmark::Shutdown();
    return 0;
}
