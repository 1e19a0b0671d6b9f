/*
 * Builds a replacement file on top of the platform seam. The constructor creates a uniquely named
 * temporary in the target's directory, write pushes bytes through writeSome until all are out,
 * close releases the handle, and commit renames the temporary over the target. The calls must come
 * in that order: commit refuses while the handle is open or when no temporary exists. The
 * destructor's discard closes any open handle and removes the temporary unless commit succeeded.
 */
#include "io/ReplacingFile.h"

#include "io/PlatformFiles.h"
#include "io/TemporaryName.h"

namespace {

// Keeps the target's directory up to and including the last separator. For example, "out/b.dff"
// gives "out/" plus a new name, and "b.dff" gives the bare name in the working directory.
NativePath temporaryBeside(const NativePath& target)
{
    const size_t separator = target.find_last_of(nativeSeparators);
    return (separator == NativePath::npos ? NativePath() : target.substr(0, separator + 1)) +
           temporaryFileName<PathChar>();
}

}  // namespace

ReplacingFile::ReplacingFile(const NativePath& target) : target(target)
{
    if (target.empty())
        return;
    bool nameTaken = true;
    // Up to 16 names are tried, and only while each refusal is a name clash.
    for (int attempt = 0; attempt < 16 && !handle && nameTaken; ++attempt) {
        temporary = temporaryBeside(target);
        handle = platformFiles::createNew(temporary, nameTaken);
    }
    // An empty temporary means there is nothing to commit or remove.
    if (!handle)
        temporary.clear();
}

ReplacingFile::~ReplacingFile() { discard(); }

bool ReplacingFile::isOpen() const { return handle.has_value(); }

bool ReplacingFile::write(const void* data, size_t count)
{
    const char* from = static_cast<const char*>(data);
    while (handle && count > 0) {
        const size_t written = platformFiles::writeSome(*handle, from, count);
        if (written == 0)
            return false;
        from += written;
        count -= written;
    }
    return handle.has_value();
}

bool ReplacingFile::close()
{
    if (!handle)
        return false;
    const intptr_t file = *handle;
    // The handle is cleared before closing, so a failed close is never retried by discard.
    handle.reset();
    return platformFiles::closeFile(file);
}

bool ReplacingFile::commit()
{
    if (handle || temporary.empty() || !platformFiles::replaceFile(temporary, target))
        return false;
    committed = true;
    return true;
}

void ReplacingFile::discard()
{
    if (handle)
        close();
    if (!committed && !temporary.empty())
        platformFiles::removeFile(temporary);
}
