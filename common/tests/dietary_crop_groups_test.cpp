// Crop groups of commodity codes: the schemes of the reference tables over the one
// engine, and the editors' getcg with its present flags and rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/core/dietary/crop_groups.h"
#include "platform/core/text.h"

namespace dietary {
namespace {

// One row of a scheme's expectation table. The groups are listed parent first and then subgroups,
// because the comparison is on order as well as content.
struct CodeCase {
  const char* code;
  std::vector<int> groups;  // empty: no crop group
};

// Turns the engine's fixed-width row into a list. Slot 0 of the row is the count and the groups
// follow from slot 1, so a row starting 2, 6, 10 becomes {6, 10}, and a count of 0 gives an empty
// list. Slots past the count are left out of the comparison.
std::vector<int> groupsOf(const CropGroupScheme& scheme, const char* code) {
  const CropGroupRow row = CropGroupsOfCode(scheme, code);
  return std::vector<int>(row.begin() + 1, row.begin() + 1 + row[0]);
}

// The code is printed in quotes on failure so that the empty code can still be recognised in the
// message.
void expectCodes(const CropGroupScheme& scheme, const std::vector<CodeCase>& cases) {
  for (const CodeCase& c : cases) EXPECT_EQ(groupsOf(scheme, c.code), c.groups) << "code \"" << c.code << "\"";
}

// A subgroup's number is its parent's number plus the place of its letter: "1D" gives parent 6
// and, for the fourth letter, 6 + 4 = 10. Case matters, so "O" is group 1 while "o" matches
// nothing.
TEST(CropGroupSchemes, OlderSurvey) {
  expectCodes(OlderSurveyCropGroupScheme(),
              {{"O", {1}},           {"D", {5}},       {"1D", {6, 10}}, {"13A", {30, 31}}, {"19B", {35, 37}},
               {"14", {33}},         {"4B", {13, 15}}, {"1CD", {6, 9, 10}}, {"6", {19}}, {"20", {38}},
               {"9A", {24, 25}},     {"5AB", {16, 17, 18}}, {"10", {27}}, {"2", {11}},
               {"o", {}},            {"", {}},         {"7", {}}});
}

// Near-identical codes pin down where this scheme accepts a code. "1C" and "1CD" both give {2, 5},
// the D adding nothing, while "1D" alone gives no group at all. "13h" still reaches parent 34, but
// its lower-case letter adds no subgroup, unlike "13H" with 42.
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

// Differs from the 0510 scheme in ways that are easy to lose when editing either one: here "1CD"
// also yields 6 for the D, "95" has no group, and bare "8" finds nothing.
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
       {&EditorCropGroupScheme(), &OlderSurveyCropGroupScheme(), &Tables0510CropGroupScheme(),
        &OtherTablesCropGroupScheme(), &RgaCropGroupScheme(), &OlderNhCropGroupScheme()}) {
    SCOPED_TRACE(std::string(scheme->name));
    // One slot more than the group count, so a group number can be used directly as the index;
    // slot 0 stays unused.
    std::vector<int> seen(scheme->groupCount + 1, 0);
    for (const CropGroupTest& t : scheme->tests) {
      // Must be a fatal assertion: the next loop indexes the counters up to this number and would
      // run past the end of the vector if it were too high.
      ASSERT_LE(t.group + static_cast<int>(t.letters.size()), scheme->groupCount);
      // A test owns its parent number and one following number per letter, so a test with group 2
      // and four letters marks 2 to 6.
      for (int g = t.group; g <= t.group + static_cast<int>(t.letters.size()); ++g) ++seen[g];
    }
    // A count of 0 is a gap in the numbering and 2 or more is an overlap between tests.
    for (int g = 1; g <= scheme->groupCount; ++g) EXPECT_EQ(seen[g], 1) << g;
  }
}

