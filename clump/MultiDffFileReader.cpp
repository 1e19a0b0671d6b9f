#include "clump/MultiDffFileReader.h"

#include <algorithm>
#include <cstring>

#include <wx/strconv.h>

#include "clump/ClumpErrors.h"

namespace {

bool isAscii(char byte) { return static_cast<unsigned char>(byte) < 0x80; }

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
        addClump(next, wholeSize, findName());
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
std::string MultiDffFileReader::findName()
{
    findHeader(RW_FRAMELIST);
    while (findHeader(RW_EXTENSION) == 0) {
    }
    return readFrame(findHeader(RW_NODENAME));
}

// The bytes up to the first zero, of those the file holds.
std::string MultiDffFileReader::readFrame(uint32_t length)
{
    const ByteSpan bytes = file.readInPlace(length);
    const char* const text = reinterpret_cast<const char*>(bytes.data);
    return std::string(text, strnlen(text, bytes.size));
}

// Bytes that the narrow encoding rejects give an empty name.
void MultiDffFileReader::addClump(uint64_t offset, uint64_t size, std::string name)
{
    const bool plainAscii = asciiDecodesPlain && std::all_of(name.begin(), name.end(), isAscii);
    if (!plainAscii && wxConvLibc.ToWChar(nullptr, 0, name.c_str()) == wxCONV_FAILED)
        name.clear();
    clumps.emplace_back(uint32_t(offset), uint32_t(size), std::move(name), plainAscii);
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
