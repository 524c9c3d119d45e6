#pragma once
// Crop-group membership of commodities: a crop-group code text such as "1A", "24E" or
// "86B" names a crop group and the subgroups it belongs to.  A scheme is a table of
// rules tried in order; the first rule that matches decides.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace drev {

struct CropGroupRule {
  enum class Test { Equals, Contains };
  Test test = Test::Equals;
  std::vector<std::string> texts;      // Equals: any of them; Contains: the one text
  int group = 0;                       // 0: a matching code yields nothing
  std::string letters;                 // subgroup letters, in the order they are tested
  std::vector<int> letterGroups;       // group of each letter
};

struct CropGroupScheme {
  int groupCount = 0;
  std::vector<std::string> codeLabels;  // label of group g at g - 1
  std::vector<CropGroupRule> rules;
};

// The 82-group scheme of the current build.
const CropGroupScheme& currentCropGroupScheme();

// One commodity's row: [0] the number of groups (0 to 3), then the groups, the parent
// first and its subgroups in letter order.
using CropGroupRow = std::array<int, 4>;

// getcg: trims code in place, sets present[g] = 1 for every group the code names
// (present is indexed by group number and never cleared) and, when commodity != 0,
// records the groups in rows[commodity].  A code that matches no rule changes nothing.
// Only three places exist in a row: further subgroup letters set their present flag
// but are not recorded.
void getcg(const CropGroupScheme& scheme, std::string& code, std::vector<int>& present,
           int commodity, std::vector<CropGroupRow>& rows);

}  // namespace drev
