#pragma once

// Every failure of the file layer is thrown as a pointer to one of these
// texts; the command handlers show them to the user unchanged.
namespace IoErrors {
inline constexpr const char* illegalArraySize = "ilegal value for array size";
inline constexpr const char* openInputFailed = "open input failed";
inline constexpr const char* seekFailed = "seek failed";
inline constexpr const char* readArrayFailed = "failed reading array";
inline constexpr const char* openOutputFailed = "open output failed";
inline constexpr const char* writeArrayFailed = "failed writing array";
}  // namespace IoErrors
