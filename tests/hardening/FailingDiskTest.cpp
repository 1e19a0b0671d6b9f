#include <csignal>
#include <filesystem>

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
        container = dir.write("in.dff", first + big + last);
        before = digest(container);
        std::filesystem::create_directory(chosen());
    }
    void TearDown() override { EXPECT_EQ(digest(container), before) << "the container changed"; }

    std::string chosen() const { return dir.path("chosen"); }

    TempDir dir;
    const std::string first = clump("first", 1000), big = clump("big", 20000), last = clump("last", 10);
    std::string container;
    uint64_t before = 0;
};

TEST_F(FailingDiskTest, DirectoryRemovedAfterItWasChosen)
{
    MultiDffFileReader reader(container.c_str());
    ClumpExporter exporter(reader, chosen());
    std::filesystem::remove(chosen());
    EXPECT_EQ(thrownText([&] { exporter.exportClump(0, "first"); }), "open output failed");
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
            ClumpExporter(reader, chosen()).exportClump(0, "first");
        });
    EXPECT_EQ(text, "open output failed");
    EXPECT_EQ(entriesBelow(dir.path()), (std::set<std::string>{"in.dff", "chosen"}));
}

// A file-size limit stands for a disk that fills while a clump is written:
// the first clump fits, the big one does not.
TEST_F(FailingDiskTest, DiskFillsInTheMiddleOfAClump)
{
    dir.write("chosen/big.dff", "an older big.dff");
    MultiDffFileReader reader(container.c_str());
    const std::string text = thrownTextInChild(
        [] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{8192, 8192};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(2);
        },
        [&] {
            const std::string failure = extractAll(reader, chosen());
            if (!failure.empty())
                throw failure == "failed writing array" ? "failed writing array" : "another failure";
        });
    EXPECT_EQ(text, "failed writing array");
    EXPECT_EQ(entriesBelow(dir.path()), (std::set<std::string>{"in.dff", "chosen", "chosen/first.dff",
                                                               "chosen/big.dff"}));
    EXPECT_EQ(readFile(dir.path("chosen/first.dff")), first);
    EXPECT_EQ(readFile(dir.path("chosen/big.dff")), big.substr(0, 8192));
}

// /dev/full takes the bytes into the stream's buffer and refuses them only
// when they are flushed: a small clump fails at the flush, not silently.
TEST_F(FailingDiskTest, DiskThatIsFullWhenTheLastBytesAreFlushed)
{
    if (!std::filesystem::is_character_file("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    const std::string small = clump("small", 10);
    const std::string smallContainer = dir.write("small.dff", first + small + last);
    const uint64_t smallBefore = digest(smallContainer);
    std::filesystem::create_symlink("/dev/full", dir.path() / "chosen" / "small.dff");
    MultiDffFileReader reader(smallContainer.c_str());

    EXPECT_EQ(extractAll(reader, chosen()), "failed writing array");
    EXPECT_EQ(readFile(dir.path("chosen/first.dff")), first);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "chosen" / "last.dff"));
    EXPECT_EQ(digest(smallContainer), smallBefore);
}
