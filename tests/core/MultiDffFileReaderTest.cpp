#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "clump/MultiDffFileReader.h"
#include "support/ContainerBuilder.h"
#include "support/TempDir.h"
#include "support/ThrownText.h"

using namespace fixture;

namespace {

std::string bytesOf(const ByteArray& array)
{
    return std::string(reinterpret_cast<const char*>(array.bytes()), array.getSize());
}

// The smallest clump that names itself: a skipped data chunk, then a frame
// list whose own data chunk is empty and whose first extension holds the
// node name. 79 bytes with the name "car".
std::string smallestClump(bool withEmptyExtension)
{
    const std::string empty = withEmptyExtension ? header(RW_EXTENSION, 0) : "";
    const uint32_t grown = withEmptyExtension ? 12 : 0;
    return header(RW_CLUMP, 67 + grown) + header(STRUCT, 4) + "abcd" + header(RW_FRAMELIST, 39 + grown) +
           header(STRUCT, 0) + empty + header(RW_EXTENSION, 15) + header(RW_NODENAME, 3) + "car";
}

class ReaderTest : public ::testing::Test {
protected:
    MultiDffFileReader open(const std::string& bytes) { return MultiDffFileReader(dir.write("c.dff", bytes).c_str()); }
    std::string openFailure(const std::string& bytes)
    {
        return thrownText([&] { MultiDffFileReader reader(dir.write("c.dff", bytes).c_str()); });
    }

