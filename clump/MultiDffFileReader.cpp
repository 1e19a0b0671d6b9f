#include "clump/MultiDffFileReader.h"

#include <algorithm>
#include <cstring>

#include <wx/strconv.h>

#include "clump/ClumpErrors.h"

namespace {

bool narrowAsciiDecodesPlain()
{
    std::string ascii;
    for (int byte = 1; byte < 0x80; ++byte)
        ascii += char(byte);
    const wxString decoded(ascii.c_str(), wxConvLibc);
    return decoded.ToStdWstring() == std::wstring(ascii.begin(), ascii.end());
}

}  // namespace

MultiDffFileReader::MultiDffFileReader(const PathChar* path) : file(path, RWHeader::positionLimit)
{
    buildIndex();
}

void MultiDffFileReader::buildIndex()
{
    asciiDecodesPlain = narrowAsciiDecodesPlain();
    uint64_t next = 0;
    RWHeader header;
    while (readHeader(header) && header.getType() == RW_CLUMP) {
        const uint64_t wholeSize = uint64_t(header.getSize()) + RWHeader::byteSize;
        // An indexed clump always ends below 2^31: the seek past it checks.
        clumps.emplace_back(uint32_t(next), uint32_t(wholeSize), findName());
        next += wholeSize;
        file.seek(next);
    }
}

// A remainder of 1 to 11 bytes is no header at all.
bool MultiDffFileReader::readHeader(RWHeader& header)
{
    const ByteSpan raw = file.readInPlace(RWHeader::byteSize);
    if (raw.size != RWHeader::byteSize)
        return false;
    header = RWHeader(raw.data);
    return true;
}

// Skips whole chunks of other types, never backward and never to 2^31 or
// beyond, until a chunk of `type` begins; returns its body size.
uint32_t MultiDffFileReader::findHeader(RWType type)
{
    RWHeader header;
    for (;;) {
        if (!readHeader(header))
            throw ClumpErrors::headerReadFailed;
        if (header.getType() == type)
            return header.getSize();
        file.seekCur(header.getSize());
    }
}

// The name is the node name of the first frame that carries plugin data:
// the frame list's own data chunk and the empty extensions of frames
// without plugins are passed over.
wxString MultiDffFileReader::findName()
{
    findHeader(RW_FRAMELIST);
    while (findHeader(RW_EXTENSION) == 0) {
    }
    return readFrame(findHeader(RW_NODENAME));
}

// The bytes up to the first zero, of those the file holds.
wxString MultiDffFileReader::readFrame(uint32_t length)
{
    const ByteSpan bytes = file.readInPlace(length);
    const char* const text = reinterpret_cast<const char*>(bytes.data);
    const size_t size = strnlen(text, bytes.size);
    if (asciiDecodesPlain && widenAscii(text, size))
        return wxString(wideName);
    // Bytes that the narrow encoding rejects give an empty name.
    return wxString(text, wxConvLibc, size);
}

// Widens the bytes into wideName; false if one of them is not ASCII.
bool MultiDffFileReader::widenAscii(const char* text, size_t size)
{
    wideName.resize(size);
    unsigned char all = 0;
    for (size_t i = 0; i < size; ++i) {
        all |= static_cast<unsigned char>(text[i]);
        wideName[i] = wchar_t(text[i]);
    }
    return all < 0x80;
}

wxArrayString MultiDffFileReader::getNames() const
{
    wxArrayString names;
    names.reserve(clumps.size());
    for (const DffInfo& clump : clumps)
        names.push_back(clump.getName());
    return names;
}

const DffInfo& MultiDffFileReader::getClump(unsigned index) const
{
    if (index >= clumps.size())
        throw ClumpErrors::indexOutOfBounds;
    return clumps[index];
}

unsigned MultiDffFileReader::getClumpSize(unsigned index) const
{
    const uint32_t bytes = getClump(index).getSize();
    return bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0);
}

void MultiDffFileReader::setCurrentClump(unsigned index)
{
    const DffInfo& clump = getClump(index);
    if (currentClump == index)
        return;
    file.seek(clump.getOffset());
    currentClump = index;
}

std::unique_ptr<ByteArray> MultiDffFileReader::readData()
{
    auto data = std::make_unique<ByteArray>(clumps[*currentClump].getSize());
    file.ReadArray(*data);
    ++*currentClump;
    return data;
}

std::unique_ptr<ByteArray> MultiDffFileReader::readClump(unsigned index)
{
    setCurrentClump(index);
    return readData();
}

std::unique_ptr<ByteArray> MultiDffFileReader::readCurrentClump()
{
    if (!currentClump || *currentClump >= clumps.size())
        throw ClumpErrors::indexOutOfBounds;
    return readData();
}
