// The residue assignment grid's rules without the window: columns, the fill in every
// view, the entry rules, GridToArray, the block fill and the quick finds.
#include <gtest/gtest.h>

#include "drevveze40/core/grid_find.h"
#include "drevveze40/core/grid_store.h"
#include "drevveze40/core/grid_view.h"
#include "drevveze40/core/residuefile.h"
#include "drevveze40/tests/fixture.h"

namespace {

using drevveze40::MemoryGrid;

// Drives the grid rules through plain data and a MemoryGrid, so that each can be checked without a
// window. The fixture loads the tiny suite into one DrevState, and the tests set residues,
// pointers and view flags there before calling a rule. Fills read that state and also write back
// to it (food-form counts, completed ratios, GridEmpty), while GridToArray carries cells the other
// way and reports the first refusal. GridStoreTest builds on this set-up with a small grid of its
// own. The entry rules and quick finds need no model and run as plain tests.
class GridCoreTest : public ::testing::Test {
 protected:
  // The order matters: the suite's files must be in the folder before the state is loaded from it,
  // and InitResidueData works on the loaded state. The file name comes last; it names no file in
  // the folder and serves the captions.
  void SetUp() override {
    drevtest::writeTinySuite(dir.path());
    drevtest::loadTinyState(s, dir.path(), ui);
    ASSERT_TRUE(drevveze40::InitResidueData(s, ui));
    s.model.ResidueFileName = "/res/t.R10";
  }

  // Markers (column 0) of the rows of a fill.
  static std::vector<std::string> markers(const drevveze40::GridFill& f) {
    // A food-form row has an empty column 0 and becomes "-", so an expected list shows which
    // commodity its food forms follow.
    std::vector<std::string> out;
    for (const auto& row : f.rows) out.push_back(row[0].empty() ? "-" : row[0]);
    return out;
  }

