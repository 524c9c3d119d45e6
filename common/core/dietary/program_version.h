#pragma once
// The version text a dietary program shows in its captions, labels and report headers.
//
// API: MakeProgramVersion(4, 0, 2) == "4.02": the major number, ".", then the minor
// and revision numbers written together.
#include <string>

namespace dietary {

std::string MakeProgramVersion(int major, int minor, int revision);

}  // namespace dietary
