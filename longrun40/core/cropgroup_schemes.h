#pragma once
// Crop groups of the residue file's commodities for the commodity contribution reports.
//
// A commodity's crop-group code (the master record's three-character field) is turned
// into crop-group numbers, the places of the groups in the crop-group definition file,
// by one of three schemes of common/core/dietary/crop_groups.h: one for the older survey
// (database 0), one for the 05-10 reference tables and one for the other reference
// tables of the two-day survey line.
#include <string_view>
#include <vector>

#include "common/core/dietary/crop_groups.h"
#include "longrun40/core/chronic_state.h"

namespace longrun40 {

// Survey type 0 takes the older survey's scheme whatever the version; another type the
// 05-10 scheme when the reference-table version begins with "05-10" (case-sensitive),
// else the other tables' scheme.
const dietary::CropGroupScheme& ChooseCropGroupScheme(int surveyType, std::string_view racFFVersion);

// What the assignment found wrong.
struct CropGroupAssignment {
  // Positions whose code matched no main test of a scheme that warns about them.
  std::vector<int> unmatched;
  // First position given a crop-group number above CropGroupCount (0: none), and that
  // number; the number is not recorded.
  int tooHighPosition = 0;
  int tooHighGroup = 0;
};

// Sizes CropGroupMembers (0..CropGroupCount) and CommodityCropGroups
// (0..ResidueCommodityCount) afresh and fills them from the open residue file:
// CropGroupMembers[g] = {0, members, first member position};
// CommodityCropGroups[i] = the dietary::CropGroupRow of the commodity at position i.
CropGroupAssignment AssignCropGroups(ChronicState& s);

}  // namespace longrun40
