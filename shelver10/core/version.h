#pragma once
// The library manager's own version (major.minor.revision).
namespace shelver10 {
inline constexpr int kVersionMajor = 10;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 0;
}  // namespace shelver10
