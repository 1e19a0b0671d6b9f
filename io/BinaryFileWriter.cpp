#include "io/BinaryFileWriter.h"

BinaryFileWriter::BinaryFileWriter(const PathChar* path) : file(path)
{
    if (!file.isOpen())
        throw IoErrors::openOutputFailed;
}

void BinaryFileWriter::writeArray(DataArray& array)
{
    if (!file.write(array.getData(), size_t(array.getSize()) * array.getElementSize()))
        throw IoErrors::writeArrayFailed;
}

void DataWriter::commit()
{
    // A write that fails only on close is still a failed write; a target
    // that can't take the new file's place is one that can't be opened.
    if (!file.close())
        throw IoErrors::writeArrayFailed;
    if (!file.commit())
        throw IoErrors::openOutputFailed;
}
