#pragma once

#include <functional>
#include <vector>

#include <wx/string.h>

#include "clump/ClumpExporter.h"
#include "clump/MultiDffFileReader.h"

// The clumps one extraction writes: every clump in file order, or the
// listed ones in the order listed.
struct ClumpSelection {
    bool all = false;
    std::vector<unsigned> indices;

    static ClumpSelection everyClump() { return {true, {}}; }
    static ClumpSelection only(std::vector<unsigned> indices) { return {false, std::move(indices)}; }
};

// Called after each clump's file is in place.
using ClumpWritten = std::function<void(const WrittenClump&)>;

// Writes the selected clumps into `directory`, one file each, as the
// window's "extract selection" and "extract all" and the command line's
// extract do. The first failure is thrown and ends the extraction; the
// files written before it stay. "Every clump" starts by positioning the
// reader at clump 0, which fails on a container without clumps.
void extractClumps(MultiDffFileReader& reader, const wxString& directory, const ClumpSelection& clumps,
                   const ClumpWritten& written = {});
