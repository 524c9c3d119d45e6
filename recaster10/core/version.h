#pragma once
// The program's own version (major.minor.revision).
namespace recaster10 {
inline constexpr int kVersionMajor = 4;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 1;
}  // namespace recaster10
