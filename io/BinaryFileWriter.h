#pragma once

#include <cstdio>

#include "io/ByteArray.h"
#include "io/NativePath.h"

// A file opened for binary writing ("wb": created, or emptied at once).
// Closing belongs to DataWriter.
class BinaryFileWriter {
public:
    explicit BinaryFileWriter(const PathChar* path);
    BinaryFileWriter(const BinaryFileWriter&) = delete;
    BinaryFileWriter& operator=(const BinaryFileWriter&) = delete;

    void writeArray(DataArray& array);

protected:
    std::FILE* file;
};

// The writer of one output file.
class DataWriter : public BinaryFileWriter {
public:
    explicit DataWriter(const PathChar* path) : BinaryFileWriter(path) {}
    ~DataWriter() { std::fclose(file); }

    void storeData(ByteArray* byteArray) { writeArray(*byteArray); }
};
