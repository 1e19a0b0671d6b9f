#include <gtest/gtest.h>

#include "clump/RWHeader.h"
#include "io/BinaryFileReader.h"
#include "io/BinaryFileWriter.h"
#include "support/TempDir.h"
#include "support/ThrownText.h"

using fixture::TempDir;

TEST(ByteArrayTest, OneByteIsValidZeroIsRefused)
{
    ByteArray one(1);
    EXPECT_EQ(one.getSize(), 1u);
    EXPECT_EQ(one.getElementSize(), 1u);
    EXPECT_EQ(thrownText([] { ByteArray none(0); }), "ilegal value for array size");
}

class BinaryFileReaderTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string tenBytes = dir.write("ten.bin", "0123456789");
};

TEST_F(BinaryFileReaderTest, ReadsWholeArraysAndFailsOnShortOnes)
{
    BinaryFileReader reader(tenBytes.c_str(), RWHeader::positionLimit);
    EXPECT_EQ(reader.getFileLength(), 10u);
    ByteArray four(4);
    reader.seek(2);
    reader.ReadArray(four);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(four.bytes()), 4), "2345");
    EXPECT_EQ(reader.getPosition(), 6u);
    // Only four of the eight bytes are left.
    ByteArray eight(8);
    EXPECT_EQ(thrownText([&] { reader.ReadArray(eight); }), "failed reading array");
    EXPECT_EQ(reader.getPosition(), 10u);
    ByteArray one(1);
    EXPECT_EQ(thrownText([&] { reader.ReadArray(one); }), "failed reading array");
}

TEST_F(BinaryFileReaderTest, PositionsUpToTwoGibibytesOnlyAndNeverBackward)
{
    BinaryFileReader reader(tenBytes.c_str(), RWHeader::positionLimit);
    reader.seek(100);  // past the end: allowed, the read fails instead
    ByteArray one(1);
    EXPECT_EQ(thrownText([&] { reader.ReadArray(one); }), "failed reading array");

    reader.seek(0);
    reader.seekCur(RWHeader::positionLimit - 1);
    EXPECT_EQ(reader.getPosition(), RWHeader::positionLimit - 1);
    EXPECT_EQ(thrownText([&] { reader.seekCur(1); }), "seek failed");
    EXPECT_EQ(thrownText([&] { reader.seek(RWHeader::positionLimit); }), "seek failed");

    reader.seek(5);
    EXPECT_EQ(thrownText([&] { reader.seekCur(0xFFFFFFFFu); }), "seek failed");
    EXPECT_EQ(reader.getPosition(), 5u);
    reader.ReadArray(one);
    EXPECT_EQ(one.bytes()[0], '5');
}

TEST_F(BinaryFileReaderTest, MissingFileCannotBeOpened)
{
    EXPECT_EQ(thrownText([&] { BinaryFileReader reader(dir.path("missing").c_str(), RWHeader::positionLimit); }),
              "open input failed");
    EXPECT_EQ(thrownText([&] { BinaryFileReader reader("", RWHeader::positionLimit); }), "open input failed");
}

TEST(DataWriterTest, StoresTheWholeArray)
{
    TempDir dir;
    const std::string target = dir.path("out.dff");
    ByteArray data(3000);
    for (uint32_t i = 0; i < data.getSize(); ++i)
        static_cast<unsigned char*>(data.getData())[i] = static_cast<unsigned char>(i * 7);
    {
        DataWriter writer(target.c_str());
        writer.storeData(&data);
    }
    EXPECT_EQ(fixture::readFile(target), std::string(reinterpret_cast<const char*>(data.bytes()), 3000));
}

TEST(DataWriterTest, EmptiesAnExistingFileAtOnce)
{
    TempDir dir;
    const std::string target = dir.write("old.dff", "previous contents");
    DataWriter writer(target.c_str());
    EXPECT_EQ(fixture::readFile(target), "");
}

TEST(DataWriterTest, RefusesTargetsThatCannotBeOpened)
{
    TempDir dir;
    EXPECT_EQ(thrownText([&] { DataWriter writer(dir.path("missing/out.dff").c_str()); }), "open output failed");
    EXPECT_EQ(thrownText([&] { DataWriter writer(dir.path("").c_str()); }), "open output failed");
    EXPECT_EQ(thrownText([&] { DataWriter writer(""); }), "open output failed");
}

// A full disk must show in storeData rather than leave a short file behind
// a success; an array this small is what a stream buffer would swallow.
TEST(DataWriterTest, ReportsBytesThatNeverReachTheDisk)
{
    ByteArray small(100);
    DataWriter writer("/dev/full");
    EXPECT_EQ(thrownText([&] { writer.storeData(&small); }), "failed writing array");
}
