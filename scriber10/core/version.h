#pragma once
// The program's own version (major.minor.revision).
namespace scriber10 {
inline constexpr int kVersionMajor = 10;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 0;
}  // namespace scriber10
