#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/arrstr.h>

#include "clump/DffInfo.h"
#include "clump/RWHeader.h"
#include "io/BinaryFileReader.h"

// An open multi-clump container and its index. The index is built once, by
// the constructor; afterwards clumps are handed out by index or in file order.
class MultiDffFileReader {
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
    uint32_t findHeader(RWType type);
    std::string findName();
    std::string readFrame(uint32_t length);
    void addClump(uint64_t offset, uint64_t size, std::string name);
    void setCurrentClump(unsigned index);
    std::unique_ptr<ByteArray> readData();

    BinaryFileReader file;
    std::vector<DffInfo> clumps;
    // The clump that starts at the file position, if the position is known.
    std::optional<unsigned> currentClump;
    // Whether the narrow encoding decodes every ASCII byte to itself.
    bool asciiDecodesPlain = false;
};