  plat::testing::TempFolder dir;
  drevveze40::DrevState s;
  plat::ScriptedUi ui;
};

// Eight fixed columns (0 to 7) come first and the comment column last. Five pairs add ten columns
// between them, 8 + 10 + 1 = 19, but a single pair shows its pointer without a ratio, 8 + 1 + 1 =
// 10. That is why column 9 is the comment with one pair and "RDL Ratio #1" with more. Zero pairs
// are laid out like one.
TEST_F(GridCoreTest, ColumnsForOneAndFivePairs) {
  const auto one = drevveze40::SetUpGridColumns(1);
  EXPECT_EQ(one.columns.size(), 10u);
  EXPECT_EQ(one.CommentColumn, 9);
  EXPECT_EQ(one.columns[8].heading, "RDL Pntr #1");
  EXPECT_EQ(one.columns[9].heading, "Comment (documentation)");
  EXPECT_EQ(drevveze40::SetUpGridColumns(0).columns.size(), 10u);
  const auto five = drevveze40::SetUpGridColumns(5);
  EXPECT_EQ(five.columns.size(), 19u);
  EXPECT_EQ(five.CommentColumn, 18);
  EXPECT_EQ(five.columns[9].heading, "RDL Ratio #1");
  EXPECT_EQ(five.columns[17].heading, "RDL Ratio #5");
  EXPECT_EQ(five.columns[6].heading, "Adjust Factor  #1");
  EXPECT_EQ(five.columns[5].widthTwips, 850);
  EXPECT_EQ(five.columns[16].headColor, 0x32C8FF);
}

TEST_F(GridCoreTest, FillInEveryView) {
  drevveze40::ResidueFileModel& m = s.model;
  m.ShownPointerColumns = 1;
  m.ComResidue[1] = 0.5f;
  m.ComResidue[549] = 2;
  m.FFResidue[3] = 0.25f;  // a food form with a residue: 549's food forms are shown
  m.ComResidue[550] = 1;
  m.IncludedCount = 3;
  // Indexed by crop-group number from 1 to 82, so element 0 is unused.
  std::vector<int> checked(83, 0);
  checked[81] = 1;  // 86A: 549, 550
  checked[3] = 1;   // 1A: commodity 1
  checked[80] = 1;  // 86: 532, 549, 550
  struct Case {
    int included, alpha, byGroup;
    std::vector<std::string> rows;
    const char* caption;
  };
  // Order of the flags: included only, alphabetic, by crop group. By group, the groups follow
  // their number (3, 80, 81) and the alphabetic order holds inside each, so group 80 lists 549,
  // 550, 532. A commodity in two checked groups is listed in both, with its food forms. 532 has no
  // residue and drops out of the included-only views.
  const Case cases[] = {
      {0, 0, 0, {"1", "531", "532", "549", "-", "-", "550", "560"}, "Residue Assignment Grid: Residue file = /res/t.R10"},
      {0, 1, 0, {"549", "-", "-", "1", "550", "560", "531", "532"}, "Residue Assignment Grid: Residue file = /res/t.R10"},
      {1, 0, 0, {"1", "549", "-", "-", "550"},
       "Residue Assignment Grid: Selected Commodity codes only. Residue file = /res/t.R10"},
      {1, 1, 0, {"549", "-", "-", "1", "550"},
       "Residue Assignment Grid: Selected Commodity codes only. Residue file = /res/t.R10"},
      {0, 1, 1, {"1", "549", "-", "-", "550", "532", "549", "-", "-", "550"},
       "Residue Assignment Grid: Commodity codes by Crop Group. Residue file = /res/t.R10"},
      {1, 1, 1, {"1", "549", "-", "-", "550", "549", "-", "-", "550"},
       "Residue Assignment Grid: Selected Commodity codes only by Crop Group. Residue file = /res/t.R10"},
  };
  for (const auto& c : cases) {
    s.ViewIncludedOnly = c.included;
    s.ViewAlphabetic = c.alpha;
    s.ViewByCropGroup = c.byGroup;
    const auto f = drevveze40::buildGridFill(s, checked, 9);
    EXPECT_EQ(markers(f), c.rows) << c.included << c.alpha << c.byGroup;
    EXPECT_EQ(f.caption, c.caption);
    EXPECT_EQ(s.GridEmpty, 0);
    EXPECT_EQ(f.sort1Caption, c.alpha ? "Resort to &Code Order" : "Resort to &Alpha Order");
    EXPECT_EQ(f.sort2Caption, c.byGroup ? "Turn CropGrps &Off" : "Turn CropGrps &On");
  }
  // The fill sets the food-form count from the residues: one food form with a residue brings both
  // of 549's into use. The totals count commodities, not rows: 549 and 550 stand twice in the last
  // view, yet 1 with food forms and 2 without still make 3.
  EXPECT_EQ(m.ComNFF[549], 2);
  EXPECT_EQ(m.IncludedCount, 3);
  EXPECT_EQ(s.CountWithFoodforms, 1);
  EXPECT_EQ(s.CountWithoutFoodforms, 2);

  // A name of 50 characters gives the short caption in every view.
  m.ResidueFileName = std::string(50, 'n');
  // The view flags are still 1, 1, 1 from the last case, so the short caption here replaces the
  // one for selected commodities by crop group.
  EXPECT_EQ(drevveze40::buildGridFill(s, checked, 9).caption, "Residue Assignment Grid: Residue file = " + std::string(50, 'n'));
}

TEST_F(GridCoreTest, FillCellTextsAndRatioCompletion) {
  drevveze40::ResidueFileModel& m = s.model;
  m.ShownPointerColumns = 2;
  m.ComResidue[549] = 0.5f;
  m.FFResidue[4] = 0.000001f;  // record 3 keeps residue 0
  m.ComRdlPointer[549][1] = 7;  // all shown ratios 0: ratio 1 becomes 1
  m.FFRdlPointer[4][1] = 3;
  m.FFRdlRatio[4][1] = 0.25f;
  m.ComComment[549] = "note";
  m.IncludedCount = 1;
  s.ViewIncludedOnly = s.ViewAlphabetic = s.ViewByCropGroup = 0;
  // No group is checked, which is fine while the view by crop group is off. With two pairs the
  // comment column is 8 + 4 = 12.
  const auto f = drevveze40::buildGridFill(s, {}, 12);
  ASSERT_EQ(f.rows.size(), 8u);
  const auto& com = f.rows[3];
  // The rows of a fill have no heading row, so index 3 is the fourth commodity, 549. Numbers are
  // written without a leading zero (.5), and an unused pair stays blank in both its cells.
  EXPECT_EQ(com, (std::vector<std::string>{"549", "86011000", "86A", "Example commodity", "2", ".5", "1", "1", "7", "1",
                                           "", "", "note"}));
  // The completed ratio goes into the model as well as the cell: building a fill can change the
  // data it shows.
  EXPECT_EQ(m.ComRdlRatio[549][1], 1.0f);
  EXPECT_EQ(f.rows[4][3], " 11-Cooked Fresh N/S");
  // A food form in use shows its residue of 0 as "0", unlike a commodity, whose 0 is left blank.
  EXPECT_EQ(f.rows[4][5], "0");
  EXPECT_EQ(f.rows[4][0], "");
  EXPECT_EQ(f.rows[5][3], " 120-Cooked Frozen N/S");
  EXPECT_EQ(f.rows[5][5], "1E-06");
  EXPECT_EQ(f.rows[5][9], ".25");
  EXPECT_EQ(f.rows[0][5], "");                // residue 0 is an empty cell
  EXPECT_EQ(f.rows[7][1], "01234567");       // a code of 7 characters gets its "0"
  EXPECT_EQ(f.rows[7][6], "1.1");
}

TEST_F(GridCoreTest, EmptyViewsAndIncludedOnlyFallback) {
  s.ViewIncludedOnly = 1;
  s.ViewByCropGroup = 0;
  s.model.IncludedCount = 0;
  auto f = drevveze40::buildGridFill(s, {}, 9);
  // With nothing included, the included-only view would have no rows. The fill switches the flag
  // off in the state itself, shows the whole list and reports the switch to the caller.
  EXPECT_TRUE(f.includedOnlyFallback);
  EXPECT_EQ(s.ViewIncludedOnly, 0);
  EXPECT_FALSE(f.empty);

  s.model.ComNFF[549] = 2;  // kept for the old rows of an empty view
  s.ViewByCropGroup = 1;
  f = drevveze40::buildGridFill(s, std::vector<int>(83, 0), 9);
  EXPECT_TRUE(f.empty);
  EXPECT_EQ(f.emptyMessage,
            "The current file has no active commodities in the selected food groups and thus cannot be displayed.");
  EXPECT_EQ(s.GridEmpty, 1);
  EXPECT_EQ(s.model.ComNFF[549], 2);
}

TEST(GridEntryRules, Table) {
  struct Case {
    int col;
    std::string text;
    const char* title;  // nullptr: accepted
    const char* message;
  };
  // Limits belong to the accepted range, as 0.000001 and 1000 show. A blank is accepted as a
  // residue or pointer but refused as an adjustment factor. Decimals are judged by their
  // significant digits: 0.5000000 has seven but passes, 0.1234567 does not. A pointer may not
  // contain a decimal point even when its value is whole, as in 12.0.
  const Case cases[] = {
      {5, "", nullptr, nullptr},
      {5, "  ", nullptr, nullptr},
      {5, "0", nullptr, nullptr},
      {5, "0.000001", nullptr, nullptr},
      {5, "1000", nullptr, nullptr},
      {5, "0.5000000", nullptr, nullptr},
      {5, "0.0000005", "Residue input error", "Residue value (0.0000005) must be 0 or between 0.000001 and 1000"},
      {5, "1000.5", "Residue input error", "Residue value (1000.5) must be 0 or between 0.000001 and 1000"},
      {5, "-1", "Residue input error", "Residue value (-1) must be 0 or between 0.000001 and 1000"},
      {5, "0.1234567", "Residue input error",
       "Residue value (0.1234567) cannot have more than 6 digits to the right of the decimal point."},
      {5, " abc ", "Residue input error", "Non-numeric values (abc) are illegal."},
      {6, "", "Adjustment factor error", "Adjustment factors must be between 0 and 1000"},
      {7, "1000", nullptr, nullptr},
      {7, "1000.1", "Adjustment factor error", "Adjustment factors must be between 0 and 1000"},
      {8, "500", nullptr, nullptr},
      {8, "", nullptr, nullptr},
      {10, "501", "Distribution index error", "RDL pointer (501) is out of bounds (Must be 0-500).  Please correct now."},
      {8, "12.0", "Distribution index error", "No decimal point allowed in RDL pointer."},
      {8, "x", "Distribution index error", "RDL pointer (x) is out of bounds (Must be 0-500).  Please correct now."},
      {9, "1", nullptr, nullptr},
      {11, "1.01", "Distribution ratio error.", "RDL ratio (1.01) must be in the range of 0-1. Please correct."},
      {13, std::string(50, 'c'), nullptr, nullptr},
      {13, std::string(51, 'c'), "Warning", "Source comment cannot exceed 50 characters."},
  };
  for (const auto& c : cases) {
    const auto r = drevveze40::checkGridEntry(c.col, 13, c.text);
    if (!c.title) {
      EXPECT_FALSE(r) << c.col << " '" << c.text << "'";
      continue;
    }
    // Must stop the test here on an unexpected acceptance, because the next lines read through the
    // result.
    ASSERT_TRUE(r) << c.col << " '" << c.text << "'";
    EXPECT_EQ(r->title, c.title);
    EXPECT_EQ(r->message, c.message);
  }
  // With one pair shown, column 9 is the comment column.
  EXPECT_FALSE(drevveze40::checkGridEntry(9, 9, "2"));
  // A refused comment also returns its first 50 characters for the caller to use.
  EXPECT_EQ(drevveze40::checkGridEntry(13, 13, std::string(51, 'c'))->cutText, std::string(50, 'c'));
}

// GridToArray on a grid in memory: commodity 549 (food-form records 3, 4) and 550.
class GridStoreTest : public GridCoreTest {
 protected:
  // The base set-up must run first, since it loads the state changed here. Pointers 1, 5 and 7 get
  // a distribution; others, such as 2 and 3, count as undefined. Four shown pairs put the comment
  // in column 8 + 8 = 16. FileSaved starts at 1 so that a store that changes something can be seen
  // to reset it.
  void SetUp() override {
    GridCoreTest::SetUp();
    s.model.ShownPointerColumns = 4;
    for (int i : {1, 5, 7}) s.model.RdlType[i] = 1;
    s.model.RdlCount = 3;
    s.model.ComNFF[549] = 2;
    s.FileSaved = 1;
  }
  // Rows: 1 = 549, 2 and 3 its food forms, 4 = 550.
  MemoryGrid grid() {
    // Row 0 is the heading row. Rows 2 and 3 keep column 0 empty, which marks them as food-form
    // rows of the commodity above, and their number must agree with ComNFF[549].
    MemoryGrid g(5, 17);
    g.setCell(1, 0, "549");
    g.setCell(1, 1, "86011000");
    g.setCell(4, 0, "550");
    g.setCell(4, 1, "86012000");
    for (int r = 1; r <= 4; ++r) {
      g.setCell(r, 5, "1");
      g.setCell(r, 6, "1");
      g.setCell(r, 7, "1");
    }
    return g;
  }
  // Fills from column 8 on: pointers land in even columns, ratios in odd ones. Cells beyond the
  // list keep their old text, so a reused grid needs blanks at the end of a shorter list.
  static void pairs(MemoryGrid& g, int r, std::vector<std::string> cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) g.setCell(r, 8 + static_cast<int>(i), cells[i]);
  }
};

