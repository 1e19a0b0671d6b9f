/*
 * Writes clumps through a ClumpExporter, either the given indices or all clumps in file order, and
 * passes what each export returns to a ProgressMeter sized to the job.
 */
#include "cli/ExtractCommand.h"

#include "cli/ProgressMeter.h"

void ExtractCommand::extractIndices(const std::vector<unsigned>& indices)
{
    ProgressMeter progress(unsigned(indices.size()));
    for (const unsigned index : indices) {
        // An index without a clump fails before any file is created.
        const wxString name = reader.getClump(index).getName();
        progress.clumpWritten(exporter.exportClump(index, name));
    }
}

void ExtractCommand::extractAll()
{
    const unsigned count = reader.getClumpsCount();
    ProgressMeter progress(count);
    // The reset comes before the loop, so each exportCurrentClump reads on from where the previous
    // clump ended, starting at clump 0.
    reader.reset();
    for (unsigned i = 0; i < count; ++i)
        progress.clumpWritten(exporter.exportCurrentClump(reader.getClump(i).getName()));
}
