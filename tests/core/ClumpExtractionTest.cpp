/*
 * Checks extractClumps and the naming rules behind it: planned file names with copy numbers for
 * repeated clump names, Windows-safe names, and extraction from a MultiDffFileReader into an
 * output directory, with each written clump reported to a callback. Tests cover byte-for-byte
 * output, renames, replacement of older files, failed reads that leave existing files as they
 * were, refused names and the mode of finished files.
 */
#include <map>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "clump/ClumpExtraction.h"
#include "support/ContainerBuilder.h"
#include "support/TempDir.h"
#include "support/ThrownText.h"

using namespace fixture;
namespace fs = std::filesystem;

TEST(ClumpExporterTest, TargetIsTheNameWithDffInsideTheDirectory)
{
    const wxString dir = "/tmp/out";
    struct Case {
        wxString name;
        // Copy 1 keeps the plain name; any higher copy adds _copy before .dff, so "" with 3 gives
        // "_3.dff".
        unsigned copy;
        std::string target;
    } cases[] = {
        {"car", 1, "/tmp/out/car.dff"},
        {"car", 2, "/tmp/out/car_2.dff"},
        {"wheel.001", 1, "/tmp/out/wheel.001.dff"},
        {"wheel.001", 12, "/tmp/out/wheel.001_12.dff"},
        {"", 1, "/tmp/out/.dff"},
        {"", 3, "/tmp/out/_3.dff"},
        {"..", 1, "/tmp/out/...dff"},
        {"with space", 1, "/tmp/out/with space.dff"},
        {wxString::FromUTF8("voiture_\xC3\xA9"), 1, "/tmp/out/voiture_\xC3\xA9.dff"},
        // Names that would leave the directory are refused with an empty path.
        {"../escape", 1, ""},
        {"sub/car", 2, ""},
        {"/etc/passwd", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.utf8_string());
        EXPECT_EQ(ClumpExporter::targetPath(dir, c.name, c.copy), c.target);
    }
}

TEST(ClumpExporterTest, WindowsTakesOnlyPlainNames)
{
    // Only exact device names are refused: COM0, COM10, LPTX and names that merely contain CON
    // pass.
    for (const char* plain : {"car", "CONSOLE", "COM0", "COM10", "LPTX", "a.b", "nul_2", "x_CON", ""}) {
        EXPECT_TRUE(ClumpExporter::isPlainWindowsName(plain)) << plain;
    }
    // Refused: a colon anywhere, the device names CON, PRN, AUX, NUL, COM1-9 and LPT1-9 in any
    // case and with any extension, and a trailing dot or space, which also covers ".".
    for (const char* refused : {"a:b", "c:", "CON", "con", "Prn", "AUX", "NUL.txt", "nul.tar.gz", "COM1", "com9",
                                "LPT1.x", "lpt9", "dot.", "space ", "."}) {
        EXPECT_FALSE(ClumpExporter::isPlainWindowsName(refused)) << refused;
    }
}

TEST(ClumpExporterTest, PlannedFileNamesKeepEveryClump)
{
    const wxArrayString names = [] {
        wxArrayString list;
        for (const char* name : {"a", "b", "a", "a_2", "a", "sub/x", ""})
            list.push_back(name);
        return list;
    }();
    // Traced: the second "a" takes a_2.dff, so the clump really named a_2 moves on to a_2_2.dff
    // and the third "a" to a_3.dff; "sub/x" is refused with an empty name, while "" keeps ".dff".
    const std::vector<wxString> expected = {"a.dff", "b.dff", "a_2.dff", "a_2_2.dff", "a_3.dff", "", ".dff"};
    EXPECT_EQ(ClumpExporter::plannedFileNames(names), expected);
}

class ExtractionTest : public ::testing::Test {
protected:
    std::string container(const std::string& bytes) { return dir.write("in.dff", bytes); }
    // Runs one extraction with a fresh list of reported clumps and returns the text of what it
    // threw, empty when it succeeds.
    std::string extract(MultiDffFileReader& reader, const ClumpSelection& clumps)
    {
        written.clear();
        return thrownText([&] {
            extractClumps(reader, out.string(), clumps, [&](const WrittenClump& clump) { written.push_back(clump); });
        });
    }

    TempDir dir;
    // out is built after dir because it is declared after it, so the temporary directory already
    // exists when out is created inside it.
    fs::path out = [this] {
        fs::create_directory(dir.path() / "out");
        return dir.path() / "out";
    }();
    std::vector<WrittenClump> written;
    std::string a = clump("a", 2000), b = clump("b", 10), cut = clump("c", 300);
};

TEST_F(ExtractionTest, WritesEachClumpByteForByteAndReportsIt)
{
    MultiDffFileReader reader(container(a + b).c_str());
    EXPECT_EQ(extract(reader, ClumpSelection::only({1})), "");
    EXPECT_EQ(filesIn(out), (Files{{"b.dff", b}}));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].index, 1u);
    EXPECT_EQ(written[0].name, "b");
    EXPECT_EQ(written[0].fileName, "b.dff");
    EXPECT_EQ(written[0].bytes, b.size());
    EXPECT_FALSE(written[0].renamed());

    // "Every clump" starts again at clump 0, after any earlier read.
    EXPECT_EQ(extract(reader, ClumpSelection::everyClump()), "");
    EXPECT_EQ(filesIn(out), (Files{{"a.dff", a}, {"b.dff", b}}));
    EXPECT_EQ(written.size(), 2u);
}

