#pragma once

#include "io/ByteArray.h"
#include "io/NativePath.h"
#include "io/ReplacingFile.h"

// A file opened for binary writing. It replaces a file of the same name only
// when DataWriter::commit has seen every byte written; until then that file
// is untouched.
class BinaryFileWriter {
public:
    explicit BinaryFileWriter(const PathChar* path);
    BinaryFileWriter(const BinaryFileWriter&) = delete;
    BinaryFileWriter& operator=(const BinaryFileWriter&) = delete;

    void writeArray(DataArray& array);

protected:
    ReplacingFile file;
};

// The writer of one output file. A writer destroyed without a commit leaves
// no file behind.
class DataWriter : public BinaryFileWriter {
public:
    explicit DataWriter(const PathChar* path) : BinaryFileWriter(path) {}

    void storeData(ByteArray* byteArray) { writeArray(*byteArray); }
    // Closes the file and puts it in place of the target.
    void commit();
};
