/*
 * Turns the crop-group code of each residue commodity into group numbers and records the link both
 * ways, by group and by commodity. One scheme is picked per run and applied in file order.
 * Problems are returned to the caller, and none stops the loop.
 */
#include "longrun40/core/cropgroup_schemes.h"

#include <algorithm>

namespace longrun40 {

const dietary::CropGroupScheme& ChooseCropGroupScheme(int surveyType, std::string_view racFFVersion) {
  if (surveyType == 0) return dietary::OlderSurveyCropGroupScheme();
  // A version shorter than five characters is compared whole, so it takes the other tables'
  // scheme.
  return racFFVersion.substr(0, 5) == "05-10" ? dietary::Tables0510CropGroupScheme() : dietary::OtherTablesCropGroupScheme();
}

CropGroupAssignment AssignCropGroups(ChronicState& s) {
  CropGroupAssignment result;
  const ResidueTables& t = s.Residue;
  s.CropGroupMembers.assign(static_cast<std::size_t>(std::max(s.CropGroupCount, 0)) + 1, {0, 0, 0});
  s.CommodityCropGroups.assign(static_cast<std::size_t>(t.ResidueCommodityCount) + 1, {0, 0, 0, 0});
  const dietary::CropGroupScheme& scheme = ChooseCropGroupScheme(s.ConsumptionDatabase, s.RacFFVersion);
  for (int i = 1; i <= t.ResidueCommodityCount; ++i) {
    const int index = t.ResidueCommodityIndex[i];
    // Both branches as views: a std::string branch would make the view refer to a
    // temporary copy that is gone before the code is looked at.
    const std::string_view code = index >= 0 && index < static_cast<int>(s.ComCropGroupCode.size())
                                      ? std::string_view(s.ComCropGroupCode[index])
                                      : std::string_view();
    const dietary::CropGroupRow found = dietary::CropGroupsOfCode(scheme, code);
    if (found[0] == 0 && scheme.warnsUnmatched) result.unmatched.push_back(i);
    dietary::CropGroupRow& row = s.CommodityCropGroups[i];
    for (int n = 1; n <= found[0]; ++n) {
      const int g = found[n];
      // Skipped before it can index past the end of CropGroupMembers; only the first case is
      // reported.
      if (g > s.CropGroupCount) {
        if (result.tooHighPosition == 0) {
          result.tooHighPosition = i;
          result.tooHighGroup = g;
        }
        continue;
      }
      auto& members = s.CropGroupMembers[g];
      if (++members[1] == 1) members[2] = i;
      // row[0] is both the count and the last used slot, so kept groups stay packed: with
      // CropGroupCount 20, found {2, 21, 19} gives {1, 19, 0, 0}.
      row[++row[0]] = g;
    }
  }
  return result;
}

}  // namespace longrun40
