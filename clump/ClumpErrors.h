/*
 * Error message texts for clump reading, kept as shared constants.
 */
#pragma once

namespace ClumpErrors {
inline constexpr const char* headerReadFailed = "failed reading header";
inline constexpr const char* indexOutOfBounds = "clump index out of bounds";
}  // namespace ClumpErrors
