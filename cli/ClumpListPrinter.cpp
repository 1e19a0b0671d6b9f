/*
 * Writes the container index to a stdio stream. Text lines are built in one string and written in
 * blocks of at least 64 KiB, with the last block after the final clump. The JSON array also reads
 * every clump's details and includes the file name that extract would choose.
 */
#include "cli/ClumpListPrinter.h"

#include <charconv>
#include <string>

#include "cli/ClumpDetailsPrinter.h"
#include "cli/JsonText.h"
#include "clump/ClumpDetailsReader.h"
#include "clump/ClumpExporter.h"

namespace {

// to_chars writes no terminator, and 24 bytes hold any 64-bit number's 20 digits; e.g. 1536 with
// "\t" appends "1536\t".
void appendNumber(std::string& line, unsigned long number, const char* after)
{
    char digits[24];
    line.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr).append(after);
}

}  // namespace

// The lines are put together by hand and written 64 KiB at a time: with
// fprintf and the stream's small buffer, listing a large container would
// take longer than opening it.
void ClumpListPrinter::printText() const
{
    std::string lines;
    for (unsigned i = 0; i < reader.getClumpsCount(); ++i) {
        const DffInfo& clump = reader.getClump(i);
        appendNumber(lines, i, "\t");
        appendNumber(lines, clump.getOffset(), "\t");
        appendNumber(lines, clump.getSize(), "\t");
        appendNumber(lines, reader.getClumpSize(i), " KB\t");
        lines.append(clump.getNarrowName()).append("\n");
        // The string is written once it reaches 64 KiB and after the last clump, so nothing stays
        // behind; an empty container writes nothing, and write errors are left in the stream's
        // error flag.
        if (lines.size() >= 64 * 1024 || i + 1 == reader.getClumpsCount()) {
            std::fwrite(lines.data(), 1, lines.size(), out);
            lines.clear();
        }
    }
}

void ClumpListPrinter::printJson() const
{
    const unsigned count = reader.getClumpsCount();
    // One planned name per clump, in index order; an empty name is printed as JSON null.
    const std::vector<wxString> files = ClumpExporter::plannedFileNames(reader.getNames());
    // An empty container prints "[" and then "]\n", which gives "[]"; otherwise each object sits
    // on its own line.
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
