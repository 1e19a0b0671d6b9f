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

MultiDffFileReader::MultiDffFileReader(const PathChar* path) : BinaryFileReader(path)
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
        readHead(header.getSize());
        wxString name = findName();
        headWalk.reset();
        // An indexed clump always ends below 2^31: the seek past it checks.
        clumps.push_back(DffInfo(uint32_t(next), uint32_t(wholeSize), std::move(name)));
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

void MultiDffFileReader::readHead(uint32_t bodySize)
{
    const size_t length = std::min<size_t>(bodySize, ClumpHead::capacity);
    const uint64_t start = getPosition();
    head.filled(start, readElements(head.buffer(), 1, length));
    headWalk = start;
}

// The search goes on in the stream exactly where it stands in the head.
void MultiDffFileReader::leaveHead()
{
    if (!headWalk)
        return;
    const uint64_t at = *headWalk;
    headWalk.reset();
    seek(at);
}

// The next chunk header of the search, from the head while it holds one.
RWHeader MultiDffFileReader::nextHeader()
{
    if (headWalk && head.holds(*headWalk, RWHeader::byteSize)) {
        const RWHeader header(head.at(*headWalk));
        *headWalk += RWHeader::byteSize;
        return header;
    }
    leaveHead();
    RWHeader header;
    if (!readHeader(header))
        throw ClumpErrors::headerReadFailed;
    return header;
}

// Skips a chunk's body, never backward and never to 2^31 or beyond.
void MultiDffFileReader::skipBody(uint32_t size)
{
    if (!headWalk)
        return seekCur(size);
    if (*headWalk + size >= positionLimit)
        throw IoErrors::seekFailed;
    *headWalk += size;
}

uint32_t MultiDffFileReader::findHeader(RWType type)
{
    for (;;) {
        const RWHeader header = nextHeader();
        if (header.getType() == type)
            return header.getSize();
        skipBody(header.getSize());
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
    const uint64_t from = headWalk ? *headWalk : getPosition();
    const uint64_t remaining = getFileLength() > from ? getFileLength() - from : 0;
    const size_t count = size_t(std::min<uint64_t>(length, remaining));
    if (headWalk && head.holds(from, count)) {
        nameBytes.assign(reinterpret_cast<const char*>(head.at(from)), count);
        *headWalk += count;
    } else {
        leaveHead();
        nameBytes.assign(count, '\0');
        nameBytes.resize(readElements(nameBytes.data(), 1, count));
    }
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