TEST_F(GridStoreTest, CheckTable) {
  struct Case {
    const char* name;
    int row;                          // the row whose pairs are set
    std::vector<std::string> pairs;   // pointer, ratio, pointer, ratio ...
    std::string residue;              // of that row
    int flag;
    const char* title;
    std::string message;
    int col;
  };
  const std::string code = "86011000";
  // The flag is 0 for a pass and otherwise the refused row plus 1, so row 4 gives 5. A ratio error
  // points to the first ratio, column 9; a pointer error points to the pointer itself, so slot 2
  // gives column 10. Ratios count towards the sum of 1.0 for non-zero pointers.
  const Case cases[] = {
      {"slot compaction", 1, {"0", "", "7", ".5", "0", "", "5", ".5"}, "1", 0, "", "", 0},
      {"ratios .3 .7", 1, {"1", ".3", "5", ".7"}, "1", 0, "", "", 0},
      {"ratios .3 .6", 1, {"1", ".3", "5", ".6"}, "1", 2, "Distribution ratio error",
       "The sum of distribution ratios for non-zero RDL pointers (.9) for commodity code 86011000 is less than 1.0.  "
       "You must change this now.",
       9},
      {"ratios .6 .6", 4, {"1", ".6", "5", ".6"}, "1", 5, "Distribution ratio error",
       "The sum of distribution ratios for non-zero RDL pointers (1.2) for commodity code 86012000 exceeds 1.0.  You "
       "must change this now.",
       9},
      {"-1 with residue 0 cleared", 1, {"-1", "1"}, "0", 0, "", "", 0},
      {"-1 refused", 1, {"1", ".5", "-1", ".5"}, "1", 2, "RDL pointer error",
       "RDL pointers with temporary value -1 must be changed to 0 or a valid RDL pointer value.", 10},
      {"-3 refused like -1", 4, {"-3", "1"}, "1", 5, "RDL pointer error",
       "RDL pointers with temporary value -1 must be changed to 0 or a valid RDL pointer value.", 8},
      {"undefined row", 4, {"2", "1"}, "1", 5, "RDL pointer error",
       "The RDL does not have a valid distribution function for pointer 2 used in this residue file.  Use 'Show RDL' "
       "to display a current list of RDL distribution functions.",
       8},
      {"undefined row of a food form", 2, {"3", "1"}, "1", 3, "RDL pointer error",
       "The RDL does not have a valid distribution function for pointer 3 referenced in this residue file.  Use "
       "'Show RDL' to display current list of distribution functions.",
       8},
      {"food form ratio", 3, {"1", ".5"}, "1", 4, "Distribution ratio error",
       "The sum of distribution ratios (.5) for commodity code 86011000, food form 120 is less than 1.0.  You must "
       "change this now.",
       9},
      {"pointer above 500 cleared", 1, {"600", "1"}, "1", 0, "", "", 0},
      {"lone pointer gets ratio 1", 1, {"5", ""}, "1", 0, "", "", 0},
  };
  for (const auto& c : cases) {
    // A new grid for each case keeps one case's pairs out of the next; the model is shared and
    // carries over.
    auto g = grid();
    pairs(g, c.row, c.pairs);
    g.setCell(c.row, 5, c.residue);
    const auto r = drevveze40::GridToArray(s, g, 0, 16);
    EXPECT_EQ(r.flag, c.flag) << c.name;
    EXPECT_EQ(r.title, c.title) << c.name;
    EXPECT_EQ(r.message, c.message) << c.name;
    if (c.flag) {
      EXPECT_EQ(r.row, c.row) << c.name;
      EXPECT_EQ(r.col, c.col) << c.name;
    }
  }
  // The stored slots of the last cases that passed.
  auto g = grid();
  pairs(g, 1, {"0", "", "7", ".5", "0", "", "5", ".5"});
  ASSERT_EQ(drevveze40::GridToArray(s, g, 0, 16).flag, 0);
  // Index 0 is unused. Pointers 7 and 5 stood in slots 2 and 4 and each moved one slot to the
  // left, so a gap remains in slot 2. PointerColumns is therefore the highest slot in use, 3, and
  // not the number of pointers, 2.
  EXPECT_EQ(s.model.ComRdlPointer[549], (drevveze40::PointerSlots{0, 7, 0, 5, 0, 0}));
  EXPECT_EQ(s.model.ComRdlRatio[549][1], 0.5f);
  EXPECT_EQ(s.model.ComRdlRatio[549][3], 0.5f);
  EXPECT_EQ(s.model.PointerColumns, 3);
  // A temporary -1 on a row with a blank residue is stored as 0 instead of being refused. The
  // trailing blanks remove the pairs left from the store above.
  pairs(g, 1, {"-1", "1", "", "", "", "", "", ""});
  g.setCell(1, 5, "");
  ASSERT_EQ(drevveze40::GridToArray(s, g, 0, 16).flag, 0);
  EXPECT_EQ(s.model.ComRdlPointer[549][1], 0);
  pairs(g, 1, {"5", "", "", "", "", "", "", ""});
  g.setCell(1, 5, "2");
  ASSERT_EQ(drevveze40::GridToArray(s, g, 0, 16).flag, 0);
  EXPECT_EQ(s.model.ComRdlRatio[549][1], 1.0f);
  EXPECT_EQ(s.model.PointerColumns, 1);
}

