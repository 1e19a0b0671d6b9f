#pragma once

#include <vector>

#include <wx/string.h>

#include "clump/ClumpExporter.h"
#include "clump/MultiDffFileReader.h"

// Writes clumps of an open container into a directory as the window's
// "extract selection" and "extract all" do. The first failure is thrown and
// ends the job; files written before it stay.
class ExtractCommand {
public:
    ExtractCommand(MultiDffFileReader& reader, const wxString& directory) : reader(reader), exporter(reader, directory) {}

    // Clump by clump, in the order given.
    void extractIndices(const std::vector<unsigned>& indices);
    // Every clump in file order, reading on from clump 0.
    void extractAll();

private:
    MultiDffFileReader& reader;
    ClumpExporter exporter;
};
