#pragma once

#include <string>

// The text a call throws, or "" when it throws none. Failures travel as
// pointers to constant texts; anything else thrown is a test failure.
template <typename Call>
std::string thrownText(Call call)
{
    try {
        call();
    } catch (const char* text) {
        return text;
    }
    return "";
}
