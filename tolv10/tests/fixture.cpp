#include "tolv10/tests/fixture.h"

namespace tolv10::testing {

GeneratedSuite::GeneratedSuite(int participants, int intakeSets) : TempFolder("tolv10") {
  sampledata::Options o;
  o.participants = participants;
  o.aggregate = true;
  o.aggregateIntakeSets = intakeSets;
  ok_ = sampledata::generate(o, path(), &error_, &summary_);
}

std::vector<std::string> messageTexts(const plat::ScriptedUi& ui) {
  std::vector<std::string> out;
  for (const plat::UiCall& c : ui.messages()) out.push_back(c.text);
  return out;
}

}  // namespace tolv10::testing
