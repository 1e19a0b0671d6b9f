/*
 * Formats the details of clumps, as indented text blocks for info and as one-line JSON objects for
 * list --json. printText resolves which clumps to show; printClump reads each name and its details
 * and prints the summary lines, calling printGeometries and printTextures for the lists inside it.
 * Counts go through groupedDigits in text but appear as plain numbers in JSON.
 */
#include "cli/ClumpDetailsPrinter.h"

#include "cli/JsonText.h"
#include "cli/ConsoleText.h"
#include "clump/ClumpDetailsReader.h"
#include "clump/RWHeader.h"

namespace {

const char* yesNo(bool value) { return value ? "yes" : "no"; }

// Only true traits appear, each with a leading comma: prelit and skinned give ", pre-lit,
// skinned", none gives an empty string.
std::string geometryTraits(const GeometryDetails& geometry)
{
    return std::string(geometry.prelit ? ", pre-lit" : "") + (geometry.textured ? ", textured" : "") +
           (geometry.skinned ? ", skinned" : "");
}

}  // namespace

void ClumpDetailsPrinter::printText(const std::vector<unsigned>& indices) const
{
    // The given indices are copied as they are; an empty list becomes 0 up to count - 1, which is
    // nothing at all for an empty container.
    std::vector<unsigned> chosen = indices;
    if (chosen.empty())
        for (unsigned i = 0; i < reader.getClumpsCount(); ++i)
            chosen.push_back(i);
    for (size_t at = 0; at < chosen.size(); ++at) {
        // The blank line goes before every clump but the first, so the output ends without one.
        if (at > 0)
            std::fputc('\n', out);
        printClump(chosen[at]);
    }
}

void ClumpDetailsPrinter::printClump(unsigned index) const
{
    const std::string name = consoleText(reader.getClump(index).getName());
    // The details are read for each clump just before it is printed.
    const ClumpDetails details = readClumpDetails(reader, index);
    std::fprintf(out, "Clump %u: %s\n", index, name.c_str());
    std::fprintf(out, "  Version: %s", details.versionText().c_str());
    // The build number appears only when the library stamp carries one, as at least four
    // upper-case hex digits.
    if (rwStampHasBuild(details.libraryStamp))
        std::fprintf(out, " (build 0x%04X)", unsigned(rwStampBuild(details.libraryStamp)));
    std::fprintf(out, "\n  Frames: %s\n  Atomics: %s\n", groupedDigits(details.frames).c_str(),
                 groupedDigits(details.atomics).c_str());
    printGeometries(details);
    std::fprintf(out, "  Vertices: %s\n  Triangles: %s\n  Skinned: %s\n", groupedDigits(details.vertices()).c_str(),
                 groupedDigits(details.triangles()).c_str(), yesNo(details.skinned()));
    printTextures(details);
    std::fprintf(out, "  Complete: %s\n", yesNo(details.complete));
}

void ClumpDetailsPrinter::printGeometries(const ClumpDetails& details) const
{
    std::fprintf(out, "  Geometries: %s\n", groupedDigits(details.geometries.size()).c_str());
    for (size_t i = 0; i < details.geometries.size(); ++i) {
        const GeometryDetails& geometry = details.geometries[i];
        // The index is cast to unsigned long to match %lu.
        std::fprintf(out, "    %lu: %s vertices, %s triangles%s\n", static_cast<unsigned long>(i),
                     groupedDigits(geometry.vertices).c_str(), groupedDigits(geometry.triangles).c_str(),
                     geometryTraits(geometry).c_str());
    }
}

void ClumpDetailsPrinter::printTextures(const ClumpDetails& details) const
{
    std::fprintf(out, "  Textures: %s\n", groupedDigits(details.textures.size()).c_str());
    for (const wxString& texture : details.textures)
        std::fprintf(out, "    %s\n", consoleText(texture).c_str());
}

// The keys come in a fixed order; the texture list is built first, joined by ", " with nothing
// before its first element.
std::string ClumpDetailsPrinter::json(const ClumpDetails& details)
{
    std::string textures;
    for (const wxString& texture : details.textures)
        textures += (textures.empty() ? "" : ", ") + jsonQuoted(texture.utf8_string());
    // Each field writes its separating comma before its key, so every field follows the version
    // key.
    auto field = [](const char* name, uint64_t value) {
        return ", \"" + std::string(name) + "\": " + std::to_string(value);
    };
    return "{\"version\": " + jsonQuoted(details.versionText()) + field("frames", details.frames) +
           field("atomics", details.atomics) + field("geometries", details.geometries.size()) +
           field("vertices", details.vertices()) + field("triangles", details.triangles()) + ", \"textures\": [" +
           textures + "], \"skinned\": " + (details.skinned() ? "true" : "false") +
           ", \"complete\": " + (details.complete ? "true" : "false") + "}";
}
