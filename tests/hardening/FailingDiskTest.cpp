#include <csignal>
#include <filesystem>
#include <map>
#include <set>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "HardeningSupport.h"
#include "support/ContainerBuilder.h"

using namespace fixture;

// Extraction onto a disk that refuses or runs out: the failure is shown with
// its text, files already written stay as they are, and the container is
// never written to.
class FailingDiskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        container = dir.write("in.dff", first + mid + big + last);
        before = digest(container);
        std::filesystem::create_directory(chosen());
    }
    void TearDown() override { EXPECT_EQ(digest(container), before) << "the container changed"; }

    std::string chosen() const { return dir.path("chosen"); }

    TempDir dir;
    const std::string first = clump("first", 1000), mid = clump("mid", 2000), big = clump("big", 20000),
                      last = clump("last", 10);
    std::string container;
    uint64_t before = 0;
};

TEST_F(FailingDiskTest, DirectoryRemovedAfterItWasChosen)
{
    MultiDffFileReader reader(container.c_str());
    std::filesystem::remove(chosen());
    EXPECT_EQ(thrownText([&] { extractClumps(reader, chosen(), ClumpSelection::only({0})); }), "open output failed");
    EXPECT_EQ(extractAll(reader, chosen()), "open output failed");
    EXPECT_EQ(entriesBelow(dir.path()), std::set<std::string>{"in.dff"});
}

TEST_F(FailingDiskTest, DirectoryThatIsARegularFile)
{
    const std::string notADirectory = dir.write("file", "plain");
    MultiDffFileReader reader(container.c_str());
    EXPECT_EQ(extractAll(reader, notADirectory), "open output failed");
    EXPECT_EQ(extractAll(reader, notADirectory + "/below"), "open output failed");
    EXPECT_EQ(readFile(notADirectory), "plain");
}

// Root writes anywhere, so the refusal is seen by an unprivileged child.
TEST_F(FailingDiskTest, DirectoryThatIsNotWritable)
{
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
    using std::filesystem::perms;
    std::filesystem::permissions(chosen(), perms::owner_read | perms::owner_exec | perms::others_read | perms::others_exec);
    MultiDffFileReader reader(container.c_str());  // opened here, read by the child
    const std::string text = thrownTextInChild(
        [] {
            const uid_t nobody = 65534;
            if (getuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0))
                _exit(2);
        },
        [&] {
            if (access(chosen().c_str(), W_OK) == 0)
                throw "still writable";
            extractClumps(reader, chosen(), ClumpSelection::only({0}));
        });
    EXPECT_EQ(text, "open output failed");
    EXPECT_EQ(entriesBelow(dir.path()), (std::set<std::string>{"in.dff", "chosen"}));
}

// A file-size limit stands for a disk that is full from the start or fills
// while a clump is written: the failure is "failed writing array", the files
// written before it stay, an older file of the failing clump's name keeps its
// bytes, and nothing else is left behind, no descriptor included.
TEST_F(FailingDiskTest, ADiskThatFillsLeavesOlderFilesWhole)
{
    struct Case {
        rlim_t limit;
        std::set<std::string> written;  // intact, in the chosen directory
        std::string failing;            // the file the disk filled up in
    } cases[] = {
        {0, {}, "first.dff"},
        {2048, {"first.dff"}, "mid.dff"},
        {8192, {"first.dff", "mid.dff"}, "big.dff"},
    };
    const std::map<std::string, std::string> clumps = {{"first.dff", first}, {"mid.dff", mid}, {"big.dff", big}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        std::filesystem::remove_all(chosen());
        std::filesystem::create_directory(chosen());
        dir.write("chosen/" + c.failing, "an older file");
        MultiDffFileReader reader(container.c_str());
        const std::string text = thrownTextInChild(
            [&] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{c.limit, c.limit};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                    _exit(2);
            },
            [&] {
                const size_t descriptors = openDescriptors();
                const std::string failure = extractAll(reader, chosen());
                if (openDescriptors() != descriptors)
                    throw "a descriptor stayed open";
                if (!failure.empty())
                    throw failure == "failed writing array" ? "failed writing array" : "another failure";
            });
        EXPECT_EQ(text, "failed writing array");
        std::set<std::string> expected = {"in.dff", "chosen", "chosen/" + c.failing};
        for (const std::string& name : c.written) {
            expected.insert("chosen/" + name);
            EXPECT_EQ(readFile(dir.path("chosen/" + name)), clumps.at(name)) << name;
        }
        EXPECT_EQ(entriesBelow(dir.path()), expected);
        EXPECT_EQ(readFile(dir.path("chosen/" + c.failing)), "an older file");
    }
}