TEST_F(GridStoreTest, FirstRefusalOnlyAndTheModelStoredAllTheSame) {
  auto g = grid();
  // Both rows are faulty: the first row's ratios add up to .9, and row 4 uses pointer 2, which has
  // no distribution.
  pairs(g, 1, {"1", ".3", "5", ".6"});
  pairs(g, 4, {"2", "1"});
  g.setCell(4, 5, "7.5");
  g.setCell(4, 16, "second row stored");
  const auto r = drevveze40::GridToArray(s, g, 0, 16);
  EXPECT_EQ(r.flag, 2);
  EXPECT_EQ(r.title, "Distribution ratio error");
  // The refusal of row 1 does not stop the pass: row 4 is stored too, including the pointer that
  // would itself be refused. A caller must not take a refusal to mean that the model is unchanged.
  EXPECT_EQ(s.model.ComResidue[550], 7.5f);
  EXPECT_EQ(s.model.ComComment[550], "second row stored");
  EXPECT_EQ(s.model.ComRdlPointer[550][1], 2);
  EXPECT_EQ(s.FileSaved, 0);
  // After the first is corrected, the next store reports the second.
  pairs(g, 1, {"1", ".4", "5", ".6"});
  EXPECT_EQ(drevveze40::GridToArray(s, g, 0, 16).flag, 5);
  // Store only: no refusal.
  EXPECT_EQ(drevveze40::GridToArray(s, g, 1, 16).flag, 0);
}

