#include "clump/ClumpExporter.h"

#include <wx/filename.h>

#include "io/NativePath.h"
#include "io/BinaryFileWriter.h"

NativePath ClumpExporter::targetPath(const wxString& directory, const wxString& name)
{
    // A clump name comes from the container: it may only ever name a file
    // directly inside the chosen directory.
    if (name.find_first_of(wxFileName::GetPathSeparators()) != wxString::npos)
        return NativePath();
    return nativePath(wxFileName(directory, name, "dff").GetFullPath());
}

size_t ClumpExporter::exportClump(unsigned index, const wxString& name)
{
    return writeTarget(name, [&] { return reader.readClump(index); });
}

size_t ClumpExporter::exportCurrentClump(const wxString& name)
{
    return writeTarget(name, [&] { return reader.readCurrentClump(); });
}

template <typename ReadClump>
size_t ClumpExporter::writeTarget(const wxString& name, ReadClump readClump)
{
    DataWriter writer(targetPath(directory, name).c_str());
    const std::unique_ptr<ByteArray> clump = readClump();
    writer.storeData(clump.get());
    return clump->getSize();
}
