#pragma once

// The containers the benchmarks read, generated once per build directory and
// kept there: the large one takes a while to write.

#include <cstddef>
#include <string>

namespace bench {

struct ContainerShape {
    const char* fileName;
    unsigned clumps;
    size_t clumpBytes;  // whole size of every clump, header included
};

// 100,000 clumps of about 1 KB (several frames and plugin chunks each).
inline constexpr ContainerShape manySmall{"many-small.rwc", 100000, 1024};
// As many clumps as the large container, each as small as manySmall's: the
// same chunk headers without the geometry bytes.
inline constexpr ContainerShape fewSmall{"few-small.rwc", 2000, 1024};
// 2,000 clumps of 512 KiB (1,000 MiB).
inline constexpr ContainerShape fewLarge{"few-large.rwc", 2000, 512 * 1024};

// Directory that holds the generated containers (the working directory by
// default, TARNWICK_BENCH_DATA if set).
std::string dataDirectory();

// Path of the container, written first if it is missing or has the wrong size.
std::string containerPath(const ContainerShape& shape);

// Name of clump `index`: 8 to 20 bytes, unique within a container.
std::string clumpName(unsigned index);

}  // namespace bench
