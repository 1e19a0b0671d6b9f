#include <gtest/gtest.h>

#include "HardeningSupport.h"
#include "support/ContainerBuilder.h"

using namespace fixture;

// A clump name comes from whoever made the container. Whatever its bytes,
// extracting it creates at most one file, directly inside the chosen
// directory, or fails with "open output failed".
TEST(HostileNameTest, ANameOnlyEverNamesOneFileInsideTheChosenDirectory)
{
    const std::string refused = "open output failed";
    const std::string longest(255 - 4, 'x');  // with ".dff", NAME_MAX bytes
    std::string tooLongInCharacters;
    for (int i = 0; i < 128; ++i)
        tooLongInCharacters += "\xC3\xA9";  // 128 characters, 256 bytes
    struct Case {
        std::string nodeName;  // bytes as stored in the container
        std::string file;      // the one file expected in the directory, or ""
        std::string text;
    } cases[] = {
        {"car", "car.dff", ""},
        {"a/b", "", refused},
        {"../up", "", refused},
        {"../../up", "", refused},
        {"/etc/tarnwick", "", refused},
        {"sub/", "", refused},
        {"..", "...dff", ""},
        {".", "..dff", ""},
        {"", ".dff", ""},
        {std::string("\0../up", 6), ".dff", ""},
        {"a\\b", "a\\b.dff", ""},
        {"line\nbreak\t\x01\x1b[31m\x7f", "line\nbreak\t\x01\x1b[31m\x7f.dff", ""},
        {"-rf", "-rf.dff", ""},
        {"~", "~.dff", ""},
        // Bytes the narrow encoding rejects leave an empty name.
        {"\xFF/../up", ".dff", ""},
        {"ok\xC3", ".dff", ""},
        {longest, longest + ".dff", ""},
        {longest + "x", "", refused},
        {std::string(4000, 'n'), "", refused},
        {tooLongInCharacters, "", refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.nodeName));
        TempDir dir;
        const std::string container = dir.write("in.dff", clump(c.nodeName, 100));
        std::filesystem::create_directories(dir.path() / "a" / "chosen");
        MultiDffFileReader reader(container.c_str());
        ASSERT_EQ(reader.getClumpsCount(), 1u);
        EXPECT_EQ(thrownText([&] { extractClumps(reader, dir.path("a/chosen"), ClumpSelection::only({0})); }), c.text);
        std::set<std::string> expected = {"in.dff", "a", "a/chosen"};
        if (!c.file.empty())
            expected.insert("a/chosen/" + c.file);
        EXPECT_EQ(entriesBelow(dir.path()), expected);
        if (!c.file.empty()) {
            EXPECT_EQ(readFile(dir.path("a/chosen/" + c.file)), clump(c.nodeName, 100));
        }
    }
}

// "extract all" stops at the first name that is refused; the files written
// before it stay and nothing lands outside the directory.
TEST(HostileNameTest, ExtractAllStopsAtARefusedName)
{
    TempDir dir;
    const std::string first = clump("first", 30), escape = clump("../escape", 30), last = clump("last", 30);
    const std::string container = dir.write("in.dff", first + escape + last);
    std::filesystem::create_directory(dir.path() / "chosen");
    MultiDffFileReader reader(container.c_str());

    EXPECT_EQ(extractAll(reader, dir.path("chosen")), "open output failed");
    EXPECT_EQ(entriesBelow(dir.path()), (std::set<std::string>{"in.dff", "chosen", "chosen/first.dff"}));
    EXPECT_EQ(readFile(dir.path("chosen/first.dff")), first);
}
