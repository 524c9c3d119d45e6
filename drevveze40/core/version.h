#pragma once
// The program's own version (major.minor.revision).
namespace drev {
inline constexpr int kVersionMajor = 4;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 2;
}  // namespace drev
