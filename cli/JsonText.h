#pragma once

#include <string>

// A JSON string literal, quotes included, for UTF-8 text: quotes,
// backslashes and control characters are escaped, everything else is kept.
std::string jsonQuoted(const std::string& utf8);
