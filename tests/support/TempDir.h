/*
 * Gives each test a fresh directory made with mkdtemp and removes it, with everything in it, when
 * the TempDir is destroyed. Tests use write to place files there, and readFile and filesIn to read
 * files back by name.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <unistd.h>

namespace fixture {

// A directory of its own for one test, removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so pattern holds the created directory's name once
        // it succeeds.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        root = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        // Owner rights go back on the root before removal, in case a test took them away; errors
        // are dropped so the destructor cannot throw.
        std::filesystem::permissions(root, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(root, ignored);
    }
    // A copy would remove the same directory a second time.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return root; }
    std::string path(const std::string& name) const { return (root / name).string(); }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string target = path(name);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(target, std::ios::binary) << bytes;
        return target;
    }

private:
    std::filesystem::path root;
};

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Files = std::map<std::string, std::string>;

// Every file in a directory, by name, with its bytes.
inline Files filesIn(const std::filesystem::path& directory)
{
    Files files;
    // Only the top level is read, and each file is keyed by its bare file name.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(directory))
        files[entry.path().filename().string()] = readFile(entry.path().string());
    return files;
}

}  // namespace fixture
