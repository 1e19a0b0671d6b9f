/*
 * Tests what ClumpDetailsReader gets out of a clump's bytes: frame, atomic and geometry counts,
 * flags for each geometry, vertex and triangle totals, unique texture names, and whether the whole
 * clump was read. Most cases build bytes with the ModelBuilder fixtures and compare the one-line
 * summary, so one string covers every field. Other tests check the version text, digit grouping,
 * and reading through MultiDffFileReader from a file in a temporary directory.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clump/ClumpDetailsReader.h"
#include "support/ModelBuilder.h"
#include "support/TempDir.h"
#include "support/ThrownText.h"

using namespace fixture;

namespace {

ClumpDetails detailsOf(const std::string& bytes)
{
    // The reader gets only a pointer and a length, so `bytes` must stay alive until read returns;
    // here it does, since both happen in one expression.
    return ClumpDetailsReader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()).read();
}

// Everything the details say, on one line; each geometry shows as its
// letters: p pre-lit, t textured, s skinned.
std::string summary(const ClumpDetails& details)
{
    // A space or comma goes before an item only when the text does not already end in '['; each
    // geometry ends in '-', so a geometry without flags still shows as "-".
    std::string text = "frames " + std::to_string(details.frames) + ", atomics " + std::to_string(details.atomics) +
                       ", geometries [";
    for (const GeometryDetails& g : details.geometries) {
        text += text.back() == '[' ? "" : " ";
        text += std::string(g.prelit ? "p" : "") + (g.textured ? "t" : "") + (g.skinned ? "s" : "") + "-";
    }
    text += "], vertices " + std::to_string(details.vertices()) + ", triangles " +
            std::to_string(details.triangles()) + ", textures [";
    for (const wxString& name : details.textures)
        text += (text.back() == '[' ? "" : ",") + name.utf8_string();
    return text + "], skinned " + (details.skinned() ? "yes" : "no") + ", " +
           (details.complete ? "complete" : "incomplete");
}

// Defaults of 4 vertices and 2 triangles; the expected totals in the cases rely on them.
Geometry textured(const std::vector<std::string>& textures, uint32_t vertices = 4, uint32_t triangles = 2)
{
    Geometry g;
    g.textures = textures;
    g.vertices = vertices;
    g.triangles = triangles;
    return g;
}

}  // namespace

TEST(ClumpDetailsTest, ReadsWhatAClumpHoldsAndMarksWhatIsMissing)
{
    Geometry prelit = textured({"lit"}, 10, 8);
    prelit.flags |= PRELIT;
    Geometry skinned = textured({"body"}, 30, 40);
    skinned.skinned = true;
    Geometry untextured = textured({""}, 3, 1);
    untextured.flags = POSITIONS | NORMALS;
    Geometry bare = textured({"abcd"});
    bare.bareNames = true;
    Geometry old = textured({"gta3"}, 6, 4);
    old.stamp = stamp33;
    Geometry twoSets = textured({"a"}, 5, 3);
    twoSets.flags = POSITIONS | TEXTURED2 | PRELIT;
    Geometry overclaimed = textured({"kept"}, 4, 2);
    overclaimed.claimedTriangles = 1000;
    // The totals for three are 8 + 20 + 10 = 38 vertices and 6 + 30 + 8 = 44 triangles; its
    // textures read a, b, lit, because the second "a" is a repeat.
    const std::string three = model("three", 4, {textured({"a"}, 8, 6), textured({"b", "a"}, 20, 30), prelit});

    // Before 3.4 without a geometry list: the geometry is inside its atomic.
    const std::string inAtomic = chunk(
        RW_CLUMP, {chunk(RW_STRUCT, le32(1)), frameList("old", 1, 1),
                   chunk(RW_ATOMIC, {chunk(RW_STRUCT, std::string(16, '\0')), geometry(old), extension()})});

    // A geometry whose struct is only its head: counts, flags and nothing else.
    auto headOnly = [](uint32_t flags, uint32_t triangles, uint32_t vertices) {
        const std::string head = chunk(RW_STRUCT, le32(flags) + le32(triangles) + le32(vertices) + le32(0));
        return chunk(RW_CLUMP, {chunk(RW_STRUCT, le32(0)), frameList("h", 1, 1),
                                geometryList({chunk(RW_GEOMETRY, {head, extension()})}, 1)});
    };

    struct Case {
        const char* what;
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"plain", model("car", 3, {textured({"car_body"})}),
         "frames 3, atomics 1, geometries [t-], vertices 4, triangles 2, textures [car_body], skinned no, complete"},
        {"pre-lit", model("lamp", 1, {prelit}),
         "frames 1, atomics 1, geometries [pt-], vertices 10, triangles 8, textures [lit], skinned no, complete"},
        {"several geometries", three,
         "frames 4, atomics 3, geometries [t- t- pt-], vertices 38, triangles 44, textures [a,b,lit], skinned no, "
         "complete"},
        {"skinned", model("Normal", 12, {skinned}),
         "frames 12, atomics 1, geometries [ts-], vertices 30, triangles 40, textures [body], skinned yes, complete"},
        {"no textures", model("plain", 1, {untextured}),
         "frames 1, atomics 1, geometries [-], vertices 3, triangles 1, textures [], skinned no, complete"},
        {"texture name without a zero byte", model("bare", 1, {bare}),
         "frames 1, atomics 1, geometries [t-], vertices 4, triangles 2, textures [abcd], skinned no, complete"},
        {"surface properties before 3.4", model("old", 2, {old}),
         "frames 2, atomics 1, geometries [t-], vertices 6, triangles 4, textures [gta3], skinned no, complete"},
        {"two texture coordinate sets", model("two", 1, {twoSets}),
         "frames 1, atomics 1, geometries [pt-], vertices 5, triangles 3, textures [a], skinned no, complete"},
        {"geometry inside its atomic", inAtomic,
         "frames 1, atomics 1, geometries [t-], vertices 6, triangles 4, textures [gta3], skinned no, complete"},
        {"triangle count larger than its struct", model("big", 1, {overclaimed, textured({"next"})}),
         "frames 1, atomics 2, geometries [t-], vertices 4, triangles 2, textures [kept,next], skinned no, "
         "incomplete"},
        {"frame count larger than its struct", model("f", 2, {textured({"x"})}, Overclaim{1000, 0, 0}),
         "frames 2, atomics 1, geometries [t-], vertices 4, triangles 2, textures [x], skinned no, incomplete"},
        {"geometry count larger than its list", model("g", 1, {textured({"x"})}, Overclaim{0, 5, 0}),
         "frames 1, atomics 1, geometries [t-], vertices 4, triangles 2, textures [x], skinned no, incomplete"},
        {"atomic count larger than the atomics", model("a", 1, {textured({"x"})}, Overclaim{0, 0, 7}),
         "frames 1, atomics 1, geometries [t-], vertices 4, triangles 2, textures [x], skinned no, incomplete"},
        {"geometry list cut short", three.substr(0, three.find(geometry(prelit)) + 30),
         "frames 4, atomics 0, geometries [t- t-], vertices 28, triangles 36, textures [a,b], skinned no, "
         "incomplete"},
        {"cut inside the frame list", three.substr(0, 100),
         "frames 0, atomics 0, geometries [], vertices 0, triangles 0, textures [], skinned no, incomplete"},
        {"vertices without vertex data", headOnly(POSITIONS, 0, 1000),
         "frames 1, atomics 0, geometries [], vertices 0, triangles 0, textures [], skinned no, incomplete"},
        {"native geometry", headOnly(NATIVE | TEXTURED, 7, 9),
         "frames 1, atomics 0, geometries [t-], vertices 9, triangles 7, textures [], skinned no, complete"},
        {"native geometry with more vertices than bytes", headOnly(NATIVE, 7, 100000),
         "frames 1, atomics 0, geometries [], vertices 0, triangles 0, textures [], skinned no, incomplete"},
        {"not a clump", chunk(RW_STRUCT, std::string(40, '\0')),
         "frames 0, atomics 0, geometries [], vertices 0, triangles 0, textures [], skinned no, incomplete"},
        {"shorter than a header", "\x10\0\0", 
         "frames 0, atomics 0, geometries [], vertices 0, triangles 0, textures [], skinned no, incomplete"},
    };
    // SCOPED_TRACE names the failing case, because all cases share one EXPECT_EQ.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(summary(detailsOf(c.bytes)), c.expected);
    }
}

TEST(ClumpDetailsTest, TheLibraryStampGivesTheVersion)
{
    struct Case {
        uint32_t stamp;
        std::string version;
        uint32_t build;
    } cases[] = {
        {0x1803FFFF, "3.6.0.3", 0xFFFF}, {0x1003FFFF, "3.4.0.3", 0xFFFF}, {0x0C02FFFF, "3.3.0.2", 0xFFFF},
        {0x0800FFFF, "3.2.0.0", 0xFFFF}, {0x1C020037, "3.7.0.2", 0x37},   {0x0310, "3.1.0.0", 0},
        {0x0302, "3.0.2.0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        ClumpDetails details;
        details.libraryStamp = c.stamp;
        EXPECT_EQ(details.versionText(), c.version);
        EXPECT_EQ(rwStampBuild(c.stamp), c.build);
    }
    EXPECT_EQ(detailsOf(model("v", 1, {textured({"x"})})).versionText(), "3.6.0.3");
}

TEST(ClumpDetailsTest, CountsAreGroupedByThousands)
{
    EXPECT_EQ(groupedDigits(0), "0");
    EXPECT_EQ(groupedDigits(999), "999");
    EXPECT_EQ(groupedDigits(3072), "3,072");
    EXPECT_EQ(groupedDigits(1234567), "1,234,567");
    // The value is wider than 32 bits, so this checks that large totals are grouped intact.
    EXPECT_EQ(groupedDigits(100000000000u), "100,000,000,000");
}

// A character-sized model in a container, read as the window and the command
// line read it: several frames, a dozen geometries, materials that share
// textures within a geometry and across geometries.
TEST(ClumpDetailsTest, ARealisticClumpInAContainerIsReadWhole)
{
    std::vector<Geometry> parts;
    const std::vector<std::vector<std::string>> textures = {
        {"skin", "eyes"}, {"skin"}, {"jacket", "skin"}, {"jacket"}, {"trousers"}, {"trousers"},
        {"shoes", "laces"}, {"shoes"}, {"hair"}, {"skin", "teeth"}, {"eyes", "hair"}, {""},
    };
    for (size_t i = 0; i < textures.size(); ++i) {
        // Vertices 100 + i and triangles 150 + 2i over twelve parts add up to 1200 + 66 and 1800 +
        // 132; every third part reuses no material (i % 3 is 0).
        Geometry part = textured(textures[i], uint32_t(100 + i), uint32_t(150 + 2 * i));
        part.reusedMaterials = int(i % 3);
        part.skinned = true;
        parts.push_back(part);
    }
    parts[3].flags |= PRELIT;
    const std::string character = model("Normal", 32, parts);
    TempDir dir;
    const std::string path = dir.write("models.dff", model("first", 1, {textured({"x"})}) + character);
    MultiDffFileReader reader(path.c_str());

    const ClumpDetails details = readClumpDetails(reader, 1);
    EXPECT_EQ(details.versionText(), "3.6.0.3");
    EXPECT_EQ(details.frames, 32u);
    EXPECT_EQ(details.atomics, 12u);
    ASSERT_EQ(details.geometries.size(), 12u);
    EXPECT_EQ(details.vertices(), 12 * 100 + 66u);
    EXPECT_EQ(details.triangles(), 12 * 150 + 2 * 66u);
    EXPECT_TRUE(details.geometries[3].prelit);
    EXPECT_FALSE(details.geometries[4].prelit);
    EXPECT_TRUE(details.skinned());
    EXPECT_TRUE(details.complete);
    // Textures in first-seen order across all parts; the last part's empty name is left out.
    const std::vector<wxString> expected = {"skin", "eyes", "jacket", "trousers", "shoes", "laces", "hair", "teeth"};
    EXPECT_EQ(details.textures, expected);

    // The same reader serves another index; with two clumps, index 2 throws.
    EXPECT_EQ(readClumpDetails(reader, 0).textures, std::vector<wxString>{"x"});
    EXPECT_EQ(thrownText([&] { readClumpDetails(reader, 2); }), "clump index out of bounds");
}

TEST(ClumpDetailsTest, TextureNamesAreDecodedLikeClumpNames)
{
    const std::string stored[] = {"voiture_\xC3\xA9", "bad\xFF\xFE", "voiture_\xC3\xA9", "ok"};
    Geometry g = textured({stored[0], stored[1], stored[2], stored[3]});
    const ClumpDetails details = detailsOf(model("n", 1, {g}));
    // Unique by their bytes; bytes the narrow encoding rejects give an empty name.
    const std::vector<wxString> expected = {wxString::FromUTF8("voiture_\xC3\xA9"), "", "ok"};
    EXPECT_EQ(details.textures, expected);
    EXPECT_TRUE(details.complete);
}

TEST(ClumpDetailsTest, AClumpThatCannotBeReadHasNoDetails)
{
    const std::string whole = model("last", 2, {textured({"x"}, 400, 300)});
    TempDir dir;
    const std::string path = dir.write("cut.dff", model("first", 1, {textured({"x"})}) + whole.substr(0, 500));
    MultiDffFileReader reader(path.c_str());
    // A clump cut short in the file gives empty details instead of an error, and the whole clump
    // before it still reads as complete.
    const ClumpDetails details = readClumpDetails(reader, 1);
    EXPECT_FALSE(details.complete);
    EXPECT_EQ(details.frames, 0u);
    EXPECT_TRUE(details.geometries.empty());
    EXPECT_TRUE(details.textures.empty());
    EXPECT_TRUE(readClumpDetails(reader, 0).complete);
}