TEST_F(GridStoreTest, NoChangeLeavesFileSavedAndFoodFormsOutOfUseAreCleared) {
  auto g = grid();
  ASSERT_EQ(drevveze40::GridToArray(s, g, 0, 16).flag, 0);
  // The first store moved the grid's values into the model; with the flag set again, the second
  // finds every value equal and must leave it alone.
  s.FileSaved = 1;
  ASSERT_EQ(drevveze40::GridToArray(s, g, 0, 16).flag, 0);
  EXPECT_EQ(s.FileSaved, 1);

  s.model.FFRdlPointer[3][1] = 9;
  s.model.FFComment[3] = "old";
  // The grid still has the two food-form rows, but a count of 0 takes them out of use, so their
  // cells are not stored and the records are cleared instead.
  s.model.ComNFF[549] = 0;
  ASSERT_EQ(drevveze40::GridToArray(s, g, 1, 16).flag, 0);
  EXPECT_EQ(s.model.FFResidue[3], 0.0f);
  EXPECT_EQ(s.model.FFAdjFactor1[3], 0.0f);
  EXPECT_EQ(s.model.FFComment[3], "");
  EXPECT_EQ(s.model.FFRdlPointer[3][1], 9);  // pointers stay
  EXPECT_EQ(s.FileSaved, 0);

  // One pair shown: pointers 2 to 5 keep their model values.
  s.model.ShownPointerColumns = 1;
  s.model.ComRdlPointer[550][3] = 7;
  // Sets the pointer cell alone, because with one pair shown column 9 is already the comment.
  pairs(g, 4, {"1"});
  ASSERT_EQ(drevveze40::GridToArray(s, g, 1, 9).flag, 0);
  EXPECT_EQ(s.model.ComRdlPointer[550][1], 1);
  EXPECT_EQ(s.model.ComRdlPointer[550][3], 7);
}

