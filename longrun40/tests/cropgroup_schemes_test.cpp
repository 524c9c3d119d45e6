// Crop groups of commodity codes under the three schemes, the choice of scheme and the
// member tables the commodity reports walk.
#include <gtest/gtest.h>

#include <vector>

#include "longrun40/core/cropgroup_schemes.h"

namespace longrun {
namespace {

struct CodeCase {
  const char* code;
  std::vector<int> groups;  // empty: no crop group
};

std::vector<int> groupsOf(const CropGroupScheme& scheme, const char* code) {
  const CropGroupRow row = CropGroupsOfCode(scheme, code);
  return std::vector<int>(row.begin() + 1, row.begin() + 1 + row[0]);
}

void expectCodes(const CropGroupScheme& scheme, const std::vector<CodeCase>& cases) {
  for (const CodeCase& c : cases) EXPECT_EQ(groupsOf(scheme, c.code), c.groups) << "code \"" << c.code << "\"";
}

TEST(CropGroupSchemes, OlderSurvey) {
  expectCodes(OlderSurveyCropGroupScheme(),
              {{"O", {1}},           {"D", {5}},       {"1D", {6, 10}}, {"13A", {30, 31}}, {"19B", {35, 37}},
               {"14", {33}},         {"4B", {13, 15}}, {"1CD", {6, 9, 10}}, {"6", {19}}, {"20", {38}},
               {"9A", {24, 25}},     {"5AB", {16, 17, 18}}, {"10", {27}}, {"2", {11}},
               {"o", {}},            {"", {}},         {"7", {}}});
}

TEST(CropGroupSchemes, Tables0510) {
  expectCodes(Tables0510CropGroupScheme(),
              {{"O", {1}},        {"95", {1}},          {"2", {6}},       {"1A", {2, 3}},   {"1AB", {2, 3, 4}},
               {"1C", {2, 5}},    {"1CD", {2, 5}},      {"3B", {7, 9}},   {"4A", {10, 11}}, {"5", {13}},
               {"6", {14}},       {"6AB", {14, 15, 16}}, {"6C", {14, 17}}, {"8", {18}},     {"8BC", {18, 20, 21}},
               {"9B", {22, 24}},  {"10", {25}},         {"10C", {25, 28}}, {"11", {29}},   {"12A", {30, 31}},
               {"13H", {34, 42}}, {"13h", {34}},        {"19B", {46, 48}}, {"20C", {49, 52}}, {"21", {53}},
               {"22B", {54, 56}}, {"23C", {57, 60}},    {"24E", {61, 66}}, {"36", {72}},   {"38", {73}},
               {"80", {79}},      {"86", {80}},         {"86A", {80, 81}}, {"86B", {80, 82}}, {"122", {30}},
               {"o", {}},  {"1", {}},  {"1B", {}},  {"1D", {}},  {"3", {}},  {"3AB", {}}, {"4", {}},
               {"5A", {}}, {"6BC", {}}, {"7", {}},  {"8AB", {}}, {"9", {}},   {"11A", {}}, {"14A", {}},
               {"16", {}}, {"17", {}},  {"37", {}}, {"85", {}},  {"95A", {}}, {"M", {}},   {"", {}}});
}

TEST(CropGroupSchemes, OtherTables) {
  expectCodes(OtherTablesCropGroupScheme(),
              {{"O", {1}},        {"o", {}},          {"1A", {2, 3}},    {"1AB", {2, 3, 4}}, {"1C", {2, 5}},
               {"1CD", {2, 5, 6}}, {"1B", {}},        {"1D", {}},        {"1BC", {}},        {"3AB", {}},
               {"6", {17}},       {"6AB", {17, 18, 19}}, {"6BC", {}},    {"8BC", {21, 23, 24}}, {"8AB", {}},
               {"8", {}},         {"10", {28}},       {"10B", {28, 30}}, {"11A", {}},        {"13H", {37, 45}},
               {"13h", {37}},     {"19B", {49, 51}},  {"20C", {52, 55}}, {"86", {70}},       {"86A", {70, 71}},
               {"5B", {14, 16}},  {"80", {69}},       {"122", {33}},     {"95", {}},
               {"7", {}},  {"16", {}}, {"17", {}}, {"37", {}}, {"85", {}}, {"M", {}}, {"", {}}});
}

// Every crop-group number of a scheme is given by exactly one test or letter, from 1 to
// the scheme's highest number.
TEST(CropGroupSchemes, NumbersCoverEachGroupOnce) {
  for (const CropGroupScheme* scheme :
       {&OlderSurveyCropGroupScheme(), &Tables0510CropGroupScheme(), &OtherTablesCropGroupScheme()}) {
    SCOPED_TRACE(std::string(scheme->name));
    std::vector<int> seen(scheme->highestGroup + 1, 0);
    for (const CropGroupTest& t : scheme->tests) {
      ASSERT_LE(t.group + static_cast<int>(t.letters.size()), scheme->highestGroup);
      for (int g = t.group; g <= t.group + static_cast<int>(t.letters.size()); ++g) ++seen[g];
    }
    for (int g = 1; g <= scheme->highestGroup; ++g) EXPECT_EQ(seen[g], 1) << g;
  }
}

TEST(CropGroupSchemes, ChoiceBySurveyTypeAndVersion) {
  struct Case {
    int surveyType;
    const char* version;
    const CropGroupScheme* scheme;
  };
  const Case cases[] = {
      {0, "05-10-c", &OlderSurveyCropGroupScheme()}, {0, "94-98-a", &OlderSurveyCropGroupScheme()},
      {2, "05-10-b", &Tables0510CropGroupScheme()},  {1, "05-10", &Tables0510CropGroupScheme()},
      {2, " 05-10-b", &OtherTablesCropGroupScheme()}, {2, "99-06 05-10", &OtherTablesCropGroupScheme()},
      {1, "05-1", &OtherTablesCropGroupScheme()},    {2, "", &OtherTablesCropGroupScheme()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(&ChooseCropGroupScheme(c.surveyType, c.version), c.scheme) << c.surveyType << " \"" << c.version << "\"";
}

// A state with the given crop-group codes of the residue file's commodities (position i
// has master index 10 + i).
ChronicState withCodes(int surveyType, const std::string& version, int groups, const std::vector<std::string>& codes) {
  ChronicState s;
  s.SurveyType = surveyType;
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
}  // namespace longrun