    TempDir dir;
};

// A named pipe that a thread fills with `bytes` once a reader opens it, and
// closes at their end. A reader that stops early ends the writing.
class FedPipe {
public:
    FedPipe(std::string path, std::string bytes) : path(std::move(path))
    {
        if (mkfifo(this->path.c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo failed");
        writer = std::thread([this, bytes = std::move(bytes)] { feed(bytes); });
    }
    ~FedPipe()
    {
        // A reader that comes and goes lets a writer that still waits for
        // one go on, to no one.
        close(open(path.c_str(), O_RDONLY | O_NONBLOCK));
        writer.join();
        std::remove(path.c_str());
    }

    const std::string path;

private:
    void feed(const std::string& bytes) const
    {
        sigset_t brokenPipe;
        sigemptyset(&brokenPipe);
        sigaddset(&brokenPipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
        const int out = open(path.c_str(), O_WRONLY);
        for (size_t done = 0; out >= 0 && done < bytes.size();) {
            const ssize_t written = write(out, bytes.data() + done, bytes.size() - done);
            if (written <= 0)
                break;
            done += size_t(written);
        }
        close(out);
    }

    std::thread writer;
};

// Everything a user can learn from a container: the failure of the open, or
// the index and what reading each clump gives, by index and in file order.
std::string everythingRead(const std::string& path)
{
    std::string seen;
    const std::string failure = thrownText([&] {
        MultiDffFileReader reader(path.c_str());
        for (unsigned i = 0; i < reader.getClumpsCount(); ++i) {
            const DffInfo& clump = reader.getClump(i);
            seen += std::to_string(clump.getOffset()) + " " + std::to_string(clump.getSize()) + " " +
                    clump.getName().ToStdString() + "\n";
        }
        // A clump read shows as its size and a hash of its bytes.
        auto read = [&](auto readClump) {
            seen += thrownText([&] {
                const std::string bytes = bytesOf(*readClump());
                seen += std::to_string(bytes.size()) + "#" + std::to_string(std::hash<std::string>()(bytes));
            });
            seen += "\n";
        };
        for (unsigned i = reader.getClumpsCount(); i-- > 0;)
            read([&] { return reader.readClump(i); });
        seen += thrownText([&] { reader.reset(); });
        for (unsigned i = 0; i <= reader.getClumpsCount(); ++i)
            read([&] { return reader.readCurrentClump(); });
    });
    return failure + "\n" + seen;
}

}  // namespace

TEST_F(ReaderTest, IndexesTheSmallestClumpWithAndWithoutEmptyExtensions)
{
    for (bool withEmptyExtension : {false, true}) {
        const std::string bytes = smallestClump(withEmptyExtension);
        ASSERT_EQ(bytes.size(), withEmptyExtension ? 91u : 79u);
        MultiDffFileReader reader(dir.write("car.dff", bytes).c_str());
        ASSERT_EQ(reader.getClumpsCount(), 1u);
        EXPECT_EQ(reader.getClump(0).getOffset(), 0u);
        EXPECT_EQ(reader.getClump(0).getSize(), bytes.size());
        EXPECT_EQ(reader.getNames(), wxArrayString(1, wxString("car")));
        EXPECT_EQ(reader.getClumpSize(0), 1u);
        EXPECT_EQ(bytesOf(*reader.readClump(0)), bytes);
    }
}

TEST_F(ReaderTest, ContainerEndsAtTheFirstThingThatIsNotAClump)
{
    const std::string one = clump("wheel");
    struct Case {
        const char* what;
        std::string bytes;
        unsigned count;
    } cases[] = {
        {"empty file", "", 0},
        {"first chunk not a clump", chunk(STRUCT, std::string(8, 'x')) + one, 0},
        {"short file", "abc", 0},
        {"one clump", one, 1},
        {"one-byte remainder", one + "x", 1},
        {"eleven-byte remainder", one + std::string(11, '\x10'), 1},
        {"chunk after the clump", one + chunk(STRUCT, "trailing") + one, 1},
        {"two clumps", one + one, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MultiDffFileReader reader = open(c.bytes);
        EXPECT_EQ(reader.getClumpsCount(), c.count);
        EXPECT_EQ(reader.getNames().size(), c.count);
    }
}

TEST_F(ReaderTest, ThreeClumpsLieBackToBack)
{
    const std::string a = clump("body", 100), b = clump("wheel.001", 5000, 1), c = clump("door_lf", 0, 5);
    MultiDffFileReader reader = open(a + b + c);
    ASSERT_EQ(reader.getClumpsCount(), 3u);
    const wxString names[] = {"body", "wheel.001", "door_lf"};
    const size_t offsets[] = {0, a.size(), a.size() + b.size()};
    const std::string* bytes[] = {&a, &b, &c};
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(reader.getNames()[i], names[i]);
        EXPECT_EQ(reader.getClump(i).getOffset(), offsets[i]);
        EXPECT_EQ(reader.getClump(i).getSize(), bytes[i]->size());
    }
    EXPECT_EQ(bytesOf(*reader.readClump(1)), b);
    // The reader now stands at clump 2 and reads on.
    EXPECT_EQ(bytesOf(*reader.readCurrentClump()), c);
    EXPECT_EQ(thrownText([&] { reader.readCurrentClump(); }), "clump index out of bounds");
    reader.reset();
    for (const std::string* expected : bytes)
        EXPECT_EQ(bytesOf(*reader.readCurrentClump()), *expected);
    EXPECT_EQ(thrownText([&] { reader.readCurrentClump(); }), "clump index out of bounds");
    // Reading the same clump twice seeks back for the second read.
    EXPECT_EQ(bytesOf(*reader.readClump(0)), a);
    EXPECT_EQ(bytesOf(*reader.readClump(0)), a);
}

TEST_F(ReaderTest, NamesAreTheNodeNameBytesUpToAZeroInTheNarrowEncoding)
{
    struct Case {
        std::string stored;
        wxString name;
    } cases[] = {
        {"car", "car"},
        {std::string("door\0junk", 9), "door"},
        {std::string("\0abc", 4), ""},
        {"", ""},
        {"voiture_\xC3\xA9", wxString::FromUTF8("voiture_\xC3\xA9")},
        {"bad\xFF\xFEname", ""},
        {std::string(70000, 'n'), wxString(70000, 'n')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.substr(0, 20));
        MultiDffFileReader reader = open(clump(c.stored));
        EXPECT_EQ(reader.getNames()[0], c.name);
    }
}

TEST_F(ReaderTest, NameSearchSkipsPluginsAndFramesWithoutData)
{
    const std::string frameList = chunk(RW_FRAMELIST, {chunk(STRUCT, "frames"), extension(), extension(),
                                                       extension({chunk(HANIM_PLG, "hanim"), nodeName("third")})});
    MultiDffFileReader reader = open(chunk(RW_CLUMP, {chunk(STRUCT, "c"), chunk(ATOMIC, "skip"), frameList}));
    EXPECT_EQ(reader.getNames()[0], "third");
}

// A name far into a large clump, with a chunk header or the name itself
// around 8 KiB from the clump's start.
TEST_F(ReaderTest, NameSearchCarriesOnPastTheFirstBytesOfALargeClump)
{
    for (size_t frameData : {8100u, 8150u, 8160u, 8164u, 8170u, 8180u, 8190u, 20000u}) {
        const std::string big = chunk(RW_CLUMP, {chunk(RW_FRAMELIST, {chunk(STRUCT, std::string(frameData, 'f')),
                                                                      extension({nodeName("far_away_name")})}),
                                                 chunk(GEOMETRYLIST, std::string(3000, 'g'))});
        MultiDffFileReader reader = open(big + clump("next"));
        ASSERT_EQ(reader.getClumpsCount(), 2u) << frameData;
        EXPECT_EQ(reader.getNames()[0], "far_away_name") << frameData;
        EXPECT_EQ(reader.getNames()[1], "next") << frameData;
        EXPECT_EQ(bytesOf(*reader.readClump(0)), big);
    }
}

// The reader's window holds a whole window's bytes from the start of the
// file, and a page from the start of a clump reached by a long skip: the
// search reads on across either end, with a chunk header or the name
// straddling it.
TEST_F(ReaderTest, NameSearchReadsOnAcrossTheWindowsEnd)
{
    const std::string farAway = clump("far_away", 200000);
    const struct Case {
        std::string before;
        size_t windowEnd;
    } windows[] = {{"", BinaryFileReader::windowSize}, {farAway, farAway.size() + BinaryFileReader::jumpSize}};
    for (const Case& window : windows) {
        // How far the window's end lies past the frame data: at 0 the
        // extension header begins, at 12 the node-name header, at 24 the name.
        for (size_t past : {0u, 6u, 12u, 18u, 24u, 28u, 32u}) {
            const size_t frameData = window.windowEnd - window.before.size() - 3 * RWHeader::byteSize - past;
            const std::string frames = chunk(STRUCT, std::string(frameData, 'f'));
            const std::string probe = chunk(RW_CLUMP, {chunk(RW_FRAMELIST, {frames, extension({nodeName("far_name")})}),
                                                       chunk(GEOMETRYLIST, std::string(3000, 'g'))});
            MultiDffFileReader reader = open(window.before + probe + clump("next"));
            const wxArrayString names = reader.getNames();
            ASSERT_EQ(names.size(), window.before.empty() ? 2u : 3u) << past;
            EXPECT_EQ(names[names.size() - 2], "far_name") << past;
            EXPECT_EQ(names.back(), "next") << past;
        }
    }
}

TEST_F(ReaderTest, OpenFailsWhenAClumpCannotBeNamed)
{
    const std::string good = clump("good");
    const std::string noNodeName =
        chunk(RW_CLUMP, {chunk(RW_FRAMELIST, {chunk(STRUCT, "f"), extension({chunk(HANIM_PLG, "h")})})});
    const std::string onlyEmptyExtensions = chunk(RW_CLUMP, {chunk(RW_FRAMELIST, {chunk(STRUCT, "f"), extension()})});
    const std::string noFrameList = chunk(RW_CLUMP, {chunk(STRUCT, "f")});
    const std::string cutBeforeName = clump("cut").substr(0, 100);

    EXPECT_EQ(openFailure(good + noNodeName), "failed reading header");
    EXPECT_EQ(openFailure(onlyEmptyExtensions + good), "failed reading header");
    EXPECT_EQ(openFailure(noFrameList), "failed reading header");
    EXPECT_EQ(openFailure(good + cutBeforeName), "failed reading header");
    // A skipped chunk whose size carries the position to 2^31.
    EXPECT_EQ(openFailure(header(RW_CLUMP, 100) + header(STRUCT, 0x7FFFFFFF) + good), "seek failed");
    // A clump that would end at 2^31.
    EXPECT_EQ(openFailure(header(RW_CLUMP, 0x7FFFFFF4) + good.substr(12)), "seek failed");
}

TEST_F(ReaderTest, NameLengthIsBoundedByTheBytesInTheFile)
{
    const std::string prefix = chunk(RW_CLUMP, {chunk(RW_FRAMELIST, {chunk(STRUCT, "f"), header(RW_EXTENSION, 40)})});
    // The clump's sizes are inconsistent on purpose: only the name matters.
    MultiDffFileReader reader = open(prefix + header(RW_NODENAME, 0xFFFFFFFF) + "tail");
    EXPECT_EQ(reader.getNames()[0], "tail");
}

TEST_F(ReaderTest, ATruncatedLastClumpIsListedButCannotBeRead)
{
    const std::string first = clump("first"), last = clump("last", 500);
    const std::string path = dir.write("cut.dff", first + last.substr(0, last.size() - 200));
    MultiDffFileReader reader(path.c_str());
    ASSERT_EQ(reader.getClumpsCount(), 2u);
    EXPECT_EQ(reader.getClump(1).getSize(), last.size());
    EXPECT_EQ(thrownText([&] { reader.readClump(1); }), "failed reading array");

    // Even once the missing bytes are there, reading clump 1 again reads on
    // from where the failed read stopped; only a move elsewhere seeks back.
    std::ofstream(path, std::ios::binary | std::ios::app) << last.substr(last.size() - 200);
    EXPECT_EQ(thrownText([&] { reader.readClump(1); }), "failed reading array");
    EXPECT_EQ(bytesOf(*reader.readClump(0)), first);
    EXPECT_EQ(bytesOf(*reader.readClump(1)), last);
}

TEST_F(ReaderTest, SizeInKilobytesRoundsUp)
{
    const size_t base = clump("k", 0).size();
    for (auto [whole, kilobytes] : {std::pair<size_t, unsigned>{1024, 1}, {1025, 2}, {2048, 2}, {2049, 3}}) {
        MultiDffFileReader reader = open(clump("k", whole - base));
        ASSERT_EQ(reader.getClump(0).getSize(), whole);
        EXPECT_EQ(reader.getClumpSize(0), kilobytes) << whole;
    }
}

TEST_F(ReaderTest, IndexOutOfBounds)
{
    MultiDffFileReader none = open("");
    EXPECT_EQ(thrownText([&] { none.reset(); }), "clump index out of bounds");
    EXPECT_EQ(thrownText([&] { none.getClumpSize(0); }), "clump index out of bounds");

    MultiDffFileReader two = open(clump("a") + clump("b"));
    // No clump is current before the first positioning.
    EXPECT_EQ(thrownText([&] { two.readCurrentClump(); }), "clump index out of bounds");
    EXPECT_EQ(thrownText([&] { two.readClump(2); }), "clump index out of bounds");
    EXPECT_EQ(thrownText([&] { two.getClumpSize(2); }), "clump index out of bounds");
}

TEST_F(ReaderTest, MissingContainerCannotBeOpened)
{
    EXPECT_EQ(thrownText([&] { MultiDffFileReader reader(dir.path("none.dff").c_str()); }), "open input failed");
}

// A pipe can't be read at offsets, nor go back: what has been read from it
// is kept, so that it gives exactly what the same bytes in a file give.
TEST_F(ReaderTest, APipeReadsAsTheSameBytesInAFile)
{
    const std::string big = clump("body", 200000), farName = clump("far", 16, 150), last = clump("last", 500);
    const struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"clumps larger than the window", big + farName + clump("door") + big},
        {"truncated last clump", farName + last.substr(0, last.size() - 200)},
        {"cut before the name", big + last.substr(0, 100)},
        {"skipped chunk past 2 GiB", header(RW_CLUMP, 100) + header(STRUCT, 0x7FFFFFFF) + big},
        {"remainder", farName + "abc"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string fromFile = everythingRead(dir.write("c.dff", c.bytes));
        const FedPipe pipe(dir.path("pipe"), c.bytes);
        EXPECT_EQ(everythingRead(pipe.path), fromFile);
    }
}
