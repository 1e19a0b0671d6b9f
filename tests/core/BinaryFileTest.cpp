/*
 * Tests the byte-level I/O layer. ByteArray accepts one byte but refuses zero. BinaryFileReader
 * reads whole arrays and keeps positions below RWHeader::positionLimit. DataWriter changes its
 * target only on commit. Failures are checked by the text that thrownText returns, so the exact
 * messages are part of what is tested.
 */
#include <algorithm>
#include <filesystem>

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
    // write returns the file's path, which the tests pass to the reader with c_str(); dir is
    // declared first, so it exists when this runs.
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
    // A short read still moves the position to the end of the file, so even a one-byte read
    // afterwards fails.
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
    // A position of positionLimit - 1 is allowed; one more byte forward, or an absolute seek to
    // positionLimit itself, fails with "seek failed".
    reader.seekCur(RWHeader::positionLimit - 1);
    EXPECT_EQ(reader.getPosition(), RWHeader::positionLimit - 1);
    EXPECT_EQ(thrownText([&] { reader.seekCur(1); }), "seek failed");
    EXPECT_EQ(thrownText([&] { reader.seek(RWHeader::positionLimit); }), "seek failed");

    reader.seek(5);
    // A relative step of 0xFFFFFFFF would wrap a 32-bit position backward. It is refused, the
    // position stays at 5, and the read that follows confirms it.
    EXPECT_EQ(thrownText([&] { reader.seekCur(0xFFFFFFFFu); }), "seek failed");
    EXPECT_EQ(reader.getPosition(), 5u);
    reader.ReadArray(one);
    EXPECT_EQ(one.bytes()[0], '5');
}

TEST_F(BinaryFileReaderTest, MissingFileCannotBeOpened)
{
    EXPECT_EQ(thrownText([&] { BinaryFileReader reader(dir.path("missing").c_str(), RWHeader::positionLimit); }),
              "open input failed");
    // An empty path is refused with the same text as a missing file.
    EXPECT_EQ(thrownText([&] { BinaryFileReader reader("", RWHeader::positionLimit); }), "open input failed");
}

namespace {

// Copies the text into a new ByteArray of the same size; an empty text would ask for size 0, which
// ByteArray refuses.
std::unique_ptr<ByteArray> bytesOf(const std::string& text)
{
    auto array = std::make_unique<ByteArray>(uint32_t(text.size()));
    std::copy(text.begin(), text.end(), static_cast<char*>(array->getData()));
    return array;
}

// Writes `text` to `target` as one file: open, store, commit.
std::string writeFile(const std::string& target, const std::string& text)
{
    return thrownText([&] {
        const auto data = bytesOf(text);
        DataWriter writer(target.c_str());
        writer.storeData(data.get());
        writer.commit();
    });
}

}  // namespace

TEST(DataWriterTest, StoresTheWholeArray)
{
    TempDir dir;
    std::string text(3000, '\0');
    // Byte i is i * 7 truncated to char, which gives zeros and high bytes, so the test depends on
    // nothing text-like.
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = char(i * 7);
    EXPECT_EQ(writeFile(dir.path("out.dff"), text), "");
    EXPECT_EQ(fixture::readFile(dir.path("out.dff")), text);
    // Exactly one directory entry, the target, shows that the writer leaves no other file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// An existing file keeps its bytes until the new one is whole; a writer that
// is never committed leaves nothing of its own behind.
TEST(DataWriterTest, ReplacesAnExistingFileOnlyOnCommit)
{
    TempDir dir;
    const std::string target = dir.write("old.dff", "previous contents");
    const auto data = bytesOf("new");
    {
        DataWriter writer(target.c_str());
        writer.storeData(data.get());
        EXPECT_EQ(fixture::readFile(target), "previous contents");
    }
    EXPECT_EQ(fixture::readFile(target), "previous contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    EXPECT_EQ(writeFile(target, "new"), "");
    EXPECT_EQ(fixture::readFile(target), "new");
}

TEST(DataWriterTest, RefusesTargetsThatCannotBeOpened)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "sub");
    // Tries a missing parent directory, an existing directory, the temporary directory's own path
    // and an empty string.
    for (const std::string& target : {dir.path("missing/out.dff"), dir.path("sub"), dir.path(""), std::string()}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(writeFile(target, "x"), "open output failed");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file stays";
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "sub"));
}
