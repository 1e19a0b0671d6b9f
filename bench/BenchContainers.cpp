#include "BenchContainers.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "ContainerBuilder.h"

namespace bench {

namespace {

// Frames per clump: the first without plugins, the second with an HAnim
// plugin and the name, the rest with a node name each.
constexpr int framesPerClump = 5;

size_t clumpOverhead(const std::string& name)
{
    return fixture::clump(name, 0, framesPerClump).size();
}

void writeContainer(const ContainerShape& shape, const std::string& path)
{
    const std::string partial = path + ".part";
    std::FILE* out = std::fopen(partial.c_str(), "wb");
    if (!out)
        throw std::runtime_error("cannot create " + partial);
    for (unsigned i = 0; i < shape.clumps; ++i) {
        const std::string name = clumpName(i);
        const std::string clump = fixture::clump(name, shape.clumpBytes - clumpOverhead(name), framesPerClump);
        if (std::fwrite(clump.data(), 1, clump.size(), out) != clump.size())
            throw std::runtime_error("cannot write " + partial);
    }
    if (std::fclose(out) != 0)
        throw std::runtime_error("cannot write " + partial);
    std::filesystem::rename(partial, path);
}

}  // namespace

std::string dataDirectory()
{
    const char* configured = std::getenv("TARNWICK_BENCH_DATA");
    return configured && *configured ? configured : ".";
}

std::string clumpName(unsigned index)
{
    // "clump" + the index, padded with letters to a length from 8 to 20
    // that varies from clump to clump.
    std::string name = "clump" + std::to_string(index);
    const size_t length = 8 + (index * 7919u) % 13;
    while (name.size() < length)
        name += char('a' + name.size() % 26);
    return name;
}

std::string containerPath(const ContainerShape& shape)
{
    const std::string path = (std::filesystem::path(dataDirectory()) / shape.fileName).string();
    std::error_code missing;
    if (std::filesystem::file_size(path, missing) != uint64_t(shape.clumps) * shape.clumpBytes || missing)
        writeContainer(shape, path);
    return path;
}

}  // namespace bench
