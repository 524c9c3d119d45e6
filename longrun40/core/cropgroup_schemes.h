#pragma once
// Crop groups of the residue file's commodities for the commodity contribution reports.
//
// A commodity's crop-group code (the master record's three-character field) is turned
// into crop-group numbers, the places of the groups in the crop-group definition file,
// by one of three fixed schemes: one for the older survey (database type 0), one for the
// 05-10 reference tables and one for the other reference tables of the two-day survey
// line.  A scheme is a list of main tests made in order; the first that matches gives
// the main group, and each of that test's subgroup letters found in the code adds a
// subgroup.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "longrun40/core/chronic_state.h"

namespace longrun {

// One main test.  codes: blank-separated; Equals matches a code equal to one of them,
// Contains a code in which the (single) text occurs.  Letter k of letters (tested in
// this order, case-sensitive, anywhere in the code) gives crop group group + 1 + k.
struct CropGroupTest {
  enum Kind { Equals, Contains };
  Kind kind;
  std::string_view codes;
  int group;
  std::string_view letters;
};

struct CropGroupScheme {
  std::string_view name;
  int highestGroup;                      // the definition file must list this many groups
  std::span<const CropGroupTest> tests;
  bool warnsUnmatched;                   // a code outside this scheme is worth a warning
};

// The older survey's scheme (38 groups), the 05-10 tables' (82) and the others' (72).
const CropGroupScheme& OlderSurveyCropGroupScheme();
const CropGroupScheme& Tables0510CropGroupScheme();
const CropGroupScheme& OtherTablesCropGroupScheme();

// Survey type 0 takes the older survey's scheme whatever the version; another type the
// 05-10 scheme when the reference-table version begins with "05-10" (case-sensitive),
// else the other tables' scheme.
const CropGroupScheme& ChooseCropGroupScheme(int surveyType, std::string_view racFFVersion);

// The crop groups of one code: [0] their count (0 when no main test matches), [1..3] the
// numbers, main group first, then the subgroups in letter-test order.
using CropGroupRow = std::array<int, 4>;
CropGroupRow CropGroupsOfCode(const CropGroupScheme& scheme, std::string_view code);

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
// CommodityCropGroups[i] = the CropGroupRow of the commodity at position i.
CropGroupAssignment AssignCropGroups(ChronicState& s);

}  // namespace longrun