TEST_F(GridStoreTest, BlockFillCountsAndRowKinds) {
  MemoryGrid g(6, 10);
  for (int r : {1, 2, 5}) g.setCell(r, 0, std::to_string(r == 5 ? 550 : (r == 1 ? 1 : 549)));
  g.setCell(1, 5, "0.50");
  g.setCell(2, 5, "");
  s.model.IncludedCount = 0;
  s.model.ComNFF[549] = 2;
  // Rows 1, 2 and 5 are commodities, 3 and 4 food forms. A block is mixed when it holds both
  // kinds, so 1 to 3 is, while two food-form rows are not.
  EXPECT_TRUE(drevveze40::blockMixesRowKinds(g, 1, 3));
  EXPECT_FALSE(drevveze40::blockMixesRowKinds(g, 1, 2));
  EXPECT_FALSE(drevveze40::blockMixesRowKinds(g, 3, 4));
  const std::string v = drevveze40::blockFillValue(g.cell(1, 5), 5, 9);
  EXPECT_EQ(v, "0.5");
  drevveze40::fillGridBlock(s, g, 1, 2, 5, 9, v);
  EXPECT_EQ(g.cell(2, 5), "0.5");
  EXPECT_EQ(g.cell(1, 5), "0.50");  // the top row is not changed
  // Counts follow the rows that are changed: row 2 goes from blank to 0.5 and adds 1, and as 549
  // has food forms in use it counts there too. Row 1 is the source and adds nothing, so filling
  // with "0" below brings the count back to 0 although row 1 keeps its 0.50.
  EXPECT_EQ(s.model.IncludedCount, 1);
  EXPECT_EQ(s.CountWithFoodforms, 1);
  drevveze40::fillGridBlock(s, g, 1, 2, 5, 9, "0");
  EXPECT_EQ(s.model.IncludedCount, 0);
  // Text for the comment column is taken as it is, spaces included; numbers are rewritten, as 0.50
  // to 0.5 above.
  EXPECT_EQ(drevveze40::blockFillValue(" keep  this ", 9, 9), " keep  this ");
}

