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

// The contact and residue libraries ("c.scn", "r.srs") those files name: simple records
// only, no distribution file and no constant.  The applicator's contact record 5 and
// residue record 2 are fixed values of 0: no applicator exposure, and no draw.
inline constexpr const char* kScenarioContactLibrary =
    "CONTACTSUBSET\r\n3,1,1,2,\"c3\",\"g\",\"s\",0\r\n4,1,2,3,\"c4\",\"g\",\"s\",0\r\n"
    "5,0,0,\"no contact\",\"g\",\"s\",0\r\n10,1,1,2,\"htm\",\"g\",\"s\",0\r\n";
inline constexpr const char* kScenarioResidueLibrary =
    "RESIDUESUBSET\r\n2,0,0,\"no residue\",\"g\",\"s\",0\r\n5,1,1,2,\"r5\",\"g\",\"s\",0\r\n"
    "3,1,1,2,\"r3\",\"g\",\"s\",0\r\n10,1,1,2,\"r10\",\"g\",\"s\",0\r\n";

// An AGM list of the current layout.
struct AgmEntry {
  std::string name, code;
  std::string percent = "0", inhalation = "1", dermal = "1", oral = "1";
};
std::string agmText(const std::vector<AgmEntry>& rows);

// A dermal scenario file "a.AGX" that treats every population group, with its libraries
// and the AGM list "list.AGM" naming it, written into folder (ending with a separator), so
// that any age range finds its scenarios; returns the AGM list's path.
std::string writeScenarioSetForEveryGroup(const std::string& folder);
// The same set, but the adults' hand-to-mouth percentage is drawn from 100 to 130 (contact
// record 11): the first dermal exposure of an adult whose draw reaches 110 % stops the run.
std::string writeScenarioSetThatStops(const std::string& folder);

}  // namespace tolv10::testing
