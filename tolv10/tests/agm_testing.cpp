/*
 * Builds AGX scenario and AGM list texts as strings, with the spec's choices set into otherwise
 * fixed records. Two writers start from the default AGX text, widen it by text substitution from
 * two population groups to six, and save it beside its libraries and a one-row list. The
 * substitutions match exact spacing, so a change to the default text must be repeated in their
 * search strings.
 */
#include "tolv10/tests/agm_testing.h"

#include <algorithm>

#include "platform/core/numforms.h"
#include "platform/core/textio.h"
#include "tolv10/tests/fixture.h"

namespace tolv10::testing {

std::string agxText(const AgxFileSpec& spec) {
  // Blanks on both sides keep joined flags apart: the default spec gives " 0  1  0 ".
  const auto flag = [](bool on) { return on ? " 1 " : " 0 "; };
  std::string t = "Scenario of the AGM tests\r\nSTART\r\nVersion " + spec.version +
                  "\r\n01-02-2020/03:04:05\r\nLawn care\r\n" + spec.household + "\r\n" + flag(spec.inhalation) +
                  flag(spec.dermal) + flag(spec.oral) + "\r\n 0  0  0 \r\n 1  0  0  0  0  1 \r\n";
  t += "SA\r\n .5 \r\n 1  2  0 \r\n " + std::to_string(spec.saIntervals.size()) + " \r\n";
  // The schedules share the probability (a fraction of 1).
  const std::string share = plat::bareForm(1.0f / static_cast<float>(std::max<std::size_t>(spec.saIntervals.size(), 1)));
  int number = 0;
  for (int interval : spec.saIntervals)
    t += " " + std::to_string(++number) + "  " + std::to_string(interval) + "  " + share + "  0 \r\n";
  t += "PA\r\n .5 \r\n 2  2  0 \r\n 1 \r\n 1  3  1  0 \r\n 5  7 \r\n"
       "DAYS\r\n 1  0  0  0  0  0  0 \r\n 0  .5  .5  0  0  0  0 \r\n"
       "WEEKS.SA\r\n 1 \r\n 52  1 \r\nWEEKS.PA\r\n 0 \r\nOCCEXPOS\r\n";
  // The empty first entry lets the route number, 1 to 3, index both arrays directly.
  const char* names[] = {"", "Inhalation", "Dermal", "Oral"};
  const bool used[] = {false, spec.inhalation, spec.dermal, spec.oral};
  for (int r = 1; r <= 3; ++r) {
    if (!used[r]) continue;
    t += std::string("ROUTE: ") + names[r] +
         "\r\n\"c.scn\"\r\n\"r.srs\"\r\nCONTACT\r\n 0 \r\n 1  52 \r\n 1  3 \r\n 6  4 \r\n 5 \r\n"
         " 1 \r\nASSIGN.1\r\n 4 \r\n 1 -1 \r\n 1 -1 \r\n 20 \r\n 2 \r\n 1  5  1  14.5 \r\n";
    // Only the dermal route has an ORAL block, and it stays, with zeros, when hand-to-mouth
    // transfer is off.
    if (r == 2) t += spec.handToMouth ? "ORAL\r\n 1  10  0 \r\n 6  0  3 \r\n" : "ORAL\r\n 1  0  0 \r\n 6  0  0 \r\n";
  }
  return t + "Chem\r\nComment\r\n";
}

std::string agmText(const std::vector<AgmEntry>& rows) {
  std::string t = "\"a list for tests\"\r\nSTART7\r\n";
  for (const AgmEntry& e : rows)
    t += "\"" + e.name + "\",\"" + e.code + "\"," + e.percent + "," + e.inhalation + "," + e.dermal + "," + e.oral +
         "\r\n";
  return t;
}

namespace {

// adultsHandToMouth: the contact record of the adults' hand-to-mouth percentage.
std::string writeEveryGroupSet(const std::string& folder, int adultsHandToMouth, const std::string& moreContacts) {
  std::string agx = replaced(agxText(), " 1  0  0  0  0  1 ", " 1  1  1  1  1  1 ");
  // Groups 2 to 5 take contact record 3, as group 1 does; group 6 keeps record 4.
  agx = replaced(agx, " 1  3 \r\n 6  4 \r\n", " 1  3 \r\n 2  3 \r\n 3  3 \r\n 4  3 \r\n 5  3 \r\n 6  4 \r\n");
  agx = replaced(agx, " 1  10  0 \r\n 6  0  3 \r\n",
                 " 1  10  0 \r\n 2  0  0 \r\n 3  0  0 \r\n 4  0  0 \r\n 5  0  0 \r\n 6  0  " +
                     std::to_string(adultsHandToMouth) + " \r\n");
  plat::writeFileAtomic(folder + "a.AGX", agx);
  // The library names must equal those written in each ROUTE block.
  plat::writeFileAtomic(folder + "c.scn", kScenarioContactLibrary + moreContacts);
  plat::writeFileAtomic(folder + "r.srs", kScenarioResidueLibrary);
  plat::writeFileAtomic(folder + "list.AGM", agmText({{"a.AGX", ""}}));
  return folder + "list.AGM";
}

}  // namespace

std::string writeScenarioSetForEveryGroup(const std::string& folder) { return writeEveryGroupSet(folder, 3, ""); }

std::string writeScenarioSetThatStops(const std::string& folder) {
  // The 11 passed here must equal the first field of the added record, a number the shared contact
  // library does not use.
  return writeEveryGroupSet(folder, 11, "11,1,100,130,\"too much\",\"g\",\"s\",0\r\n");
}

}  // namespace tolv10::testing
