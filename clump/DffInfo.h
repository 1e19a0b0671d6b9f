#pragma once

#include <cstdint>

#include <wx/string.h>

// One clump of a container: where it starts, how many bytes it spans
// (header included) and the name it is listed under.
class DffInfo {
public:
    DffInfo(uint32_t offset, uint32_t size, const wxString& name) : offset(offset), size(size), name(name) {}
    // Takes over the name's characters instead of copying them: the index of
    // a large container is built from many thousands of names.
    DffInfo(uint32_t offset, uint32_t size, wxString&& name) : offset(offset), size(size) { this->name.swap(name); }

    uint32_t getOffset() const { return offset; }
    uint32_t getSize() const { return size; }
    wxString getName() const { return name; }

private:
    uint32_t offset;
    uint32_t size;
    wxString name;
};
