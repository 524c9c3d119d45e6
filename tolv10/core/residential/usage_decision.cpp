#include "tolv10/core/residential/usage_decision.h"

#include <algorithm>
#include <string_view>

#include "platform/core/numforms.h"

namespace tolv10 {

int ClassifyLinkCodes(std::vector<RowLink>& links) {
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::vector<std::string> distinct;
  for (std::size_t r = 1; r < links.size(); ++r) {
    RowLink& l = links[r];
    const std::string& c = l.LinkCode;
    l.group = l.codeId = 0;
    if (c.empty()) {
      l.kind = LinkKind::Empty;
    } else if (plat::isNumeric(c)) {
      l.kind = c == "1" ? LinkKind::One : c == "2" ? LinkKind::Two : c == "3" ? LinkKind::Three
                                        : c == "4" ? LinkKind::Four : LinkKind::OtherNumber;
    } else if (const std::size_t at = kLetters.find(c); at != std::string_view::npos) {
      l.kind = LinkKind::Group;
      l.group = static_cast<int16_t>(at + 1);
      std::size_t id = 0;
      while (id < distinct.size() && distinct[id] != c) ++id;
      if (id == distinct.size()) distinct.push_back(c);
      l.codeId = static_cast<int16_t>(id);
    } else {
      l.kind = LinkKind::Invalid;
    }
  }
  return static_cast<int>(distinct.size());
}

int FindContactAssignment(const AgxRowTables& row, int mode, int schedule) {
  const int count = std::min<int>(row.ResidueScenarioCount, static_cast<int>(row.scenarios.size()) - 1);
  for (int j = 1; j <= count; ++j) {
    const AgxResidueScenario& sc = row.scenarios[static_cast<std::size_t>(j)];
    const auto& list = mode == 1 ? sc.SaScheduleList : sc.PaScheduleList;
    const int n = std::min<int>(mode == 1 ? sc.SaScheduleCount : sc.PaScheduleCount, kAgxScheduleList);
    if (list[1] == kAllSchedules || list[1] == kAllSchedulesAlso) return j;
    for (int e = 1; e <= n; ++e)
      if (list[static_cast<std::size_t>(e)] == schedule) return j;
  }
  return 0;
}

bool FreeAgxTables(int analysisType, int rowCount, int cecPass, int cecBoundMode, AgxScenarioTables& tables) {
  const bool singlePeriod = analysisType == 1 || analysisType == 2 || analysisType == 4 || analysisType >= 8;
  const bool noSecondPass = cecPass == 0 || (cecPass == 1 && cecBoundMode == 1);
  if (!singlePeriod || rowCount < 1 || !noSecondPass) return false;
  tables.release();
  return true;
}

}  // namespace tolv10
