#pragma once
// The editor's own version (major.minor.revision) and its version text.
#include <string>

namespace skedit10 {

inline constexpr int kVersionMajor = 10;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 0;

// The major version, ".", then the minor version and the revision run together: "10.00".
inline std::string versionText(int major = kVersionMajor, int minor = kVersionMinor,
                               int revision = kVersionRevision) {
  return std::to_string(major) + "." + std::to_string(minor) + std::to_string(revision);
}

}  // namespace skedit10
