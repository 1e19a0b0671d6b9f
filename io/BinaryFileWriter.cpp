#include "io/BinaryFileWriter.h"

BinaryFileWriter::BinaryFileWriter(const char* path) : file(std::fopen(path, "wb"))
{
    if (!file)
        throw IoErrors::openOutputFailed;
    // Each file is written in one request of the whole clump: a stream
    // buffer would only add a copy (and a stat call to size it).
    std::setvbuf(file, nullptr, _IONBF, 0);
}

void BinaryFileWriter::writeArray(DataArray& array)
{
    const size_t count = array.getSize();
    if (std::fwrite(array.getData(), array.getElementSize(), count, file) != count)
        throw IoErrors::writeArrayFailed;
}

void DataWriter::storeData(ByteArray* byteArray)
{
    writeArray(*byteArray);
    // The last buffered bytes must reach the file now: a full disk found only
    // when the stream is closed would leave the file short without a word.
    if (std::fflush(file) != 0)
        throw IoErrors::writeArrayFailed;
}
