#include "clump/MultiDffFileReader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <wx/strconv.h>

#include "clump/ClumpErrors.h"

namespace {

bool isAscii(const std::string& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

bool narrowAsciiDecodesPlain()
{
    std::string ascii;
    for (int byte = 1; byte < 0x80; ++byte)
        ascii += char(byte);
    const wxString decoded(ascii.c_str(), wxConvLibc);
    return decoded.ToStdWstring() == std::wstring(ascii.begin(), ascii.end());
}

}  // namespace

MultiDffFileReader::MultiDffFileReader(const char* path) : BinaryFileReader(path)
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
        const wxString name = findName();
        // An indexed clump always ends below 2^31: the seek past it checks.
        clumps.push_back(DffInfo(uint32_t(next), uint32_t(wholeSize), name));
        next += wholeSize;
        seek(next);
    }
}

// A header is read in one request of one 12-byte element: a remainder of 1
// to 11 bytes is no header at all.
bool MultiDffFileReader::readHeader(RWHeader& header)
{
    unsigned char raw[RWHeader::byteSize];
    if (readElements(raw, sizeof raw, 1) != 1)
        return false;
    header = RWHeader(raw);
    return true;
}

uint32_t MultiDffFileReader::findHeader(RWType type)
{
    RWHeader header;
    for (;;) {
        if (!readHeader(header))
            throw ClumpErrors::headerReadFailed;
        if (header.getType() == type)
            return header.getSize();
        seekCur(header.getSize());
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

wxString MultiDffFileReader::readFrame(uint32_t length)
{
    // A declared length may be anything up to 4 GiB; the buffer never needs
    // to be larger than what the file still holds.
    const uint64_t position = getPosition();
    const uint64_t remaining = getFileLength() > position ? getFileLength() - position : 0;
    nameBytes.assign(size_t(std::min<uint64_t>(length, remaining)), '\0');
    nameBytes.resize(readElements(nameBytes.data(), 1, nameBytes.size()));
    nameBytes.resize(std::strlen(nameBytes.c_str()));
    return decodeName();
}

wxString MultiDffFileReader::decodeName()
{
    if (asciiDecodesPlain && isAscii(nameBytes)) {
        wideName.assign(nameBytes.begin(), nameBytes.end());
        return wxString(wideName.data(), wideName.size());
    }
    // Bytes that the narrow encoding rejects give an empty name.
    return wxString(nameBytes.c_str(), wxConvLibc);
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
    seek(clump.getOffset());
    currentClump = index;
}

std::unique_ptr<ByteArray> MultiDffFileReader::readData()
{
    auto data = std::make_unique<ByteArray>(clumps[*currentClump].getSize());
    ReadArray(*data);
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
