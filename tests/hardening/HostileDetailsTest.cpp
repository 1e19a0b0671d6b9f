#include <string>

#include <gtest/gtest.h>

#include "clump/ClumpDetailsReader.h"
#include "support/DetailsBounds.h"
#include "support/ModelBuilder.h"

using namespace fixture;

namespace {

// A small clump with every part the details reader looks into: frames, a
// geometry list, pre-lit, skinned and two-set geometries, shared materials,
// textures and atomics.
std::string everyPart()
{
    Geometry skinned;
    skinned.textures = {"skin", "eyes"};
    skinned.reusedMaterials = 2;
    skinned.skinned = true;
    Geometry lit;
    lit.flags |= PRELIT | TEXTURED2;
    lit.textures = {"skin", ""};
    Geometry old;
    old.stamp = stamp33;
    old.textures = {"old"};
    return model("hostile", 3, {skinned, lit, old});
}

void expectHeld(const std::string& bytes, const std::string& what)
{
    SCOPED_TRACE(what);
    ClumpDetails details;
    EXPECT_NO_THROW(details =
                        ClumpDetailsReader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()).read());
    EXPECT_TRUE(heldByTheBytes(details, bytes.size()));
}

}  // namespace

// Whatever a clump's bytes say, its details count only what the bytes hold,
// and reading them stays inside the clump (the sanitizer build checks every
// access): each byte replaced by values that make small, huge and negative
// sizes and counts, and the clump cut at every length.
TEST(HostileDetailsTest, EveryDamagedOrCutClumpGivesDetailsItsBytesHold)
{
    const std::string clump = everyPart();
    ASSERT_TRUE(ClumpDetailsReader(reinterpret_cast<const unsigned char*>(clump.data()), clump.size()).read().complete);
    for (size_t at = 0; at < clump.size(); ++at) {
        for (const unsigned char value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            std::string damaged = clump;
            damaged[at] = char(value);
            expectHeld(damaged, "byte " + std::to_string(at) + " = " + std::to_string(value));
        }
        expectHeld(clump.substr(0, at), "cut at " + std::to_string(at));
    }
}
