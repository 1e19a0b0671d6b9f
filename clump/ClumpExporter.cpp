#include "clump/ClumpExporter.h"

#include <wx/filename.h>

#include "io/BinaryFileWriter.h"

wxString ClumpExporter::fileName(const wxString& name, unsigned copy)
{
    return copy <= 1 ? name + ".dff" : wxString::Format("%s_%u.dff", name, copy);
}

NativePath ClumpExporter::targetPath(const wxString& directory, const wxString& name, unsigned copy)
{
    return targetIn(directoryPrefix(directory), name, copy);
}

wxString ClumpExporter::directoryPrefix(const wxString& directory)
{
    return wxFileName::DirName(directory).GetPathWithSep();
}

NativePath ClumpExporter::targetIn(const wxString& prefix, const wxString& name, unsigned copy)
{
    // A clump name comes from the container: it may only ever name a file
    // directly inside the chosen directory.
    if (name.find_first_of(wxFileName::GetPathSeparators()) != wxString::npos)
        return NativePath();
#ifdef _WIN32
    if (!isPlainWindowsName(name))
        return NativePath();
#endif
    return nativePath(prefix + fileName(name, copy));
}

bool ClumpExporter::isPlainWindowsName(const wxString& name)
{
    if (name.find(':') != wxString::npos || name.EndsWith(".") || name.EndsWith(" "))
        return false;
    const wxString device = name.BeforeFirst('.').Upper();
    for (const char* reserved : {"CON", "PRN", "AUX", "NUL"})
        if (device == reserved)
            return false;
    return !(device.length() == 4 && (device.StartsWith("COM") || device.StartsWith("LPT")) && device[3] >= '1' &&
             device[3] <= '9');
}

std::vector<wxString> ClumpExporter::plannedFileNames(const wxArrayString& names)
{
    // Windows' file systems take names that differ only in case as one.
    auto key = [](const wxString& fileName) {
#ifdef _WIN32
        return fileName.Lower();
#else
        return fileName;
#endif
    };
    std::set<wxString> taken;
    std::vector<wxString> planned;
    for (const wxString& name : names) {
        if (targetPath(".", name).empty()) {
            planned.emplace_back();
            continue;
        }
        unsigned copy = 1;
        while (taken.count(key(fileName(name, copy))))
            ++copy;
        taken.insert(key(fileName(name, copy)));
        planned.push_back(fileName(name, copy));
    }
    return planned;
}

WrittenClump ClumpExporter::exportClump(unsigned index)
{
    const wxString name = reader.getClump(index).getName();
    unsigned& copy = nextCopy.emplace(name, 1).first->second;
    const NativePath target = freeTarget(name, copy);
    DataWriter writer(target.c_str());
    const std::unique_ptr<ByteArray> clump = reader.readClump(index);
    writer.storeData(clump.get());
    writer.commit();
    if (const auto identity = fileIdentity(target))
        written.insert(*identity);
    return WrittenClump{index, name, fileName(name, copy), clump->getSize()};
}

// The first candidate from `copy` on that is not a file this exporter wrote;
// `copy` is left at it, so that many clumps of one name don't walk the same
// candidates again. Candidates passed over are files that exist, so the
// search ends.
NativePath ClumpExporter::freeTarget(const wxString& name, unsigned& copy) const
{
    NativePath target = targetIn(prefix, name, copy);
    while (!written.empty()) {
        const auto identity = fileIdentity(target);
        if (!identity || !written.contains(*identity))
            break;
        target = targetIn(prefix, name, ++copy);
    }
    return target;
}
