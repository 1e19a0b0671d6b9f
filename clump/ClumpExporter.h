#pragma once

#include <map>
#include <vector>

#include <wx/string.h>

#include "clump/MultiDffFileReader.h"
#include "io/NativePath.h"
#include "io/FileIdentity.h"

// One clump as written to a file.
struct WrittenClump {
    unsigned index;
    wxString name;
    // The file name in the directory: NAME.dff, or NAME_2.dff, NAME_3.dff, ...
    // when an earlier clump of the same extraction took the plainer ones.
    wxString fileName;
    uint32_t bytes;

    bool renamed() const { return fileName != name + ".dff"; }
};

// Writes clumps of an open container into one directory, one .dff file per
// clump named after it. Within one exporter no clump is ever written over a
// file that it wrote before: a repeated name gets the first free NAME_N.dff.
// "The same file" is decided by the file itself, so names that a
// case-insensitive file system takes as one ("Car", "car") also keep both.
// A file that was there before is replaced, and only by a whole clump.
class ClumpExporter {
public:
    ClumpExporter(MultiDffFileReader& reader, const wxString& directory)
        : reader(reader), prefix(directoryPrefix(directory))
    {
    }

    // The file name of a clump's `copy`-th candidate: NAME.dff for the first,
    // NAME_2.dff for the second, and so on.
    static wxString fileName(const wxString& name, unsigned copy);
    // The file a clump name gives in the directory, in the platform's native
    // form, or an empty path (which no file system opens) when the name would
    // not name a plain file directly inside the directory, or has no native
    // form.
    static NativePath targetPath(const wxString& directory, const wxString& name, unsigned copy = 1);
    // Whether Windows takes the name as a plain file name: no ':' (which
    // opens an alternate data stream), no reserved device name (CON, PRN,
    // AUX, NUL, COM1-9, LPT1-9, with or without an extension) and no trailing
    // dot or space.
    static bool isPlainWindowsName(const wxString& name);
    // The file names that writing every clump in order into an empty
    // directory gives, judged by the names alone; an empty name where a clump
    // name is refused.
    static std::vector<wxString> plannedFileNames(const wxArrayString& names);

    // Writes clump `index`: a temporary file is created, the clump read and
    // written into it, and only then does it take its name.
    WrittenClump exportClump(unsigned index);

private:
    // The directory as the start of a path, separator included. It is worked
    // out once per exporter: parsing the directory again for every candidate
    // file was a measurable part of extracting many clumps.
    static wxString directoryPrefix(const wxString& directory);
    static NativePath targetIn(const wxString& prefix, const wxString& name, unsigned copy);
    NativePath freeTarget(const wxString& name, unsigned& copy) const;

    MultiDffFileReader& reader;
    wxString prefix;
    FileIdentitySet written;
    // Per clump name, the first candidate not yet known to be taken, so that
    // many clumps of one name don't walk the same candidates again.
    std::map<wxString, unsigned> nextCopy;
};
