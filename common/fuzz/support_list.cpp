// Fuzz entry point: the dietary support list DrevSupport.txt.  The first byte picks the
// reading rules (version line, seventh name) and a step at which a caller's check
// refuses; the rest is the file.
#include <cstdint>
#include <string>

#include "common/core/dietary/support_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const unsigned plan = data[0];
  dietary::SupportListRules rules;
  rules.versionLine = (plan & 1u) == 0;
  rules.seventhFileForCsfii = (plan & 2u) != 0;
  const int refuseAt = static_cast<int>(plan >> 2) % 20;  // beyond the last step: never
  rules.check = [refuseAt](dietary::SupportStep step, const dietary::SupportList& l, int) {
    if (step == dietary::SupportStep::Done) {
      // Every name list is sized for its numbers.
      if (l.IntakeLast >= l.IntakeFirst && l.DailyTotalFiles.size() != static_cast<std::size_t>(l.IntakeLast) + 1)
        __builtin_trap();
    }
    return static_cast<int>(step) != refuseAt;
  };
  dietary::SupportList list;
  dietary::SupportFault fault;
  dietary::ParseSupportList(std::string(reinterpret_cast<const char*>(data + 1), size - 1), rules, list, fault);
  return 0;
}
