/*
 * Joins the three numbers without padding, so 4, 1 and 12 give "4.112".
 */
#include "common/core/dietary/program_version.h"

namespace dietary {

std::string MakeProgramVersion(int major, int minor, int revision) {
  return std::to_string(major) + "." + std::to_string(minor) + std::to_string(revision);
}

}  // namespace dietary
