#pragma once

#include <cstdint>

#include <wx/string.h>

// One clump of a container: where it starts, how many bytes it spans
// (header included) and the name it is listed under.
class DffInfo {
public:
    DffInfo(uint32_t offset, uint32_t size, const wxString& name) : offset(offset), size(size), name(name) {}

    uint32_t getOffset() const { return offset; }
    uint32_t getSize() const { return size; }
    wxString getName() const { return name; }

private:
    uint32_t offset;
    uint32_t size;
    wxString name;
};
