// The texts the route set-up writes into the route screen: the contact grid's layout and a
// stored set, the residue grid's two layouts and a stored scenario, the file label, the
// scenario list and the schedule-use boxes offered and ticked.
#include <gtest/gtest.h>

#include "skedit10/core/route_grids.h"

namespace {

using skedit10::GridLayout;

// The six flags are the populations in grid order from row 3, so the first gives "Infants" on row
// 3 and the sixth "Adult 18+" on row 8, while an unticked one leaves its row label blank. The last
// argument asks for the applicator row, row 9.
TEST(RouteGrids, TheContactGridShowsTheTickedPopulationsAndTheStoredSet) {
  skedit10::EditorSession s;
  GridLayout g;
  skedit10::AssignContactPtrGrid(g, s, {true, false, false, false, false, true}, true);
  ASSERT_EQ(g.rows(), 10);
  ASSERT_EQ(g.cols(), 6);
  EXPECT_EQ(g.fixedRows, 1);
  EXPECT_EQ(g.cells[0][3], "Thru week");
  EXPECT_EQ(g.cells[1][0], "Week# -->");
  EXPECT_EQ(g.cells[2][0], "--SubPop--");
  EXPECT_EQ(g.cells[2][5], "--------");
  EXPECT_EQ(g.cells[3][0], "Infants");
  EXPECT_EQ(g.cells[4][0], "");
  EXPECT_EQ(g.cells[8][0], "Adult 18+");
  EXPECT_EQ(g.cells[9][0], "Applicator");

  // Five periods shown, then a set of two: the other periods are emptied, the divider stays.
  agx::AgxScenario sc;
  sc.PopulationIncluded[1] = 1;
  sc.PopulationIncluded[6] = 1;
  // Each kind of value gets its own range, so a cell's text tells where it came from: 10 to 50 are
  // weeks, 1 to 5 population 1, 11 to 15 population 6 and 21 to 25 the applicator. Populations and
  // periods count from 1, and population n sits on grid row n + 2.
  agx::ContactAssignmentSet five;
  five.PeriodCount = 5;
  for (int p = 1; p <= 5; ++p) {
    five.PeriodThruWeek[p] = 10 * p;
    five.ContactIndex[1][p] = p;
    five.ContactIndex[6][p] = 10 + p;
    five.ApplicatorContactIndex[p] = 20 + p;
  }
  skedit10::ShowContactSet(g, sc, five, true);
  EXPECT_EQ(g.cells[1][5], "50");
  EXPECT_EQ(g.cells[9][5], "25");
  agx::ContactAssignmentSet two = five;
  two.PeriodCount = 2;
  two.ContactIndex[2][1] = 7;  // a population not included is not shown
  // With the applicator flag false, row 9 has to go blank although the copied set still holds 21
  // and 22 there.
  skedit10::ShowContactSet(g, sc, two, false);
  EXPECT_EQ(g.cells[1][2], "20");
  EXPECT_EQ(g.cells[3][1], "1");
  EXPECT_EQ(g.cells[8][2], "12");
  EXPECT_EQ(g.cells[4][1], "");
  EXPECT_EQ(g.cells[9][1], "");
  // Row 2, the divider, is left out of the emptied rows because it must keep its dashes.
  for (int c = 3; c <= 5; ++c)
    for (int r : {1, 3, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(g.cells[r][c], "") << r << "," << c;
  EXPECT_EQ(g.cells[2][4], "--------");
}

// One grid object goes through both layouts and back, so whatever a layout fails to reset shows up
// in the next check.
TEST(RouteGrids, TheResidueGridHasTwoLayouts) {
  GridLayout g;
  skedit10::AssignGridMap(g);
  EXPECT_EQ(g.rows(), 3);
  EXPECT_EQ(g.cols(), 102);
  EXPECT_EQ(g.fixedRows, 1);
  EXPECT_EQ(g.fixedCols, 1);
  EXPECT_EQ(g.cells[1][0], "  Through Day:");
  EXPECT_EQ(g.cells[0][101], "Post App");

  agx::ResidueScenario rs;
  rs.ScenarioType = agx::kTypeResidueIndices;
  rs.DayEntryCount = 3;
  // Entries count from 1, so the leading 0 is filler and the three days are 0, 7 and 30.
  rs.ThruDay = {0, 0, 7, 30};
  rs.ResidueIndex[1] = 4;
  rs.ResidueIndex[2] = 5;
  rs.ResidueIndex[3] = 6;
  skedit10::ShowResidueValues(g, rs);
  EXPECT_EQ((std::vector<std::string>{g.cells[1][1], g.cells[1][2], g.cells[1][3]}),
            (std::vector<std::string>{"0", "7", "30"}));
  EXPECT_EQ((std::vector<std::string>{g.cells[2][1], g.cells[2][2], g.cells[2][3]}),
            (std::vector<std::string>{"4", "5", "6"}));

  // Here two heading rows are fixed and the values move to row 2, with no heading column.
  skedit10::AssignGridFunction(g);
  EXPECT_EQ(g.rows(), 3);
  EXPECT_EQ(g.cols(), 3);
  EXPECT_EQ(g.fixedRows, 2);
  EXPECT_EQ(g.fixedCols, 0);
  EXPECT_EQ(g.cells[0][2], "Post App");  // kept from the index layout
  EXPECT_EQ(g.cells[1][2], "Degrad. Param");
  agx::ResidueScenario deg;
  deg.ScenarioType = agx::kTypeDegradation;
  deg.ResidueIndex[1] = 3;
  deg.ResidueIndex[2] = 1;
  deg.DegradationDays = 12.5f;
  skedit10::ShowResidueValues(g, deg);
  EXPECT_EQ((g.cells[2]), (std::vector<std::string>{"3", "1", "12.5"}));

  // Laid out for indices again (the next scenario or route): the degradation headings of row
  // 1 do not stay behind as through days.
  skedit10::AssignGridMap(g);
  EXPECT_EQ(g.cells[1][1], "");
  EXPECT_EQ(g.cells[1][2], "");
  EXPECT_EQ(g.cells[1][0], "  Through Day:");
}

TEST(RouteGrids, LabelListAndScheduleBoxes) {
  EXPECT_EQ(skedit10::ScreenFileLabel("C:\\AGX\\lawn.agx"), "AGX File: lawn.agx");
  EXPECT_EQ(skedit10::ScreenFileLabel("/home/me/agx/lawn.agx"), "AGX File: lawn.agx");
  // The path has 1 + 49 + 1 + 5 + 1 + 8 = 65 characters. Cutting the first 15 leaves the last 50
  // after the dots.
  const std::string longPath = "/" + std::string(49, 'a') + "/" + std::string(5, 'b') + "/lawn.agx";
  ASSERT_EQ(longPath.size(), 65u);
  EXPECT_EQ(skedit10::ScreenFileLabel(longPath), "AGX File: ..." + longPath.substr(15));
  EXPECT_EQ(skedit10::ScenarioListItems(3),
            (std::vector<std::string>{"Residue Scenario #1", "Residue Scenario #2", "Residue Scenario #3"}));

  // A box is offered where its schedule has a probability above zero, and box 0 is offered too.
  // The self-application share of 0.4 leaves room for both kinds.
  agx::AgxScenario sc;
  sc.SelfApplicationProbability = .4f;
  sc.ScheduleSets[agx::kSA].Schedules[1].ScheduleProbability = .5f;
  sc.ScheduleSets[agx::kSA].Schedules[3].ScheduleProbability = .5f;
  sc.ScheduleSets[agx::kPA].Schedules[2].ScheduleProbability = 1;
  std::array<bool, 21> sa{}, pa{};
  for (int i = 0; i <= 20; ++i) {
    sa[i] = skedit10::ScheduleBoxOffered(sc, agx::kSA, i);
    pa[i] = skedit10::ScheduleBoxOffered(sc, agx::kPA, i);
  }
  for (int i = 0; i <= 20; ++i) EXPECT_EQ(sa[i], i == 0 || i == 1 || i == 3) << i;
  EXPECT_TRUE(pa[0]);
  EXPECT_TRUE(pa[2]);
  // When self-application is certain no kPA box is offered, not even 0 and 2, which were offered a
  // moment ago.
  sc.SelfApplicationProbability = 1;
  for (int i = 0; i <= 20; ++i) EXPECT_FALSE(skedit10::ScheduleBoxOffered(sc, agx::kPA, i)) << i;

  agx::ResidueScenario rs;
  rs.SaScheduleCount = 1;
  // A first entry of -1 stands for all schedules and ticks exactly the enabled boxes, box 0
  // included.
  rs.SaSchedules[1] = -1;
  std::array<bool, 21> enabled{};
  enabled[0] = enabled[2] = enabled[5] = true;
  const auto all = skedit10::ScheduleBoxesTicked(rs, agx::kSA, enabled);
  for (int i = 0; i <= 20; ++i) EXPECT_EQ(all[i], i == 0 || i == 2 || i == 5) << i;
  rs.PaScheduleCount = 2;
  rs.PaSchedules[1] = 2;
  // Box 7 is not enabled, yet a schedule listed by number is ticked all the same.
  rs.PaSchedules[2] = 7;
  const auto some = skedit10::ScheduleBoxesTicked(rs, agx::kPA, enabled);
  for (int i = 0; i <= 20; ++i) EXPECT_EQ(some[i], i == 2 || i == 7) << i;
}

}  // namespace
