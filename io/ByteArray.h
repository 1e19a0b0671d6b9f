#pragma once

#include <cstdint>
#include <memory>

#include "io/IoErrors.h"

// A block of memory described by element count and element size, so that a
// file can move it in one request.
class ObjArray {
public:
    explicit ObjArray(uint32_t count) : size(count)
    {
        if (count == 0)
            throw IoErrors::illegalArraySize;
    }
    uint32_t getSize() const { return size; }

private:
    uint32_t size;
};

class DataArray : public ObjArray {
public:
    explicit DataArray(uint32_t count) : ObjArray(count) {}
    virtual void* getData() = 0;
    virtual unsigned getElementSize() const = 0;

protected:
    // Arrays are always destroyed through their concrete type.
    ~DataArray() = default;
};

class ByteArray final : public DataArray {
public:
    // The buffer is left uninitialised: it is always filled by a read.
    explicit ByteArray(uint32_t count) : DataArray(count), data(new unsigned char[count]) {}
    ByteArray(const ByteArray&) = delete;
    ByteArray& operator=(const ByteArray&) = delete;

    void* getData() override { return data.get(); }
    const unsigned char* bytes() const { return data.get(); }
    unsigned getElementSize() const override { return 1; }

private:
    std::unique_ptr<unsigned char[]> data;
};
