#pragma once

#include <stdexcept>
#include <string>

// Arguments that don't make a valid invocation (exit status 2).
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& what) : std::runtime_error(what) {}
};
