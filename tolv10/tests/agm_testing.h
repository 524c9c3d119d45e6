#pragma once
// AGX scenario files for the AGM editor's tests: small files of the current layout whose
// routes, hand-to-mouth use, regional treatment percentages and self-application
// schedules a test chooses.
#include <string>
#include <vector>

namespace tolv10::testing {

struct AgxFileSpec {
  std::string household = " 40  40  40  40  40  40  40  40  40  40 ";  // regions 0..9
  bool inhalation = false, dermal = true, oral = false;
  bool handToMouth = true;                // the dermal route's transfer to the mouth
  std::vector<int> saIntervals = {3, 4};  // regular SA schedules, interval in weeks each
  std::string version = "10.00";
};

std::string agxText(const AgxFileSpec& spec = {});

}  // namespace tolv10::testing
