// Crop-group membership of commodity codes (getcg) in the 82-group scheme.
#include <gtest/gtest.h>

#include "drevveze40/core/cropgroups.h"

namespace {

using drev::CropGroupRow;

CropGroupRow rowOf(std::string code, std::vector<int>* flags = nullptr) {
  std::vector<int> present(83, 0);
  std::vector<CropGroupRow> rows(3, CropGroupRow{});
  drev::getcg(drev::currentCropGroupScheme(), code, flags ? *flags : present, 1, rows);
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

TEST(GetCg, TrimsTheCallersTextAndCollectsFlags) {
  std::string code = "  24E ";
  std::vector<int> present(83, 0);
  std::vector<CropGroupRow> rows(3, CropGroupRow{9, 9, 9, 9});
  drev::getcg(drev::currentCropGroupScheme(), code, present, 0, rows);
  EXPECT_EQ(code, "24E");
  EXPECT_EQ(rows[1], (CropGroupRow{9, 9, 9, 9}));  // commodity 0: nothing recorded
  std::string other = "1B";
  drev::getcg(drev::currentCropGroupScheme(), other, present, 0, rows);
  for (int g = 0; g <= 82; ++g) EXPECT_EQ(present[g], (g == 61 || g == 66 || g == 2 || g == 4) ? 1 : 0) << g;
}

TEST(GetCg, UnmatchedCodeKeepsTheRow) {
  std::vector<int> present(83, 0);
  std::vector<CropGroupRow> rows(3, CropGroupRow{2, 61, 66, 7});
  std::string code = "1";
  drev::getcg(drev::currentCropGroupScheme(), code, present, 1, rows);
  EXPECT_EQ(rows[1], (CropGroupRow{2, 61, 66, 7}));
  // Columns past the new count keep what they held.
  code = "5";
  drev::getcg(drev::currentCropGroupScheme(), code, present, 1, rows);
  EXPECT_EQ(rows[1], (CropGroupRow{1, 13, 66, 7}));
}

TEST(GetCg, SchemeLabelsNumberTheGroups) {
  const auto& s = drev::currentCropGroupScheme();
  ASSERT_EQ(s.codeLabels.size(), 82u);
  EXPECT_EQ(s.codeLabels[0], "95");
  EXPECT_EQ(s.codeLabels[65], "24E");
  EXPECT_EQ(s.codeLabels[81], "86B");
}

}  // namespace
