#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "clump/ClumpExtraction.h"
#include "support/TempDir.h"
#include "support/ThrownText.h"

namespace fixture {

// FNV-1a over a whole file: enough to see that a container was not touched.
inline uint64_t digest(const std::string& path)
{
    uint64_t hash = 0xcbf29ce484222325u;
    for (unsigned char byte : readFile(path))
        hash = (hash ^ byte) * 0x100000001b3u;
    return hash;
}

// Every file and directory below `root`, as paths relative to it.
inline std::set<std::string> entriesBelow(const std::filesystem::path& root)
{
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        entries.insert(entry.path().lexically_relative(root).string());
    return entries;
}

// Descriptors this process has open.
inline size_t openDescriptors()
{
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return size_t(std::distance(std::filesystem::begin(fds), std::filesystem::end(fds)));
}

// "extract all" as the window and the command line run it. Returns the
// failure text, or "" when every clump was written.
inline std::string extractAll(MultiDffFileReader& reader, const wxString& directory)
{
    return thrownText([&] { extractClumps(reader, directory, ClumpSelection::everyClump()); });
}

// Runs `call` in a forked child and returns the text it threw ("" for none).
// The child leaves with _exit, so nothing of the test process runs twice.
inline std::string thrownTextInChild(const std::function<void()>& prepare, const std::function<void()>& call)
{
    int channel[2];
    if (pipe(channel) != 0)
        return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        prepare();
        const std::string text = thrownText(call);
        const ssize_t written = write(channel[1], text.data(), text.size());
        _exit(written == ssize_t(text.size()) ? 0 : 1);
    }
    close(channel[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed";
    return text;
}

}  // namespace fixture
