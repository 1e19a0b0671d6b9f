#pragma once

#include <cstdint>
#include <random>
#include <string>

// A name for a temporary file that no other program uses. It is short, so
// that it fits wherever the name of the file it stands in for fits.
template <typename Char>
std::basic_string<Char> temporaryFileName()
{
    static std::mt19937_64 random{std::random_device{}()};
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    const uint64_t tag = random();
    std::string name = ".tarnwick-";
    for (int i = 0; i < 10; ++i)
        name += digits[(tag >> (6 * i)) % 36];
    name += ".tmp";
    return std::basic_string<Char>(name.begin(), name.end());
}
