#pragma once

#include <string>

#include <wx/string.h>

#include "clump/MultiDffFileReader.h"

// Writes clumps of an open container into one directory, one .dff file per
// clump named after it. The target is always opened before the clump is
// read, so a clump that can't be read leaves an empty file under its name.
class ClumpExporter {
public:
    ClumpExporter(MultiDffFileReader& reader, const wxString& directory) : reader(reader), directory(directory) {}

    // The target file of a clump in the system narrow encoding, or an empty
    // path (which no file system opens) when the name would leave the
    // directory or has no narrow form.
    static NativePath targetPath(const wxString& directory, const wxString& name);

    // Writes clump `index`; returns its byte count.
    size_t exportClump(unsigned index, const wxString& name);
    // Writes the clump the reader stands at and moves on to the next one.
    size_t exportCurrentClump(const wxString& name);

private:
    template <typename ReadClump>
    size_t writeTarget(const wxString& name, ReadClump readClump);

    MultiDffFileReader& reader;
    wxString directory;
};
