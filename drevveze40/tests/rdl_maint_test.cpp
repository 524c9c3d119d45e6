// Closing up the distribution list and renumbering the pointers of the residue file.
#include <gtest/gtest.h>

#include "drevveze40/core/rdl_check.h"
#include "drevveze40/core/rdl_maint.h"
#include "drevveze40/tests/rdl_testing.h"

using namespace drevveze40;

namespace {

// Rows 1, 2, 5 and 9 in use.
ResidueFileModel gappedList() {
  ResidueFileModel m = rdltest::smallModel();
  m.RdlType[1] = common::kRdlConstant;
  m.RdlParam[1] = {0, 0.5f, 0, 0};
  m.RdlType[2] = 1;
  m.RdlParam[2] = {0, 1, 2, 0};
  m.RdlType[5] = common::kRdlRdfValues;
  m.RdlRdfFile[5] = "PEAR.RDF";
  m.RdlParam[5] = {0, 3, 4, 0};  // a file row's old parameters are not shown
  m.RdlComment[5] = "pears";
  m.RdlType[9] = 4;
  m.RdlParam[9] = {0, 1.5f, 0.25f, 0};
  m.RdlCount = 4;
  return m;
}

}  // namespace

TEST(RdlCloseUp, MovesRowsUpAndRenumbersGridAndModelPointers) {
  ResidueFileModel m = gappedList();
  CloseUpPlan plan = planCloseUp(m);
  EXPECT_TRUE(plan.gap);
  EXPECT_EQ(plan.used, 4);
  EXPECT_EQ(plan.lastUsed, 9);

  MemoryGrid list(501, 6);
  fillRdlGrid(list, m);
  writeClosedUpList(list, m, plan);
  const std::vector<std::vector<std::string>> want = {
      {"0", "0.5", "", "", ""},
      {"1", "1", "2", "", ""},
      {"6", "PEAR.RDF", "", "", "pears"},
      {"4", "1.5", "0.25", "0", ""},
  };
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(list.cell(r, c), want[r - 1][c - 1]) << r << "," << c;
  for (int r = 5; r <= 9; ++r)
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(list.cell(r, c), "") << r << "," << c;
  EXPECT_EQ(list.cell(9, 0), " 9");

  // The residue assignment grid shows two pointer pairs (columns 8 and 10).
  MemoryGrid res(4, 12);
  const std::vector<std::vector<std::string>> cells = {{"5", "9"}, {"1", "2"}, {"7", ""}, {"-1", "0"}};
  for (int r = 0; r < 4 - 1; ++r) {
    res.setCell(r + 1, 8, cells[r][0]);
    res.setCell(r + 1, 10, cells[r][1]);
    res.setCell(r + 1, 9, "0.5");
  }
  renumberGridPointers(res, 2, plan);
  EXPECT_EQ(res.cell(1, 8), "3");
  EXPECT_EQ(res.cell(1, 10), "4");
  EXPECT_EQ(res.cell(2, 8), "1");
  EXPECT_EQ(res.cell(2, 10), "2");
  EXPECT_EQ(res.cell(3, 8), "-1");
  EXPECT_EQ(res.cell(3, 10), "");  // an empty cell reads 0 and is left alone
  EXPECT_EQ(res.cell(1, 9), "0.5");

  // Every record of the model, shown by the grid or not.
  m.ComRdlPointer[1] = {0, 5, 9, 7, 0, -1};
  m.FFRdlPointer[4] = {0, 2, 9, 0, 600, 0};
  renumberModelPointers(m, plan);
  EXPECT_EQ(m.ComRdlPointer[1], (PointerSlots{0, 3, 4, -1, 0, -1}));
  EXPECT_EQ(m.FFRdlPointer[4], (PointerSlots{0, 2, 4, 0, 600, 0}));
  EXPECT_EQ(m.RdlType[5], common::kRdlRdfValues);  // the list itself changes only at the next check
}

TEST(RdlCloseUp, NoGapNothingToDo) {
  ResidueFileModel m;
  EXPECT_FALSE(planCloseUp(m).gap);
  for (int i = 1; i <= 4; ++i) m.RdlType[i] = 1;
  CloseUpPlan plan = planCloseUp(m);
  EXPECT_FALSE(plan.gap);
  for (int v = 0; v <= 4; ++v) EXPECT_EQ(renumberedPointer(v, plan), v);
  EXPECT_EQ(renumberedPointer(7, plan), -1);
}

TEST(RdlRenumber, ReplacesOneValueInTheCoveredRecords) {
  ResidueFileModel m = rdltest::smallModel();
  m.ComResidue = {0, 1.0f, 2.0f, 0};  // commodity 3 has no residue
  m.ComNFF = {0, 0, 2, 2};
  m.ComRdlPointer[1] = {0, -1, 0, -1, 0, 0};
  m.ComRdlRatio[1] = {0, 0.5f, 0, 0.5f, 0, 0};
  m.ComRdlPointer[2] = {0, 3, -1, 0, 0, 0};
  m.FFRdlPointer[1] = {0, -1, 0, 0, 0, 0};
  m.FFRdlPointer[3] = {0, -1, 0, 0, 0, 0};  // food form of commodity 3
  m.ComRdlPointer[3] = {0, -1, 0, 0, 0, 0};

  EXPECT_TRUE(renumberRangeOk(-1, 12));
  EXPECT_FALSE(renumberRangeOk(600, 1));
  EXPECT_FALSE(renumberRangeOk(1, -1));

  renumberPointers(m, -1, 12, 3);
  EXPECT_EQ(m.ComRdlPointer[1], (PointerSlots{0, 12, 0, 12, 0, 0}));
  EXPECT_EQ(m.ComRdlRatio[1], (RatioSlots{0, 0.5f, 0, 0.5f, 0, 0}));
  EXPECT_EQ(m.ComRdlPointer[2], (PointerSlots{0, 3, 12, 0, 0, 0}));
  EXPECT_EQ(m.FFRdlPointer[1], (PointerSlots{0, 12, 0, 0, 0, 0}));
  EXPECT_EQ(m.FFRdlPointer[3][1], -1);
  EXPECT_EQ(m.ComRdlPointer[3][1], -1);

  renumberPointers(m, 0, 7, 2);  // empty slots within the shown columns only
  EXPECT_EQ(m.ComRdlPointer[1], (PointerSlots{0, 12, 7, 12, 0, 0}));
  renumberPointers(m, 12, 2.5, 5);  // halves to even
  EXPECT_EQ(m.ComRdlPointer[1][1], 2);
  renumberPointers(m, 3, 3.5, 5);
  EXPECT_EQ(m.ComRdlPointer[2][1], 4);
  const auto before = m.ComRdlPointer;
  renumberPointers(m, 2.5, 9, 5);  // matches no pointer
  EXPECT_EQ(m.ComRdlPointer, before);
}