// Within one extraction no clump is written over a file that it wrote
// before; a file that was there before is replaced.
TEST_F(ExtractionTest, RepeatedNamesKeepEveryClump)
{
    const std::string a2 = clump("a", 30), a3 = clump("a", 40), named_a_2 = clump("a_2", 50);
    struct Case {
        const char* what;
        std::string container;
        ClumpSelection clumps;
        Files before;
        Files after;
        // Each clump reported as renamed, written as its index, a colon and its file name.
        std::vector<std::string> renamed;  // "index:file"
    } cases[] = {
        {"a, b, a", a + b + a2, ClumpSelection::everyClump(), {}, {{"a.dff", a}, {"b.dff", b}, {"a_2.dff", a2}},
         {"2:a_2.dff"}},
        {"a clump named like a renamed one", a + named_a_2 + a2 + a3, ClumpSelection::everyClump(), {},
         {{"a.dff", a}, {"a_2.dff", named_a_2}, {"a_3.dff", a2}, {"a_4.dff", a3}},
         {"2:a_3.dff", "3:a_4.dff"}},
        {"files from before are replaced", a + b + a2, ClumpSelection::everyClump(),
         {{"a.dff", "old a"}, {"a_2.dff", "old a_2"}, {"a_3.dff", "untouched"}},
         {{"a.dff", a}, {"b.dff", b}, {"a_2.dff", a2}, {"a_3.dff", "untouched"}}, {"2:a_2.dff"}},
        {"the same clump twice", a + b, ClumpSelection::only({1, 1}), {}, {{"b.dff", b}, {"b_2.dff", b}},
         {"1:b_2.dff"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty out directory holding only its own before files.
        fs::remove_all(out);
        fs::create_directory(out);
        for (const auto& [name, bytes] : c.before)
            dir.write("out/" + name, bytes);
        MultiDffFileReader reader(container(c.container).c_str());
        EXPECT_EQ(extract(reader, c.clumps), "");
        EXPECT_EQ(filesIn(out), c.after);
        std::vector<std::string> renamed;
        for (const WrittenClump& clump : written)
            if (clump.renamed())
                renamed.push_back(std::to_string(clump.index) + ":" + clump.fileName.utf8_string());
        EXPECT_EQ(renamed, c.renamed);
    }
}

// A failed extraction leaves an existing file of the clump's name as it was
// and no temporary file behind.
TEST_F(ExtractionTest, AFailedReadLeavesTheExistingFileUntouched)
{
    MultiDffFileReader reader(container(a + cut.substr(0, cut.size() - 100)).c_str());
    dir.write("out/c.dff", "older file");
    // Clump 0 is written and clump 1, cut 100 bytes short, fails; the same failure by index leaves
    // the files as they were a second time.
    EXPECT_EQ(extract(reader, ClumpSelection::everyClump()), "failed reading array");
    EXPECT_EQ(filesIn(out), (Files{{"a.dff", a}, {"c.dff", "older file"}}));
    EXPECT_EQ(extract(reader, ClumpSelection::only({1})), "failed reading array");
    EXPECT_EQ(filesIn(out), (Files{{"a.dff", a}, {"c.dff", "older file"}}));
}

TEST_F(ExtractionTest, RefusedNamesMissingClumpsAndDirectoriesFail)
{
    // Clump 1 is named "../a", which has no target path, and index 2 lies past the two clumps.
    MultiDffFileReader reader(container(a + clump("../a", 10)).c_str());
    EXPECT_EQ(extract(reader, ClumpSelection::only({1})), "open output failed");
    EXPECT_EQ(extract(reader, ClumpSelection::only({2})), "clump index out of bounds");
    out = dir.path() / "missing";
    EXPECT_EQ(extract(reader, ClumpSelection::only({0})), "open output failed");
    // A missing output directory is not created, and the earlier out directory gets nothing.
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(filesIn(dir.path() / "out"), Files{});
}

TEST_F(ExtractionTest, AContainerWithoutClumpsHasNothingToExtractFromTheStart)
{
    // A lone STRUCT chunk is not a clump, so the container has none: every clump fails at the
    // start, while an empty selection asks for nothing and succeeds.
    MultiDffFileReader reader(container(chunk(STRUCT, "")).c_str());
    EXPECT_EQ(extract(reader, ClumpSelection::everyClump()), "clump index out of bounds");
    EXPECT_EQ(extract(reader, ClumpSelection::only({})), "");
}

// A finished file has the mode a plain create gives, also where it replaces
// a file of another mode.
TEST_F(ExtractionTest, FinishedFilesGetThePlainCreateMode)
{
    MultiDffFileReader reader(container(a + b).c_str());
    dir.write("out/b.dff", "older file");
    fs::permissions(out / "b.dff", fs::perms::owner_read);
    // With umask 022 the files must be 0644 and with 077 0600; b.dff starts read-only for its
    // owner and still ends with that mode.
    for (const mode_t mask : {mode_t(022), mode_t(077)}) {
        SCOPED_TRACE(mask);
        // umask is set for the whole process, so it is put back straight after the extraction,
        // before any check.
        const mode_t previous = umask(mask);
        const std::string failure = extract(reader, ClumpSelection::everyClump());
        umask(previous);
        EXPECT_EQ(failure, "");
        for (const char* name : {"a.dff", "b.dff"}) {
            struct stat info {};
            ASSERT_EQ(stat((out / name).c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask) << name;
        }
    }
}
