// Writes the fuzzer's starting corpus into the directory given as the only
// argument: well-formed containers and the damaged shapes worth starting from.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "support/ContainerBuilder.h"
#include "support/ModelBuilder.h"

using namespace fixture;

namespace {

// Clumps with real contents, for the details reader.
std::string models()
{
    // One geometry repeats a texture name, one has an empty texture name, and one carries an older
    // stamp, so the details reader meets each of these cases.
    Geometry skinned;
    skinned.textures = {"skin", "eyes", "skin"};
    skinned.reusedMaterials = 2;
    skinned.skinned = true;
    Geometry lit;
    lit.flags |= PRELIT | TEXTURED2;
    lit.textures = {"eyes", ""};
    Geometry old;
    old.stamp = stamp33;
    old.bareNames = true;
    old.textures = {"gta3"};
    // The last model is given an empty geometry list.
    return model("hero", 4, {skinned, lit}) + model("old", 1, {old}) + model("empty", 1, {});
}

std::vector<std::pair<std::string, std::string>> seeds()
{
    const std::string car = clump("car", 40, 3);
    const std::string wheel = clump("wheel.001", 8, 5);
    const std::string door = clump("door", 0, 2);
    const std::string three = car + wheel + door;
    // The least a name needs: a frame list whose empty struct is followed by an extension holding
    // only the node name; the clump's own struct is four zero bytes.
    const std::string smallest =
        chunk(RW_CLUMP, {chunk(STRUCT, std::string(4, '\0')),
                         chunk(RW_FRAMELIST, {chunk(STRUCT, ""), extension({nodeName("car")})})});
    // Its only extension is not empty but holds no node name, so the name search runs on into the
    // next clump. That clump header is not a node name, so its whole body is skipped, the file
    // ends, and opening fails with the header-read error.
    const std::string unnamed =
        chunk(RW_CLUMP, {chunk(RW_FRAMELIST, {chunk(STRUCT, ""), extension({chunk(HANIM_PLG, "xx")})})});
    // The size seeds trace through 64-bit sums. "huge-clump" gives 0x7FFFFFF0 + 12 = 0x7FFFFFFC,
    // below 2^31, so one clump is indexed that claims far more than the file. "clump-to-limit"
    // reaches exactly 2^31 and "wrapping-size" 0x10000000B; both fail the seek once the name has
    // been read. "huge-skipped-chunk" fails while skipping its struct.
    return {
        {"one-clump", car},
        {"models", models()},
        {"three-clumps", three},
        {"smallest", smallest},
        {"many-frames", clump("skeleton", 16, 12)},
        // The frame data pushes the name far into the clump.
        {"name-far-in", clump("far", 16, 150) + car},
        {"name-at-8k", clump("edge", 16, 144) + clump("edge2", 9000, 143)},
        // Names near the end of the reader's window: 64 KiB from the start of
        // the file, 4 KiB from a clump reached by a long skip.
        {"name-at-64k", clump("edge64", 16, 1169) + car},
        {"name-after-skip", clump("big", 100000) + clump("after", 16, 72) + car},
        {"trailing-chunk", car + chunk(STRUCT, "tail")},
        {"trailing-remainder", wheel + "12345"},
        {"empty", ""},
        {"not-a-clump", chunk(STRUCT, "abc")},
        {"truncated-body", three.substr(0, three.size() - 20)},
        {"truncated-before-name", car.substr(0, 120)},
        {"truncated-header", car.substr(0, 7)},
        {"missing-node-name", unnamed + car},
        {"no-frame-list", chunk(RW_CLUMP, {chunk(STRUCT, "1234")})},
        {"zero-byte-name", clump(std::string("\0car", 4), 8)},
        {"zero-inside-name", clump(std::string("ca\0r", 4), 8)},
        {"non-utf8-name", clump("\xff\xfe", 8) + clump("ok", 8)},
        {"empty-name", clump("", 8) + clump("", 8)},
        {"hostile-name", clump("../x", 8) + clump("a/b", 8)},
        {"huge-name", chunk(RW_CLUMP, {chunk(RW_FRAMELIST, {extension({header(RW_NODENAME, 0xFFFFFFFF), "car"})})})},
        {"huge-clump", header(RW_CLUMP, 0x7FFFFFF0) + car.substr(12)},
        {"clump-to-limit", header(RW_CLUMP, 0x7FFFFFF4) + car.substr(12)},
        {"huge-skipped-chunk", chunk(RW_CLUMP, {header(STRUCT, 0x80000000), car})},
        {"wrapping-size", header(RW_CLUMP, 0xFFFFFFFF) + car.substr(12)},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    // Each seed becomes DIRECTORY/<name>.dff; the first file that cannot be written stops the run
    // with status 1, leaving the files written before it.
    for (const auto& [name, bytes] : seeds()) {
        const std::string path = std::string(argv[1]) + "/" + name + ".dff";
        std::FILE* out = std::fopen(path.c_str(), "wb");
        // Checking fclose as well catches a write error that the buffered stream held back until
        // closing.
        if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
