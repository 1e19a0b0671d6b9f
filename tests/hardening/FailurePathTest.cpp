/*
 * Raises each failure text that arrays, the reader and extraction can throw, every one from a
 * fresh call, and checks that the count of open descriptors is the same after each. The first test
 * builds small containers in one temporary directory, wraps each failing call in a Case and runs
 * them in turn; the second repeats failing and succeeding reads on one reader.
 */
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "HardeningSupport.h"
#include "support/ContainerBuilder.h"

using namespace fixture;

// Every failure text, raised through the objects that hold memory or a file
// when it is thrown. No descriptor may stay open afterwards; in the
// AddressSanitizer build, a buffer or stream that is not released is
// reported as a leak when the tests end.
TEST(FailurePathTest, EveryFailureReleasesWhatItHeld)
{
    TempDir dir;
    const std::string good = clump("good", 500), cut = clump("cut", 500);
    // The second clump loses its last 100 bytes, so it is listed but its array cannot be read in
    // full.
    const std::string container = dir.write("in.dff", good + cut.substr(0, cut.size() - 100));
    // The header claims 0x7FFFFFF4 bytes; with its 12-byte header the clump would end at 2^31,
    // where opening fails with "seek failed". good.substr(12) drops good's own header.
    const std::string beyondLimit = dir.write("limit.dff", header(RW_CLUMP, 0x7FFFFFF4) + good.substr(12));
    // 100 bytes end inside the frame list's struct, before any node name, so reading the header
    // fails.
    const std::string unnamed = dir.write("unnamed.dff", good.substr(0, 100));
    const std::string hostile = dir.write("hostile.dff", clump("../good", 30));

    using Call = std::function<void()>;
    // The Call opens its own reader when run, so each case starts fresh and the reader's file is
    // closed before descriptors are counted again.
    auto withReader = [&](const std::function<void(MultiDffFileReader&)>& use) -> Call {
        // `use` is copied because the returned Call runs after the argument it refers to is gone.
        return [&, use] {
            MultiDffFileReader reader(container.c_str());
            use(reader);
        };
    };
    auto extractTo = [&](const std::string& directory, unsigned index) -> Call {
        // Captured by value for the same reason: the Call outlives extractTo's parameters.
        return withReader([=](MultiDffFileReader& reader) { extractClumps(reader, directory, ClumpSelection::only({index})); });
    };
    struct Case {
        const char* what;
        Call call;  // none where the machine has no /dev/full
        std::string text;
    } cases[] = {
        {"empty array", [] { ByteArray none(0); }, "ilegal value for array size"},
        {"missing container", [&] { MultiDffFileReader r(dir.path("none").c_str()); }, "open input failed"},
        {"clump past the limit", [&] { MultiDffFileReader r(beyondLimit.c_str()); }, "seek failed"},
        {"clump without a name", [&] { MultiDffFileReader r(unnamed.c_str()); }, "failed reading header"},
        {"clump cut short", withReader([](MultiDffFileReader& r) { r.readClump(1); }), "failed reading array"},
        {"clump cut short, in order",
         withReader([](MultiDffFileReader& r) {
             // After reset the first read returns the good clump and the second reaches the cut
             // one.
             r.reset();
             r.readCurrentClump();
             r.readCurrentClump();
         }),
         "failed reading array"},
        {"no such clump", withReader([](MultiDffFileReader& r) { r.readClump(2); }), "clump index out of bounds"},
        {"no current clump", withReader([](MultiDffFileReader& r) { r.readCurrentClump(); }),
         "clump index out of bounds"},
        {"missing directory", extractTo(dir.path("missing"), 0), "open output failed"},
        {"refused name",
         [&] {
             MultiDffFileReader reader(hostile.c_str());
             extractClumps(reader, dir.path().string(), ClumpSelection::everyClump());
         },
         "open output failed"},
        {"extraction of a clump cut short", extractTo(dir.path().string(), 1), "failed reading array"},
        {"extraction of every clump, the last cut short",
         withReader([&](MultiDffFileReader& r) { extractClumps(r, dir.path("out"), ClumpSelection::everyClump()); }),
         "failed reading array"},
    };
    // "out" must exist so the last case fails while reading, not while opening output.
    std::filesystem::create_directory(dir.path() / "out");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted right before each call, so only what that call left open is seen.
        const size_t descriptors = openDescriptors();
        EXPECT_EQ(thrownText(c.call), c.text);
        EXPECT_EQ(openDescriptors(), descriptors);
    }
}

// After a failed read the reader stays usable, and its buffers are still
// released on every later success or failure.
TEST(FailurePathTest, AReaderStaysUsableAfterEachFailure)
{
    TempDir dir;
    const std::string good = clump("good", 500), cut = clump("cut", 500);
    MultiDffFileReader reader(dir.write("in.dff", good + cut.substr(0, cut.size() - 100)).c_str());
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(thrownText([&] { reader.readClump(1); }), "failed reading array");
        // Index 7 lies past the container's two clumps.
        EXPECT_EQ(thrownText([&] { reader.readClump(7); }), "clump index out of bounds");
        const std::unique_ptr<ByteArray> first = reader.readClump(0);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(first->bytes()), first->getSize()), good);
    }
}
