#include <fstream>

#include <gtest/gtest.h>

#include "HardeningSupport.h"
#include "support/ContainerBuilder.h"

using namespace fixture;

namespace {

constexpr uint64_t limit = uint64_t(1) << 31;

// A sparse container whose last clump ends at `end`: the first clump holds a
// chunk that is a hole in the file, so the container costs a few blocks.
class SparseContainer {
public:
    SparseContainer(const TempDir& dir, uint64_t end) : path(dir.path("sparse.dff"))
    {
        const std::string named = chunk(RW_FRAMELIST, {chunk(STRUCT, ""), extension({nodeName("hole")})});
        const uint64_t firstSize = end - last.size();
        const uint64_t hole = firstSize - 2 * RWHeader::byteSize - named.size();
        first = header(RW_CLUMP, uint32_t(firstSize - RWHeader::byteSize)) + named + header(STRUCT, uint32_t(hole));
        std::ofstream out(path, std::ios::binary);
        out << first;
        out.seekp(std::streamoff(firstSize));
        out << last;
    }
    ~SparseContainer() { std::remove(path.c_str()); }

    const std::string path;
    const std::string last = clump("last", 40);
    std::string first;  // the stored start of the first clump
};

}  // namespace

TEST(PositionLimitTest, ALastClumpEndingJustBelowTwoGibibytesIsRead)
{
    TempDir dir;
    const SparseContainer container(dir, limit - 1);
    MultiDffFileReader reader(container.path.c_str());

    ASSERT_EQ(reader.getClumpsCount(), 2u);
    EXPECT_EQ(reader.getNames()[0], "hole");
    EXPECT_EQ(reader.getNames()[1], "last");
    EXPECT_EQ(uint64_t(reader.getClump(1).getOffset()) + reader.getClump(1).getSize(), limit - 1);
    EXPECT_EQ(reader.getClumpSize(0), (limit - 1 - container.last.size() + 1023) / 1024);
    extractClumps(reader, dir.path().string(), ClumpSelection::only({1}));
    EXPECT_EQ(readFile(dir.path("last.dff")), container.last);
}

TEST(PositionLimitTest, AClumpEndingAtTwoGibibytesFailsToOpen)
{
    TempDir dir;
    const SparseContainer container(dir, limit);
    EXPECT_EQ(thrownText([&] { MultiDffFileReader reader(container.path.c_str()); }), "seek failed");
}
