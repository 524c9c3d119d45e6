#pragma once
// Crop groups of commodity codes: a commodity's crop-group code (the three-character
// field of its master record, such as "1A", "24E" or "86B") names a main crop group and
// the subgroups it belongs to.  Each set of reference tables has its own scheme; a
// scheme is data (a list of tests tried in order) over the one engine below.
//
// A test is of kind Equals (the whole code is one of its blank-separated codes) or
// Contains (its text occurs anywhere in the code); comparisons are case-sensitive.  The
// first test that matches decides: it gives its main group (0: the code belongs to no
// group) and, for each of its subgroup letters found anywhere in the code (tested in
// the order listed), the subgroup main + 1 + k of letter k.
//
// API:
//   const CropGroupScheme& s = dietary::Tables0510CropGroupScheme();   // or another
//   CropGroupMatch m = dietary::MatchCropGroups(s, code);   // every group, main first
//   CropGroupRow row = dietary::CropGroupsOfCode(s, code);  // {count, up to 3 groups}
//   dietary::getcg(s, code, present, commodity, rows);      // the editors' form
// New schemes are added as tables of CropGroupTest.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dietary {

struct CropGroupTest {
  enum Kind { Equals, Contains };
  Kind kind;
  std::string_view codes;    // Equals: blank-separated codes; Contains: one text
  int group;                 // main group; 0: a matching code belongs to no group
  std::string_view letters;  // subgroup letters, in test order
};

struct CropGroupScheme {
  std::string_view name;
  int groupCount;                              // groups the definition file lists
  std::span<const CropGroupTest> tests;
  bool warnsUnmatched = false;                 // a code outside the scheme deserves a warning
  std::span<const std::string_view> codeLabels;  // label of group g at g - 1 (may be empty)
};

// The editor's scheme of the current reference tables (82 groups, with labels).
const CropGroupScheme& EditorCropGroupScheme();
// The chronic program's schemes: the older survey (38 groups), the 05-10 reference
// tables (82) and the other tables of the two-day survey (72).
const CropGroupScheme& OlderSurveyCropGroupScheme();
const CropGroupScheme& Tables0510CropGroupScheme();
const CropGroupScheme& OtherTablesCropGroupScheme();
// The older editor's schemes: the RGA scheme of the 1994-98 survey (38 groups) and the
// older NH tables of the one- and two-day surveys (72 groups), both with their box labels.
// Close to the chronic program's 38- and 72-group schemes, but not the same.
const CropGroupScheme& RgaCropGroupScheme();
const CropGroupScheme& OlderNhCropGroupScheme();

// Every group a code names: the main group first, then its subgroups in letter order.
struct CropGroupMatch {
  bool matched = false;     // a test matched (its group may still be 0)
  int count = 0;
  std::array<int, 27> groups{};  // groups[0 .. count - 1]
};
CropGroupMatch MatchCropGroups(const CropGroupScheme& scheme, std::string_view code);

// One commodity's row: [0] the number of groups (0 to 3), then the groups, the main
// group first and the first subgroups in letter order (three places only).
using CropGroupRow = std::array<int, 4>;
CropGroupRow CropGroupsOfCode(const CropGroupScheme& scheme, std::string_view code);

// The editors' getcg: trims code in place, sets present[g] = 1 for every group the code
// names (also subgroups beyond the row's three places; present is never cleared) and,
// when commodity != 0, records the row in rows[commodity] (columns past its count keep
// what they held).  A code that names no group changes nothing.
void getcg(const CropGroupScheme& scheme, std::string& code, std::vector<int>& present, int commodity,
           std::vector<CropGroupRow>& rows);

}  // namespace dietary
