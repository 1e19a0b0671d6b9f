#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <wx/strconv.h>
#include <wx/string.h>

// One clump of a container: where it starts, how many bytes it spans
// (header included) and the name it is listed under. The name is kept as the
// bytes the container holds, in the system narrow encoding, and decoded when
// it is handed out.
class DffInfo {
public:
    // `plainAscii`: the name is ASCII and the narrow encoding decodes every
    // ASCII byte to itself, so that the name needs no conversion call.
    DffInfo(uint32_t offset, uint32_t size, std::string narrowName, bool plainAscii)
        : offset(offset), size(size), narrowName(std::move(narrowName)), plainAscii(plainAscii)
    {
    }

    uint32_t getOffset() const { return offset; }
    uint32_t getSize() const { return size; }
    wxString getName() const
    {
        if (plainAscii)
            return wxString(std::wstring(narrowName.begin(), narrowName.end()));
        return wxString(narrowName.c_str(), wxConvLibc);
    }
    // The bytes that getName() decodes.
    const std::string& getNarrowName() const { return narrowName; }

private:
    uint32_t offset;
    uint32_t size;
    std::string narrowName;
    bool plainAscii;
};
