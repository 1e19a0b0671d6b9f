/*
 * Checks ClumpExporter, which writes single clumps of a MultiDffFileReader container into a
 * directory as name.dff files. The tests fix the target path rule, byte-for-byte copies by index
 * and in sequence, and that the output is opened, and so emptied, before the clump is read.
 */
#include <gtest/gtest.h>

#include "clump/ClumpExporter.h"
#include "support/ContainerBuilder.h"
#include "support/TempDir.h"
#include "support/ThrownText.h"

using namespace fixture;

TEST(ClumpExporterTest, TargetIsTheNameWithDffInsideTheDirectory)
{
    // Each name is joined to dir and given .dff, so "..", with .dff added, becomes the plain file
    // name "...dff"; a separator anywhere in the name gives an empty path.
    const wxString dir = "/tmp/out";
    struct Case {
        wxString name;
        std::string target;
    } cases[] = {
        {"car", "/tmp/out/car.dff"},
        {"wheel.001", "/tmp/out/wheel.001.dff"},
        {"", "/tmp/out/.dff"},
        {"..", "/tmp/out/...dff"},
        {"with space", "/tmp/out/with space.dff"},
        {wxString::FromUTF8("voiture_\xC3\xA9"), "/tmp/out/voiture_\xC3\xA9.dff"},
        // Names that would leave the directory are refused with an empty path.
        {"../escape", ""},
        {"sub/car", ""},
        {"/etc/passwd", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.utf8_string());
        EXPECT_EQ(ClumpExporter::targetPath(dir, c.name), c.target);
    }
}

class ExporterTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string a = clump("a", 2000), b = clump("b", 10), cut = clump("c", 300);
};

TEST_F(ExporterTest, WritesEachClumpByteForByte)
{
    MultiDffFileReader reader(dir.write("in.dff", a + b).c_str());
    ClumpExporter exporter(reader, dir.path().string());
    EXPECT_EQ(exporter.exportClump(1, "b"), b.size());
    EXPECT_EQ(readFile(dir.path("b.dff")), b);
    // reset puts the reader back at clump 0, so the two current-clump exports take a then b, and a
    // third runs past the end.
    reader.reset();
    exporter.exportCurrentClump("first");
    exporter.exportCurrentClump("second");
    EXPECT_EQ(readFile(dir.path("first.dff")), a);
    EXPECT_EQ(readFile(dir.path("second.dff")), b);
    EXPECT_EQ(thrownText([&] { exporter.exportCurrentClump("third"); }), "clump index out of bounds");
}

TEST_F(ExporterTest, OpensTheTargetBeforeReadingTheClump)
{
    MultiDffFileReader reader(dir.write("in.dff", a + cut.substr(0, cut.size() - 100)).c_str());
    ClumpExporter exporter(reader, dir.path().string());
    // c is cut 100 bytes short, so its read fails after the older c.dff was already opened and
    // truncated to nothing.
    dir.write("c.dff", "older file");
    EXPECT_EQ(thrownText([&] { exporter.exportClump(1, "c"); }), "failed reading array");
    EXPECT_EQ(readFile(dir.path("c.dff")), "");
}

TEST_F(ExporterTest, RefusedNamesAndMissingDirectoriesFailToOpen)
{
    MultiDffFileReader reader(dir.write("in.dff", a).c_str());
    ClumpExporter exporter(reader, dir.path().string());
    EXPECT_EQ(thrownText([&] { exporter.exportClump(0, "../a"); }), "open output failed");
    // The missing directory is not created, so the failure only shows when a file is opened in it.
    ClumpExporter nowhere(reader, dir.path("missing"));
    EXPECT_EQ(thrownText([&] { nowhere.exportClump(0, "a"); }), "open output failed");
}
