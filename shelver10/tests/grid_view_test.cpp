// The library grid as data: rows of the full and the close-up view and a record's cells.
#include <gtest/gtest.h>

#include "shelver10/core/grid_view.h"

namespace {

using namespace shelver10;

// Checks the grid's layout as plain numbers and strings, with no window. The layout function
// returns the record number for each grid row and also fills RecordGridRow, the way back from
// record to row, so each new layout replaces the mapping of the one before. The cell and scroll
// functions are checked separately by their return values.
TEST(LibraryGridView, TheCloseUpViewLeavesOutTheEmptyNumbersUpToTheHighestRecord) {
  ShelverState s;
  InitLibraryTables(s);
  for (int i : {1, 5, 10}) s.lib.Records[i].RecordType = 0;
  s.lib.HighestRecord = 10;

  const auto full = layoutLibraryGrid(s, kFullView);
  // 1000 records plus entry 0, which stands for no record.
  ASSERT_EQ(full.size(), 1001u);
  EXPECT_EQ(full[5], 5);
  EXPECT_EQ(s.RecordGridRow[5], 5);
  EXPECT_EQ(s.RecordGridRow[1000], 1000);

  const auto closeUp = layoutLibraryGrid(s, kCloseUpView);
  // Seven empty numbers go, 2 to 4 and 6 to 9: 1001 - 7 = 994.
  ASSERT_EQ(closeUp.size(), 994u);
  // Record 11 is empty but stays, being above the highest record.
  EXPECT_EQ((std::vector<int>(closeUp.begin() + 1, closeUp.begin() + 5)), (std::vector<int>{1, 5, 10, 11}));
  EXPECT_EQ(closeUp.back(), 1000);
  EXPECT_EQ(s.RecordGridRow[1], 1);
  EXPECT_EQ(s.RecordGridRow[5], 2);
  EXPECT_EQ(s.RecordGridRow[10], 3);
  // Row 0 means the record is not in this view.
  EXPECT_EQ(s.RecordGridRow[7], 0);
  EXPECT_EQ(s.RecordGridRow[11], 4);
}

TEST(LibraryGridView, ARecordsCellsShowNumbersInThePlainFormAndFileNamesForTypes6And13) {
  ShelverState s;
  InitLibraryTables(s);
  auto put = [&](int i, int type, float p1, float p2, float p3, const char* file) {
    auto& r = s.lib.Records[i];
    r.RecordType = type;
    // Parameters count from 1; element 0 is filler.
    r.RecordParam = {0, p1, p2, p3};
    r.RecordFileName = file;
    r.RecordDescription = "d" + std::to_string(i);
    r.RecordGroup = "G";
    r.RecordSource = "S";
  };
  put(1, 0, 0, 0, 0, "");
  put(2, 4, .5f, 2, 0, "");
  put(3, 6, 0, 0, 0, "a.cdf");
  put(4, 13, 0, 7, 0, "lib.scn");
  put(5, 8, 1, 2, 3, "");
  s.lib.Records[6].RecordExtract = 1;  // an empty number marked for extraction
  using Row = std::array<std::string, kLibraryGridCols>;
  EXPECT_EQ(libraryRowCells(s, 1), (Row{"1", "d1", "0", "0", "", "", "G", "S", ""}));
  EXPECT_EQ(libraryRowCells(s, 2), (Row{"2", "d2", "4", "0.5", "2", "", "G", "S", ""}));
  EXPECT_EQ(libraryRowCells(s, 3), (Row{"3", "d3", "6", "a.cdf", "", "", "G", "S", ""}));
  // The file name takes the first parameter's cell, and the second parameter, 7, keeps its own.
  EXPECT_EQ(libraryRowCells(s, 4), (Row{"4", "d4", "13", "lib.scn", "7", "", "G", "S", ""}));
  EXPECT_EQ(libraryRowCells(s, 5), (Row{"5", "d5", "8", "1", "2", "3", "G", "S", ""}));
  EXPECT_EQ(libraryRowCells(s, 6), (Row{"6", "", "", "", "", "", "", "", "X"}));
}

TEST(LibraryGridView, ABroughtUpRowIsTheTenthVisible) {
  // 25 - 9 = 16 puts row 25 tenth.
  EXPECT_EQ(topRowShowing(25), 16);
  EXPECT_EQ(topRowShowing(11), 2);
  EXPECT_EQ(topRowShowing(10), 1);
  // 7 - 9 would be negative, so the result is held at 1.
  EXPECT_EQ(topRowShowing(7), 1);
}

}  // namespace
