#include <cstdlib>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>
#include <sys/vfs.h>

#include "HardeningSupport.h"
#include "support/ContainerBuilder.h"

using namespace fixture;

namespace {

// A small FAT file system mounted through FUSE, as a FAT-formatted memory
// card or USB drive is: names that differ only in case name one file.
class FatMount {
public:
    explicit FatMount(const TempDir& dir) : image(dir.path("fat.img")), point(dir.path("fat"))
    {
        std::filesystem::create_directory(point);
        const std::string mount = "truncate -s 4M '" + image + "' && mkfs.vfat '" + image + "' >/dev/null 2>&1 && " +
                                  "fusefat -o rw+ '" + image + "' '" + point + "' >/dev/null 2>&1";
        struct statfs info {};
        mounted = std::system(mount.c_str()) == 0 && statfs(point.c_str(), &info) == 0 && info.f_type == fuseMagic;
    }
    ~FatMount()
    {
        if (mounted && std::system(("fusermount -u '" + point + "' 2>/dev/null").c_str()) != 0)
            ADD_FAILURE() << "could not unmount " << point;
    }
    FatMount(const FatMount&) = delete;
    FatMount& operator=(const FatMount&) = delete;

    static constexpr long fuseMagic = 0x65735546;
    const std::string image;
    const std::string point;
    bool mounted = false;
};

}  // namespace

TEST(CaseInsensitiveTest, NamesDifferingOnlyInCaseKeepBothClumps)
{
    TempDir dir;
    const std::string upper = clump("Car", 100), lower = clump("car", 200), third = clump("CAR", 300);
    const std::string container = dir.write("in.dff", upper + lower + third);
    const FatMount fat(dir);
    if (!fat.mounted)
        GTEST_SKIP() << "no FAT file system could be mounted here (it needs root, /dev/fuse, mkfs.vfat and fusefat)";
    dir.write("fat/car.dff", "older file");

    MultiDffFileReader reader(container.c_str());
    EXPECT_EQ(extractAll(reader, fat.point), "");
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(fat.point))
        files[entry.path().filename().string()] = readFile(entry.path().string());
    // The older file is replaced under its own spelling; the later clumps get
    // files of their own.
    EXPECT_EQ(files.size(), 3u);
    EXPECT_EQ(readFile(fat.point + "/car.dff"), upper);
    EXPECT_EQ(readFile(fat.point + "/car_2.dff"), lower);
    EXPECT_EQ(readFile(fat.point + "/car_3.dff"), third);
}
