#pragma once
// The program's own version (major.minor.revision).
namespace drevveze40 {
inline constexpr int kVersionMajor = 4;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 2;
}  // namespace drevveze40
