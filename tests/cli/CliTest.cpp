/*
 * Runs the built command-line program end to end. Each test writes a container with the fixture
 * builders, runs one or more commands through runCli, and compares standard output, standard
 * error, exit status and the files left in "out" byte for byte. The CliTest fixture substitutes
 * the path placeholders. It empties "out" before each test and, in tests with several cases that
 * write files, before each case. The tests expect exit status 0 for success, 1 for a failed job
 * and 2 for wrong usage.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CliProcess.h"
#include "support/ContainerBuilder.h"
#include "support/ModelBuilder.h"
#include "support/TempDir.h"

using namespace fixture;
namespace fs = std::filesystem;

namespace {

// A container in its own temporary directory, with an empty "out" directory
// beside it, which is also the working directory unless a test says
// otherwise. Arguments "{in}" and "{out}" stand for their paths.
class CliTest : public ::testing::Test {
protected:
    // "out" must exist before any run, because it is the default working directory that runCli
    // changes into.
    void SetUp() override { emptyOut(); }

    // remove_all on a missing path removes nothing and is not an error, so this works the first
    // time as well as between cases.
    void emptyOut()
    {
        fs::remove_all(out);
        fs::create_directory(out);
    }
    void writeContainer(const std::string& bytes) { dir.write("in.dff", bytes); }

    // Takes the arguments by value so that the placeholders are replaced in a copy; "-o{out}", for
    // example, becomes "-o" followed by the out path.
    CliResult run(std::vector<std::string> args, const fs::path& workingDirectory)
    {
        for (std::string& arg : args) {
            replace(arg, "{in}", dir.path("in.dff"));
            replace(arg, "{out}", out.string());
        }
        return runCli(args, workingDirectory);
    }
    CliResult run(const std::vector<std::string>& args) { return run(args, out); }

    // Replaces only the first occurrence of the placeholder, because there is a single find; an
    // argument without it is left as it is.
    static void replace(std::string& arg, const std::string& placeholder, const std::string& path)
    {
        const size_t at = arg.find(placeholder);
        if (at != std::string::npos)
            arg.replace(at, placeholder.size(), path);
    }

    TempDir dir;
    // Members are initialised in declaration order, so dir exists before this line calls
    // dir.path(); swapping the two declarations would use dir before it is built.
    fs::path out = dir.path() / "out";
};

// The full text of a usage error on standard error: the message, then a hint line; the tests
// compare this whole string.
std::string usageError(const std::string& text)
{
    return "tarnwick-cli: " + text + "\nTry 'tarnwick-cli --help' for more information.\n";
}

}  // namespace

// Whole sizes 1024, 1025, 446, 362 and 400 bytes: KB shows 1, 2, 1, 1, 1.
TEST_F(CliTest, ListsOffsetsSizesAndNamesAsTextAndJson)
{
    writeContainer(clump("car", 656) + clump("wheel \"front\"\\left", 627) + clump("voiture_\xC3\xA9", 64) +
                   clump("", 0) + clump("a\tb\x01", 30));
    const CliResult text = run({"list", "{in}"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.err, "");
    // The text form is tab-separated: index, offset, size, kilobytes rounded up and the raw name,
    // so a tab inside a name is not escaped. Offsets are running sums of sizes, e.g. 1024 + 1025 =
    // 2049 and 2049 + 446 = 2495.
    EXPECT_EQ(text.out,
              "0\t0\t1024\t1 KB\tcar\n"
              "1\t1024\t1025\t2 KB\twheel \"front\"\\left\n"
              "2\t2049\t446\t1 KB\tvoiture_\xC3\xA9\n"
              "3\t2495\t362\t1 KB\t\n"
              "4\t2857\t400\t1 KB\ta\tb\x01\n");

    const CliResult json = run({"list", "--json", "{in}"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.err, "");
    // These clumps' geometry lists are filler bytes: details are partial.
    const std::string partial = ", \"details\": {\"version\": \"3.6.0.3\", \"frames\": 3, \"atomics\": 0, "
                                "\"geometries\": 0, \"vertices\": 0, \"triangles\": 0, \"textures\": [], "
                                "\"skinned\": false, \"complete\": false}";
    EXPECT_EQ(json.out,
              "[\n"
              "  {\"index\": 0, \"offset\": 0, \"size\": 1024, \"kilobytes\": 1, \"name\": \"car\", \"file\": \"car.dff\"" +
                  partial + "},\n"
              "  {\"index\": 1, \"offset\": 1024, \"size\": 1025, \"kilobytes\": 2, "
              "\"name\": \"wheel \\\"front\\\"\\\\left\", \"file\": \"wheel \\\"front\\\"\\\\left.dff\"" + partial + "},\n"
              "  {\"index\": 2, \"offset\": 2049, \"size\": 446, \"kilobytes\": 1, \"name\": \"voiture_\xC3\xA9\", "
              "\"file\": \"voiture_\xC3\xA9.dff\"" + partial + "},\n"
              "  {\"index\": 3, \"offset\": 2495, \"size\": 362, \"kilobytes\": 1, \"name\": \"\", \"file\": \".dff\"" +
                  partial + "},\n"
              "  {\"index\": 4, \"offset\": 2857, \"size\": 400, \"kilobytes\": 1, \"name\": \"a\\tb\\u0001\", "
              "\"file\": \"a\\tb\\u0001.dff\"" + partial + "}\n"
              "]\n");
}

TEST_F(CliTest, ListsAContainerWithoutClumpsAsEmpty)
{
    // Only a struct chunk and no clump: the text output is empty, and JSON is an empty array with
    // status 0.
    writeContainer(chunk(STRUCT, std::string(8, '\0')));
    EXPECT_EQ(run({"list", "{in}"}).out, "");
    // --json is also accepted after the container path.
    const CliResult json = run({"list", "{in}", "--json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, "[]\n");
}

// A skinned character, a wheel whose texture name has no zero byte and a
// clump with a filler geometry list, as `list --json` and `info` show them.
TEST_F(CliTest, ListJsonAndInfoTellWhatEachClumpHolds)
{
    Geometry body;
    // hero appears twice here, and lamp repeats hero_eyes; the details list each texture once, in
    // the order first seen.
    body.textures = {"hero", "hero_eyes", "hero"};
    body.vertices = 1200;
    body.triangles = 2048;
    body.skinned = true;
    Geometry lamp;
    lamp.textures = {"hero_eyes", "voiture_\xC3\xA9"};
    lamp.flags |= PRELIT;
    Geometry wheel;
    wheel.textures = {"tyre"};
    wheel.bareNames = true;
    wheel.flags = POSITIONS;
    const std::string hero = model("Normal", 5, {body, lamp});
    writeContainer(hero + model("wheel", 1, {wheel}) + clump("filler", 20));

    const CliResult json = run({"list", "--json", "{in}"});
    EXPECT_EQ(json.status, 0);
    // Checks only the first entry, up to and including the first "},\n". The totals add both
    // geometries: 1200 + 4 vertices and 2048 + 2 triangles, because lamp keeps the builder's 4 and
    // 2.
    EXPECT_EQ(json.out.substr(0, json.out.find("},\n") + 3),
              "[\n  {\"index\": 0, \"offset\": 0, \"size\": " + std::to_string(hero.size()) + ", \"kilobytes\": " +
                  std::to_string((hero.size() + 1023) / 1024) +
                  ", \"name\": \"Normal\", \"file\": \"Normal.dff\", \"details\": {\"version\": \"3.6.0.3\", \"frames\": 5, \"atomics\": 2, "
                  "\"geometries\": 2, \"vertices\": 1204, \"triangles\": 2050, \"textures\": [\"hero\", \"hero_eyes\", "
                  "\"voiture_\xC3\xA9\"], \"skinned\": true, \"complete\": true}},\n");

    // info groups counts with commas and lists each geometry's flags.
    const std::string heroText = "Clump 0: Normal\n"
                                 "  Version: 3.6.0.3 (build 0xFFFF)\n"
                                 "  Frames: 5\n"
                                 "  Atomics: 2\n"
                                 "  Geometries: 2\n"
                                 "    0: 1,200 vertices, 2,048 triangles, textured, skinned\n"
                                 "    1: 4 vertices, 2 triangles, pre-lit, textured\n"
                                 "  Vertices: 1,204\n"
                                 "  Triangles: 2,050\n"
                                 "  Skinned: yes\n"
                                 "  Textures: 3\n"
                                 "    hero\n"
                                 "    hero_eyes\n"
                                 "    voiture_\xC3\xA9\n"
                                 "  Complete: yes\n";
    // The wheel's geometry shows no "textured" although it lists tyre, because its flags are
    // POSITIONS only: the word follows the flag, not the texture list.
    const std::string wheelText = "Clump 1: wheel\n"
                                  "  Version: 3.6.0.3 (build 0xFFFF)\n"
                                  "  Frames: 1\n"
                                  "  Atomics: 1\n"
                                  "  Geometries: 1\n"
                                  "    0: 4 vertices, 2 triangles\n"
                                  "  Vertices: 4\n"
                                  "  Triangles: 2\n"
                                  "  Skinned: no\n"
                                  "  Textures: 1\n"
                                  "    tyre\n"
                                  "  Complete: yes\n";
    // The filler clump has no readable geometry list, so it shows its three frames, zero counts
    // and "Complete: no"; info still exits 0 for it.
    const std::string fillerText = "Clump 2: filler\n"
                                   "  Version: 3.6.0.3 (build 0xFFFF)\n"
                                   "  Frames: 3\n"
                                   "  Atomics: 0\n"
                                   "  Geometries: 0\n"
                                   "  Vertices: 0\n"
                                   "  Triangles: 0\n"
                                   "  Skinned: no\n"
                                   "  Textures: 0\n"
                                   "  Complete: no\n";
    // --index may repeat and may mix the separate form with the "=" form. Clumps print in the
    // order asked, separated by blank lines.
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"info", "{in}"}, heroText + "\n" + wheelText + "\n" + fillerText},
        {{"info", "--index", "2", "{in}", "--index=0"}, fillerText + "\n" + heroText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CliResult result = run(c.args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, c.out);
    }

    // Index 3 does not exist: the wheel printed before the failure stays on standard output with
    // its blank line after it, and the status is 1.
    const CliResult missing = run({"info", "{in}", "--index", "1", "--index", "3"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, wheelText + "\n");
    EXPECT_EQ(missing.err, "tarnwick-cli: clump index out of bounds\n");
}

TEST_F(CliTest, ExtractsClumpsByteForByte)
{
    // Two clumps are named "a": the later one is written as a_2.dff and reported on standard
    // error.
    const std::string first = clump("a", 2000), second = clump("b", 10), third = clump("a", 300),
                      fourth = clump("wheel.001", 5);
    writeContainer(first + second + third + fourth);
    const Files all = {{"a.dff", first}, {"b.dff", second}, {"a_2.dff", third}, {"wheel.001.dff", fourth}};
    const std::string thirdRenamed = "tarnwick-cli: clump 2 \"a\" written as a_2.dff\n";
    struct Case {
        std::vector<std::string> args;
        Files files;
        std::string err;  // standard error is a pipe: no progress, only renamed clumps
    } cases[] = {
        // Without -o into the working directory, which is "out".
        {{"extract", "{in}"}, all, thirdRenamed},
        {{"extract", "--all", "--output={out}", "{in}"}, all, thirdRenamed},
        {{"extract", "{in}", "-o", "{out}", "--index", "3", "--index", "0"}, {{"wheel.001.dff", fourth}, {"a.dff", first}}, ""},
        {{"extract", "{in}", "-o{out}", "--index=1", "--index=1"}, {{"b.dff", second}, {"b_2.dff", second}},
         "tarnwick-cli: clump 1 \"b\" written as b_2.dff\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // Each case starts from an empty "out", so files from an earlier case do not count.
        emptyOut();
        const CliResult result = run(c.args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(filesIn(out), c.files);
    }
}

// The `file` that list --json gives each clump is the file extract writes.
TEST_F(CliTest, ListedFileNamesAreTheFilesExtractWrites)
{
    // The name a_2 clashes with the name given to the second "a", so it becomes a_2_2; the "sub/x"
    // name contains a separator and is listed with file null.
    writeContainer(clump("a", 20) + clump("a", 30) + clump("a_2", 40) + clump("b", 50) + clump("sub/x", 10));
    const CliResult json = run({"list", "--json", "{in}"});
    std::vector<std::string> listed;
    // Collects each "file" value as raw JSON, from after the key up to the next ", \"details":
    // either a quoted string or the bare word null.
    for (size_t at = 0; (at = json.out.find("\"file\": ", at)) != std::string::npos; at += 8)
        listed.push_back(json.out.substr(at + 8, json.out.find(", \"details", at) - at - 8));
    EXPECT_EQ(listed, (std::vector<std::string>{"\"a.dff\"", "\"a_2.dff\"", "\"a_2_2.dff\"", "\"b.dff\"", "null"}));
    // extract writes the four files that list names and fails on the fifth; the four already
    // written stay.
    EXPECT_EQ(run({"extract", "{in}"}).err, "tarnwick-cli: clump 1 \"a\" written as a_2.dff\n"
                                            "tarnwick-cli: clump 2 \"a_2\" written as a_2_2.dff\n"
                                            "tarnwick-cli: open output failed\n");
    EXPECT_EQ(filesIn(out).size(), 4u);
    for (const char* file : {"a.dff", "a_2.dff", "a_2_2.dff", "b.dff"})
        EXPECT_TRUE(fs::exists(out / file)) << file;
}

TEST_F(CliTest, MakesAMissingOutputDirectoryWithItsParents)
{
    const std::string only = clump("solo", 40);
    writeContainer(only);
    // Neither "new" nor "sub" exists beforehand; extract creates both.
    EXPECT_EQ(run({"extract", "{in}", "-o", "{out}/new/sub"}).status, 0);
    EXPECT_EQ(filesIn(out / "new" / "sub"), (Files{{"solo.dff", only}}));
}

TEST_F(CliTest, ExtractsIntoTheWorkingDirectoryWhenRunElsewhere)
{
    const std::string only = clump("solo", 40);
    writeContainer(only);
    const fs::path elsewhere = dir.path() / "elsewhere";
    fs::create_directory(elsewhere);
    // Without -o the files go to the working directory, not to the container's directory, and
    // "out" stays empty.
    EXPECT_EQ(run({"extract", "{in}", "--index", "0"}, elsewhere).status, 0);
    EXPECT_EQ(filesIn(elsewhere), (Files{{"solo.dff", only}}));
    EXPECT_EQ(filesIn(out), Files{});
}

// A failed job prints the program's own text, stops at the first failure and
// keeps what it wrote before.
TEST_F(CliTest, FailuresEndTheJobWithTheirText)
{
    // good is a whole clump; cut is truncated at a different point in each case that uses it.
    const std::string good = clump("a", 100), cut = clump("c", 500);
    struct Case {
        std::string container;
        std::vector<std::string> args;
        std::string error;
        Files files;
    } cases[] = {
        {"", {"list", "{out}/missing.dff"}, "open input failed", {}},
        // Cut before the node-name chunk: the name search runs off the end.
        {good + cut.substr(0, 100), {"list", "{in}"}, "failed reading header", {}},
        {good, {"extract", "{in}", "--index", "0", "--index", "1"}, "clump index out of bounds", {{"a.dff", good}}},
        // Below a regular file no directory can be made.
        {good, {"extract", "{in}", "-o", "{in}/below"}, "open output failed", {}},
        {good + clump("sub/x", 10), {"extract", "{in}"}, "open output failed", {{"a.dff", good}}},
        // Cut after the node-name chunk: indexed, but its bytes can't be read,
        // so no file of its name is made.
        {good + cut.substr(0, cut.size() - 100), {"extract", "{in}"}, "failed reading array", {{"a.dff", good}}},
        // The window refuses a container without clumps the same way.
        {chunk(STRUCT, ""), {"extract", "{in}"}, "clump index out of bounds", {}},
    };
    // Every case writes its own container, so an empty string leaves an empty in.dff.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        emptyOut();
        writeContainer(c.container);
        const CliResult result = run(c.args);
        // Every failure gives status 1, no standard output and exactly one error line; the files
        // written before the failure are all that remain.
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "tarnwick-cli: " + c.error + "\n");
        EXPECT_EQ(filesIn(out), c.files);
    }
}

// Usage errors are found before anything is written, so "out" stays empty in every case.
TEST_F(CliTest, WrongUsageExitsWithTwoAndWritesNothing)
{
    writeContainer(clump("a", 100));
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{}, "missing command"},
        {{"split", "{in}"}, "unknown command 'split'"},
        {{"extract"}, "missing CONTAINER"},
        {{"extract", "{in}", "{in}"}, "unexpected argument '" + dir.path("in.dff") + "'"},
        {{"extract", "{in}", "--bogus"}, "unknown option '--bogus'"},
        {{"extract", "{in}", "--index"}, "option '--index' needs a value"},
        {{"extract", "{in}", "--index", "1x"}, "bad index number '1x'"},
        {{"extract", "{in}", "--index=-1"}, "bad index number '-1'"},
        {{"extract", "{in}", "--index", "4294967296"}, "bad index number '4294967296'"},
        {{"extract", "{in}", "--all", "--index", "0"}, "--all and --index exclude each other"},
        {{"extract", "{in}", "--json"}, "--json belongs to list"},
        {{"extract", "{in}", "--all=yes"}, "option '--all' takes no value"},
        {{"list", "{in}", "-o", "{out}"}, "-o, --index and --all belong to extract"},
        // Not UTF-8, the locale's encoding here: no path can be made of it.
        {{"extract", "{in}", "-o", "{out}/\xff"}, "an argument is not in the locale's encoding"},
        {{"info", "{in}", "-o", "{out}"}, "-o and --all belong to extract"},
        {{"info", "{in}", "--all"}, "-o and --all belong to extract"},
        {{"info", "{in}", "--json"}, "--json belongs to list"},
        {{"info"}, "missing CONTAINER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const CliResult result = run(c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, usageError(c.error));
        EXPECT_EQ(filesIn(out), Files{});
    }
}

TEST_F(CliTest, HelpAndVersionGoToStandardOutput)
{
    // "--help" and "extract -h" both print the full usage on standard output; rfind with position
    // 0 checks that the output begins with the list usage line.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"extract", "-h"}}) {
        const CliResult help = run(args);
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind("Usage: tarnwick-cli list CONTAINER [--json]\n", 0), 0u) << help.out;
        EXPECT_EQ(help.err, "");
    }
    const CliResult version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    // TARNWICK_VERSION is pasted in as a string literal, so the expected line is the program name,
    // a space and the version.
    EXPECT_EQ(version.out, "tarnwick-cli " TARNWICK_VERSION "\n");
}
