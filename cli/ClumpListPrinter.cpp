#include "cli/ClumpListPrinter.h"

#include "cli/ClumpDetailsPrinter.h"
#include "cli/ConsoleText.h"
#include "cli/JsonText.h"
#include "clump/ClumpDetailsReader.h"
#include "clump/ClumpExporter.h"

void ClumpListPrinter::printText() const
{
    for (unsigned i = 0; i < reader.getClumpsCount(); ++i) {
        const DffInfo& clump = reader.getClump(i);
        std::fprintf(out, "%u\t%lu\t%lu\t%u KB\t%s\n", i, static_cast<unsigned long>(clump.getOffset()),
                     static_cast<unsigned long>(clump.getSize()), reader.getClumpSize(i),
                     consoleText(clump.getName()).c_str());
    }
}

void ClumpListPrinter::printJson() const
{
    const unsigned count = reader.getClumpsCount();
    const std::vector<wxString> files = ClumpExporter::plannedFileNames(reader.getNames());
    std::fputs(count == 0 ? "[" : "[\n", out);
    for (unsigned i = 0; i < count; ++i) {
        const DffInfo& clump = reader.getClump(i);
        std::fprintf(out, "  {\"index\": %u, \"offset\": %lu, \"size\": %lu, \"kilobytes\": %u, \"name\": %s"
                          ", \"file\": %s, \"details\": %s}%s\n", i,
                     static_cast<unsigned long>(clump.getOffset()), static_cast<unsigned long>(clump.getSize()),
                     reader.getClumpSize(i), jsonQuoted(clump.getName().utf8_string()).c_str(),
                     files[i].empty() ? "null" : jsonQuoted(files[i].utf8_string()).c_str(),
                     ClumpDetailsPrinter::json(readClumpDetails(reader, i)).c_str(), i + 1 < count ? "," : "");
    }
    std::fputs("]\n", out);
}