TEST(GridFinds, CodeNameAndPointer) {
  // 30 rows: commodity rows every third row, food-form rows between.
  MemoryGrid g(30, 17);
  // Commodity rows are 1, 4, 7 up to 28, each with the code 10000000 plus its row number, so an
  // expected code tells its row. Pointer 4 stands in slot 1 of row 20 and in slot 3 of row 5.
  for (int r = 1; r < 30; ++r) {
    if (r % 3 == 1) {
      g.setCell(r, 1, std::to_string(10000000 + r));
      g.setCell(r, 3, r == 7 ? "Apple juice" : (r == 25 ? "APPLES" : (r == 19 ? "\xc9pinards" : "Other")));
    } else {
      g.setCell(r, 3, r == 14 ? " 11-Apple form" : " 12-form");
    }
    g.setCell(r, 8, r == 20 ? "4" : "");
    g.setCell(r, 12, r == 5 ? "4" : "");
  }
  auto code = drevveze40::findCommodityCode(g, "10000007");
  EXPECT_TRUE(code.found);
  EXPECT_EQ(code.row, 7);
  // The window scrolls to one row above the match, 7 - 1 = 6. For row 28 that would be 27, but the
  // limit is 30 - 23 = 7.
  EXPECT_EQ(code.topRow, 6);
  EXPECT_EQ(drevveze40::findCommodityCode(g, "10000028").topRow, 7);  // at most rowCount - 23
  // The text is compared untrimmed, so the trailing space makes it miss. A miss sends the cursor
  // back to row 1.
  auto missing = drevveze40::findCommodityCode(g, "10000007 ");
  EXPECT_FALSE(missing.found);
  EXPECT_EQ(missing.notFound.text, "Sorry! Food code 10000007  is not available.");
  EXPECT_EQ(missing.notFound.title, "Quick Commodity Code Search");
  EXPECT_EQ(missing.row, 1);

  // The search starts below the given row, so repeating it from a match finds the next one: from
  // row 7 it passes "Apple juice" and stops at the food form in row 14.
  auto name = drevveze40::findCommodityName(g, "apple", 7);
  EXPECT_EQ(name.row, 14);
  EXPECT_EQ(*name.quickFind, "10000013");  // the commodity above the food-form row
  name = drevveze40::findCommodityName(g, "apple", 25);
  EXPECT_EQ(name.row, 7);  // wraps to the top
  EXPECT_FALSE(drevveze40::findCommodityName(g, "", 1).searched);
  // Every letter of the 8-bit text has its case: "ÉPINARDS" finds "Épinards", "épin" too.
  EXPECT_EQ(drevveze40::findCommodityName(g, "\xc9PINARDS", 1).row, 19);
  EXPECT_EQ(drevveze40::findCommodityName(g, "\xe9pin", 1).row, 19);
  EXPECT_EQ(drevveze40::findCommodityName(g, "pear", 1).notFound.text, "Sorry! Commodity name 'pear' not found.");

  // The last argument is the number of pairs shown: with 3, columns 8, 10 and 12 are searched row
  // by row from the cell after the given one. Continuing from a match at row 5 therefore leads to
  // row 20.
  auto ptr = drevveze40::findRdlPointer(g, "4", 1, 5, 3);
  EXPECT_EQ(ptr.row, 5);
  EXPECT_EQ(ptr.col, 12);
  EXPECT_EQ(ptr.leftCol, 5);
  EXPECT_EQ(*ptr.quickFind, "10000004");
  ptr = drevveze40::findRdlPointer(g, "4", 5, 12, 3);
  EXPECT_EQ(ptr.row, 20);
  EXPECT_EQ(ptr.col, 8);
  ptr = drevveze40::findRdlPointer(g, "4", 20, 8, 1);  // one pair shown: column 12 is not searched
  // The search wraps past the end and comes round to its starting cell, which still counts as a
  // match.
  EXPECT_EQ(ptr.row, 20);
  auto none = drevveze40::findRdlPointer(g, "9", 3, 5, 2);
  EXPECT_FALSE(none.found);
  EXPECT_EQ(none.notFound.text, "Sorry! RDL Pointer 9 not found.");
  EXPECT_EQ(none.row, 1);
  EXPECT_EQ(none.col, 5);
  const auto zero = drevveze40::findRdlPointer(g, "0", 1, 5, 1);  // 0 matches an empty cell
  EXPECT_EQ(zero.row, 1);
  EXPECT_EQ(zero.col, 8);
}

}  // namespace
