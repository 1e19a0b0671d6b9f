#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <wx/arrstr.h>
#include <wx/vector.h>

#include "clump/ClumpHead.h"
#include "clump/DffInfo.h"
#include "clump/RWHeader.h"
#include "io/BinaryFileReader.h"

// An open multi-clump container and its index. The index is built once, by
// the constructor; afterwards clumps are handed out by index or in file order.
class MultiDffFileReader : public BinaryFileReader {
public:
    explicit MultiDffFileReader(const PathChar* path);

    unsigned getClumpsCount() const { return unsigned(clumps.size()); }
    wxArrayString getNames() const;
    const DffInfo& getClump(unsigned index) const;
    // Size in kilobytes, rounded up.
    unsigned getClumpSize(unsigned index) const;

    std::unique_ptr<ByteArray> readClump(unsigned index);
    void reset() { setCurrentClump(0); }
    std::unique_ptr<ByteArray> readCurrentClump();

private:
    void buildIndex();
    bool readHeader(RWHeader& header);
    void readHead(uint32_t bodySize);
    void leaveHead();
    RWHeader nextHeader();
    void skipBody(uint32_t size);
    uint32_t findHeader(RWType type);
    wxString findName();
    wxString readFrame(uint32_t length);
    wxString decodeName();
    void setCurrentClump(unsigned index);
    std::unique_ptr<ByteArray> readData();

    wxVector<DffInfo> clumps;
    // The clump that starts at the file position, if the position is known.
    std::optional<unsigned> currentClump;
    // While the name search is inside the clump's head: the file offset it
    // has reached there. Otherwise it reads on in the stream.
    std::optional<uint64_t> headWalk;
    ClumpHead head;
    // Whether the narrow encoding decodes every ASCII byte to itself, so
    // that ASCII names need no conversion call.
    bool asciiDecodesPlain = false;
    // Kept from name to name, so that reading one allocates nothing more.
    std::string nameBytes;
    std::wstring wideName;
};
