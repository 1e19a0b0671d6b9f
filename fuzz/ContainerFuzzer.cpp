// libFuzzer entry: every input is opened as a container and, when it opens,
// read in every way the window reads it. Thrown texts are the expected
// outcome of bad bytes; anything else escaping is a fault.

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <unistd.h>

#include <wx/strconv.h>

#include "support/DetailsBounds.h"
#include "support/ReferenceWalk.h"
#include "clump/ClumpDetailsReader.h"
#include "clump/MultiDffFileReader.h"

namespace {

// One file, rewritten for every input, in a private directory under TMPDIR,
// or on the memory file system when TMPDIR is not set.
class InputFile {
public:
    InputFile()
    {
        std::string pattern = baseDirectory() + "/tarnwick-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        directory = pattern;
        path = directory + "/input.dff";
    }
    ~InputFile()
    {
        unlink(path.c_str());
        rmdir(directory.c_str());
    }

    const char* write(const uint8_t* data, size_t size) const
    {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0)
            std::abort();
        return path.c_str();
    }

private:
    static std::string baseDirectory()
    {
        const char* tmp = std::getenv("TMPDIR");
        if (tmp && *tmp)
            return tmp;
        return access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    }

    std::string directory;
    std::string path;
};

// The index must be the reference one, and a clump that is read must be
// exactly its bytes of the input.
class Oracle {
public:
    Oracle(const uint8_t* data, size_t size) : data(data), size(size), input(data, size), reference(input) {}
    // The reference walk reads from `input`.
    Oracle(const Oracle&) = delete;
    Oracle& operator=(const Oracle&) = delete;

    void checkFailure(const char* text) const
    {
        if (!reference.failure || std::strcmp(reference.failure, text) != 0)
            std::abort();
    }

    void checkIndex(const MultiDffFileReader& reader) const
    {
        if (reference.failure || reference.entries.size() != reader.getClumpsCount())
            std::abort();
        for (unsigned i = 0; i < reader.getClumpsCount(); ++i) {
            const DffInfo& clump = reader.getClump(i);
            const ReferenceEntry& entry = reference.entries[i];
            // A name the narrow encoding rejects is empty, its bytes too.
            const wxString name(entry.name.c_str(), wxConvLibc);
            if (clump.getOffset() != entry.offset || clump.getSize() != entry.size || clump.getName() != name ||
                clump.getNarrowName() != (name.empty() ? std::string() : entry.name))
                std::abort();
        }
    }

    void checkClump(const DffInfo& clump, const ByteArray& bytes) const
    {
        if (bytes.getSize() != clump.getSize() || uint64_t(clump.getOffset()) + clump.getSize() > size ||
            std::memcmp(bytes.bytes(), data + clump.getOffset(), clump.getSize()) != 0)
            std::abort();
    }

private:
    const uint8_t* data;
    size_t size;
    MemoryBytes input;
    ReferenceWalk<MemoryBytes> reference;
};

template <typename Call>
void asTheWindowWould(Call call)
{
    try {
        call();
    } catch (const char*) {
    }
}

// Only the last clump can claim more bytes than the file holds, and reading
// it allocates its whole claimed size, up to 2 GiB. Under AddressSanitizer
// such a buffer costs tens of milliseconds, so clumps that claim far more
// than the input are left unread; a claim a little past the end still takes
// the same failing read.
constexpr uint32_t unreadSlack = 64 * 1024;

void checkDetails(const ClumpDetails& details, uint64_t clumpSize)
{
    if (!fixture::heldByTheBytes(details, clumpSize))
        std::abort();
}

void readEveryWay(MultiDffFileReader& reader, const Oracle& oracle, size_t inputSize)
{
    const unsigned count = reader.getClumpsCount();
    const wxArrayString names = reader.getNames();
    if (names.size() != count)
        std::abort();
    oracle.checkIndex(reader);
    unsigned readable = 0;
    while (readable < count && reader.getClump(readable).getSize() <= inputSize + unreadSlack)
        ++readable;

    for (unsigned i = 0; i <= count; ++i)
        asTheWindowWould([&] { reader.getClumpSize(i); });
    for (unsigned i = 0; i < readable; ++i)
        asTheWindowWould([&] { oracle.checkClump(reader.getClump(i), *reader.readClump(i)); });
    if (readable == count)
        asTheWindowWould([&] { reader.readClump(count); });
    for (unsigned i = 0; i < readable; ++i)
        checkDetails(readClumpDetails(reader, i), reader.getClump(i).getSize());

    asTheWindowWould([&] {
        reader.reset();
        for (unsigned i = 0; i < readable; ++i)
            asTheWindowWould([&] { oracle.checkClump(reader.getClump(i), *reader.readCurrentClump()); });
        if (readable == count)
            reader.readCurrentClump();
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::setlocale(LC_ALL, "C.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const InputFile input;
    const char* path = input.write(data, size);
    const Oracle oracle(data, size);
    // The input itself as one clump's bytes, cut anywhere.
    checkDetails(ClumpDetailsReader(data, size).read(), size);
    std::unique_ptr<MultiDffFileReader> reader;
    try {
        reader = std::make_unique<MultiDffFileReader>(path);
    } catch (const char* text) {
        oracle.checkFailure(text);
        return 0;
    }
    readEveryWay(*reader, oracle, size);
    return 0;
}