// The older editor's two tables through getcg: the row recorded, the flags set (flags
// sized by the scheme's group count) and the caller's text trimmed.
TEST(GetCg, OlderEditorTables) {
  struct Case {
    const CropGroupScheme* scheme;
    const char* code;
    std::vector<int> groups;  // empty: nothing found
  };
  const CropGroupScheme* nh = &OlderNhCropGroupScheme();
  const CropGroupScheme* rga = &RgaCropGroupScheme();
  // The two schemes disagree on some of the same codes: "18" is group 48 in one and nothing in the
  // other, and "1a" gives parent 6 under rga but no group under nh.
  const Case cases[] = {
      {nh, " 1A ", {2, 3}},      {nh, "1AB", {2, 3, 4}},   {nh, "1CD", {2, 5, 6}},  {nh, "1B", {2, 4}},
      {nh, "1D", {2, 6}},        {nh, "6", {17}},          {nh, "6AB", {17, 18, 19}}, {nh, "13F", {37, 43}},
      {nh, "86B", {70, 72}},     {nh, "O", {1}},           {nh, "5B", {14, 16}},    {nh, "8BC", {21, 23, 24}},
      {nh, "18", {48}},          {nh, "80", {69}},         {nh, "110", {28}},
      {nh, "1", {}},             {nh, "5", {}},            {nh, "8", {}},           {nh, "22", {}},
      {nh, "1a", {}},            {nh, "", {}},             {nh, "95", {}},
      {rga, "1CD", {6, 9, 10}},  {rga, "1D", {6, 10}},     {rga, "D", {5}},         {rga, "13A", {30, 31}},
      {rga, "11", {28}},         {rga, "20", {38}},        {rga, "19B", {35, 37}},  {rga, "6C", {19, 22}},
      {rga, "1a", {6}},          {rga, "18", {}},          {rga, "18A", {}},        {rga, "118", {}},
      {rga, "", {}},             {rga, "7", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scheme->name) + " '" + c.code + "'");
    std::string code = c.code;
    std::vector<int> flags(c.scheme->groupCount + 1, 0);
    // The rows are filled with 7s so that a row getcg did not write can be told from one it did.
    std::vector<CropGroupRow> rows(3, CropGroupRow{7, 7, 7, 7});
    getcg(*c.scheme, code, flags, 2, rows);
    if (c.groups.empty()) {
      EXPECT_EQ(rows[2], (CropGroupRow{7, 7, 7, 7}));  // an unmatched code leaves the row
    } else {
      EXPECT_EQ(rows[2][0], static_cast<int>(c.groups.size()));
      for (std::size_t k = 0; k < c.groups.size(); ++k) EXPECT_EQ(rows[2][k + 1], c.groups[k]);
    }
    // Flags are gathered in ascending order, which matches the expected lists because those are
    // written in ascending order too.
    std::vector<int> found;
    for (int g = 0; g <= c.scheme->groupCount; ++g)
      if (flags[g]) found.push_back(g);
    EXPECT_EQ(found, c.groups);
    // getcg trims the string it is given in place, and does so whether or not the code matches.
    EXPECT_EQ(code, plat::trim(c.code));
    // Commodity index 0: the same flags, no row touched.
    std::string again = c.code;
    // A fresh copy of the text and fresh flags are needed, since the first call has already
    // trimmed the one and set the other.
    std::vector<int> flags0(c.scheme->groupCount + 1, 0);
    getcg(*c.scheme, again, flags0, 0, rows);
    EXPECT_EQ(flags0, flags);
    EXPECT_EQ(rows[0], (CropGroupRow{7, 7, 7, 7}));
  }
}

// Labels are stored from 0 while groups count from 1, so the label at index 5 belongs to group 6.
// The sizes are asserted first because the fixed indexes below depend on them.
TEST(GetCg, OlderEditorLabelsInBoxOrder) {
  const auto& rga = RgaCropGroupScheme();
  ASSERT_EQ(rga.codeLabels.size(), 38u);
  EXPECT_EQ(rga.codeLabels[5], "1");
  EXPECT_EQ(rga.codeLabels[34], "19");
  EXPECT_EQ(rga.codeLabels[37], "20");
  const auto& nh = OlderNhCropGroupScheme();
  ASSERT_EQ(nh.codeLabels.size(), 72u);
  EXPECT_EQ(nh.codeLabels[44], "13H");
  EXPECT_EQ(nh.codeLabels[47], "18");
  EXPECT_EQ(nh.codeLabels[71], "86B");
  // Each label names its own group in the scheme (bare parents aside, which no code reaches).
  for (const CropGroupScheme* s : {&rga, &nh})
    for (std::size_t g = 1; g <= s->codeLabels.size(); ++g) {
      const CropGroupMatch m = MatchCropGroups(*s, s->codeLabels[g - 1]);
      if (m.count == 0) continue;
      // The last group matched is the most specific one: "86B" matches 70 and 72, and it is the
      // 72nd label. Unlike a row, the match keeps its count apart, so its groups start at index 0.
      EXPECT_EQ(m.groups[m.count - 1], static_cast<int>(g)) << s->name << " " << s->codeLabels[g - 1];
    }
}

