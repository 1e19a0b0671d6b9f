#include "clump/ClumpExtraction.h"

void extractClumps(MultiDffFileReader& reader, const wxString& directory, const ClumpSelection& clumps,
                   const ClumpWritten& written)
{
    ClumpExporter exporter(reader, directory);
    auto exportOne = [&](unsigned index) {
        const WrittenClump clump = exporter.exportClump(index);
        if (written)
            written(clump);
    };
    if (!clumps.all) {
        for (const unsigned index : clumps.indices)
            exportOne(index);
        return;
    }
    // Clumps lie back to back: after reset, each read goes on where the last
    // one ended, without a seek.
    reader.reset();
    for (unsigned index = 0; index < reader.getClumpsCount(); ++index)
        exportOne(index);
}
