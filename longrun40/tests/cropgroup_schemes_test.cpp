// The chronic program's choice of crop-group scheme and the member tables the commodity
// reports walk.
#include <gtest/gtest.h>

#include <vector>

#include "longrun40/core/cropgroup_schemes.h"

namespace longrun40 {
namespace {

TEST(CropGroupSchemes, ChoiceBySurveyTypeAndVersion) {
  struct Case {
    int surveyType;
    const char* version;
    const dietary::CropGroupScheme* scheme;
  };
  const Case cases[] = {
      {0, "05-10-c", &dietary::OlderSurveyCropGroupScheme()}, {0, "94-98-a", &dietary::OlderSurveyCropGroupScheme()},
      {2, "05-10-b", &dietary::Tables0510CropGroupScheme()},  {1, "05-10", &dietary::Tables0510CropGroupScheme()},
      {2, " 05-10-b", &dietary::OtherTablesCropGroupScheme()}, {2, "99-06 05-10", &dietary::OtherTablesCropGroupScheme()},
      {1, "05-1", &dietary::OtherTablesCropGroupScheme()},    {2, "", &dietary::OtherTablesCropGroupScheme()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(&ChooseCropGroupScheme(c.surveyType, c.version), c.scheme) << c.surveyType << " \"" << c.version << "\"";
}

// A state with the given crop-group codes of the residue file's commodities (position i
// has master index 10 + i).
ChronicState withCodes(int surveyType, const std::string& version, int groups, const std::vector<std::string>& codes) {
  ChronicState s;
  s.ConsumptionDatabase = surveyType;
  s.RacFFVersion = version;
  s.CropGroupCount = groups;
  const int n = static_cast<int>(codes.size());
  s.ComCropGroupCode.assign(11 + n, "");
  s.Residue.dimension(11 + n, 0);
  s.Residue.ResidueCommodityCount = s.Residue.ResidueRecordCount = n;
  for (int i = 1; i <= n; ++i) {
    s.Residue.ResidueCommodityIndex[i] = 10 + i;
    s.ComCropGroupCode[10 + i] = codes[i - 1];
  }
  return s;
}

TEST(CropGroupAssignment, MembersAndFirstPositions) {
  ChronicState s = withCodes(0, "94-98-a", 38, {"1D", "O", "2", "13A", "7", "1CD", "13B", "2"});
  const CropGroupAssignment a = AssignCropGroups(s);
  EXPECT_TRUE(a.unmatched.empty());  // the older survey's scheme leaves such codes out silently
  EXPECT_EQ(a.tooHighPosition, 0);
  ASSERT_EQ(s.CropGroupMembers.size(), 39u);
  ASSERT_EQ(s.CommodityCropGroups.size(), 9u);
  EXPECT_EQ(s.CropGroupMembers[11], (std::array<int, 3>{0, 2, 3}));
  EXPECT_EQ(s.CropGroupMembers[6], (std::array<int, 3>{0, 2, 1}));   // 1D and 1CD, not 13A/13B
  EXPECT_EQ(s.CropGroupMembers[10], (std::array<int, 3>{0, 2, 1}));
  EXPECT_EQ(s.CropGroupMembers[9], (std::array<int, 3>{0, 1, 6}));
  EXPECT_EQ(s.CropGroupMembers[30], (std::array<int, 3>{0, 2, 4}));
  EXPECT_EQ(s.CropGroupMembers[7], (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(s.CommodityCropGroups[6], (std::array<int, 4>{3, 6, 9, 10}));
  EXPECT_EQ(s.CommodityCropGroups[5], (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(s.CropGroupMembers[0], (std::array<int, 3>{0, 0, 0}));

  const auto members = s.CropGroupMembers;
  const auto rows = s.CommodityCropGroups;
  AssignCropGroups(s);  // a second run starts afresh
  EXPECT_EQ(s.CropGroupMembers, members);
  EXPECT_EQ(s.CommodityCropGroups, rows);
}

TEST(CropGroupAssignment, Tables0510ListsCodesOutsideTheScheme) {
  ChronicState s = withCodes(2, "05-10-c", 82, {"13A", "1B", "13A", "", "1AB"});
  const CropGroupAssignment a = AssignCropGroups(s);
  EXPECT_EQ(a.unmatched, (std::vector<int>{2, 4}));
  EXPECT_EQ(s.CropGroupMembers[34], (std::array<int, 3>{0, 2, 1}));
  EXPECT_EQ(s.CropGroupMembers[35], (std::array<int, 3>{0, 2, 1}));
  EXPECT_EQ(s.CommodityCropGroups[2][0], 0);
  EXPECT_EQ(s.CommodityCropGroups[5], (std::array<int, 4>{3, 2, 3, 4}));
  for (int g : {2, 3, 4}) EXPECT_EQ(s.CropGroupMembers[g][1], 1);
}

// A crop-group file with fewer groups than the scheme's numbers: the first number beyond
// it is reported and nothing is written past the table.
TEST(CropGroupAssignment, NumberBeyondTheCropGroupFile) {
  ChronicState s = withCodes(2, "05-10-c", 30, {"2", "86A", "13B"});
  const CropGroupAssignment a = AssignCropGroups(s);
  EXPECT_EQ(a.tooHighPosition, 2);
  EXPECT_EQ(a.tooHighGroup, 80);
  EXPECT_EQ(s.CropGroupMembers.size(), 31u);
  EXPECT_EQ(s.CommodityCropGroups[1], (std::array<int, 4>{1, 6, 0, 0}));
  EXPECT_EQ(s.CommodityCropGroups[2][0], 0);
}

// Codes longer than a string's inline buffer: the assignment looks at the commodity's
// own code, not at a copy that is released before it is read.
TEST(CropGroupAssignment, LongCodesKeepTheirGroups) {
  const std::string pad(40, ' ');
  ChronicState s = withCodes(2, "03-08-d", 72, {"13A" + pad, "2" + pad, "86B" + pad});
  AssignCropGroups(s);
  EXPECT_EQ(s.CommodityCropGroups[1], (std::array<int, 4>{2, 37, 38, 0}));
  EXPECT_EQ(s.CommodityCropGroups[2], (std::array<int, 4>{0, 0, 0, 0}));  // "2" is matched whole
  EXPECT_EQ(s.CommodityCropGroups[3], (std::array<int, 4>{2, 70, 72, 0}));
}

}  // namespace
}  // namespace longrun40