// Runs getcg for commodity 1 on a zeroed row, so unused columns compare equal to the zeros left
// out of the expected rows. The code is taken by value because getcg alters it. The 83 flags are
// the editor scheme's 82 groups plus the unused index 0.
CropGroupRow rowOf(std::string code, std::vector<int>* flags = nullptr) {
  std::vector<int> present(83, 0);
  std::vector<CropGroupRow> rows(3, CropGroupRow{});
  getcg(EditorCropGroupScheme(), code, flags ? *flags : present, 1, rows);
  return rows[1];
}

TEST(GetCg, CodeTable) {
  struct Case {
    const char* code;
    CropGroupRow row;
  };
  const Case cases[] = {
      // Single groups.
      {"95", {1, 1}}, {"O", {1, 1}}, {"2", {1, 6}}, {"5", {1, 13}}, {"80", {1, 79}}, {"36", {1, 72}},
      // Parents with subgroups, subgroups in letter order.
      {"1A", {2, 2, 3}}, {"1AB", {3, 2, 3, 4}}, {"8BC", {3, 18, 20, 21}}, {"6", {1, 14}},
      {"6AB", {3, 14, 15, 16}}, {"24E", {2, 61, 66}}, {"13H", {2, 34, 42}}, {"13BA", {3, 34, 35, 36}},
      {"86B", {2, 80, 82}}, {"86", {1, 80}}, {"10", {1, 25}}, {"22B", {2, 54, 56}}, {"23C", {2, 57, 60}},
      // Trimmed codes.
      {" 5 ", {1, 13}}, {" 1A ", {2, 2, 3}},
      // No group: bare parents outside the exact sets, other combinations, lower case.
      {"1", {0}}, {"3", {0}}, {"8", {0}}, {"9", {0}}, {"1a", {0}}, {"3AB", {0}}, {"1AC", {0}}, {"", {0}},
      // More than two subgroup letters: three places only.
      {"13ABC", {3, 34, 35, 36}},
  };
  for (const auto& c : cases) EXPECT_EQ(rowOf(c.code), c.row) << "'" << c.code << "'";
}

// Flags add up over calls that share a vector: "24E" sets 61 and 66, then "1B" sets 2 and 4
// without clearing them. A caller wanting the groups of one code must start from zeroed flags.
TEST(GetCg, TrimsTheCallersTextAndCollectsFlags) {
  std::string code = "  24E ";
  std::vector<int> present(83, 0);
  std::vector<CropGroupRow> rows(3, CropGroupRow{9, 9, 9, 9});
  getcg(EditorCropGroupScheme(), code, present, 0, rows);
  EXPECT_EQ(code, "24E");
  EXPECT_EQ(rows[1], (CropGroupRow{9, 9, 9, 9}));  // commodity 0: nothing recorded
  std::string other = "1B";
  getcg(EditorCropGroupScheme(), other, present, 0, rows);
  for (int g = 0; g <= 82; ++g) EXPECT_EQ(present[g], (g == 61 || g == 66 || g == 2 || g == 4) ? 1 : 0) << g;
}

// A row is overwritten just as far as the new match reaches. After "5" the count is 1 and the
// group 13, while 66 and 7 are left over from before, so readers must stop at the count in slot 0.
TEST(GetCg, UnmatchedCodeKeepsTheRow) {
  std::vector<int> present(83, 0);
  std::vector<CropGroupRow> rows(3, CropGroupRow{2, 61, 66, 7});
  std::string code = "1";
  getcg(EditorCropGroupScheme(), code, present, 1, rows);
  EXPECT_EQ(rows[1], (CropGroupRow{2, 61, 66, 7}));
  // Columns past the new count keep what they held.
  code = "5";
  getcg(EditorCropGroupScheme(), code, present, 1, rows);
  EXPECT_EQ(rows[1], (CropGroupRow{1, 13, 66, 7}));
}

// The label's index plus one is the group number, as in the older schemes: "24E" at index 65 is
// group 66, the subgroup the code table expects for it.
TEST(GetCg, SchemeLabelsNumberTheGroups) {
  const auto& s = EditorCropGroupScheme();
  ASSERT_EQ(s.codeLabels.size(), 82u);
  EXPECT_EQ(s.codeLabels[0], "95");
  EXPECT_EQ(s.codeLabels[65], "24E");
  EXPECT_EQ(s.codeLabels[81], "86B");
}

}  // namespace
}  // namespace dietary
