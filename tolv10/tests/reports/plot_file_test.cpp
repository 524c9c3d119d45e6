// Bin scale, bin tables and the plot file of analysis types 1, 2, 4, 8 and 9.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/golden.h"
#include "tolv10/core/reports/bin_tables.h"
#include "tolv10/tests/report_fixture.h"

namespace {

using tolv10::testing::Lines;
using tolv10::testing::ReportPeriod;

// The setting is 100 times the decade the maximum lies in, held between 0.000001 and 10000. So
// 0.05 lies in the decade of 0.01 and gives 1, while 5000 would give 100000 and is held at 10000.
// Zero and negative maxima get the lowest setting. 0.99999994f is the float just below 1 and has
// to stay in the decade of 0.1: it gives 10 where 1 gives 100.
TEST(ComputeBinScale, TwoDecadesAboveTheMaximum) {
  const struct {
    float maximum, setting;
  } cases[] = {{0.05f, 1},        {0.1f, 10},       {99.9f, 1000},          {100, 10000},     {5000, 10000},
               {0.00000005f, 0.000001f}, {0, 0.000001f}, {-3, 0.000001f}, {1, 100},        {0.99999994f, 10},
               {0.0000001f, 0.00001f},   {0.00099f, 0.01f}};
  // The comparison is exact, so a power of ten that is off by one rounding step fails.
  for (const auto& c : cases) EXPECT_EQ(tolv10::ComputeBinScale(c.maximum), c.setting) << c.maximum;
}

// Slices of every kind, titled; the dermal slices on their own scale.
struct PlotPeriod : ReportPeriod {
  tolv10::SliceSelection slices;
  PlotPeriod() {
    // Kinds 0 to 2 span 5 + 4 + 5 = 14 categories, the number the legend and column checks below
    // count on. The loops must cover the same ranges.
    slices.FirstCategory = {0, 0, 0, 0};
    slices.LastCategory = {4, 3, 4, 0};
    for (int k = 0; k <= 2; ++k)
      for (int c = 0; c <= (k == 1 ? 3 : 4); ++c) {
        // The last argument, 3 * c + k, does not repeat within these loops, so no two slices are
        // set up alike.
        expose(k, c, 0.01f, 3 * c + k);
        slices.SliceTitles[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] =
            "Slice " + std::to_string(k) + "/" + std::to_string(c);
      }
  }
  // Sets the scale by category for each kind: 1 is inhalation, 2 is dermal, and 0 and 3 to 6
  // follow the oral scale.
  void scales(double inhalation, double dermal, double oral) {
    for (auto& kind : results.BinScale) {
      kind[1] = inhalation;
      kind[2] = dermal;
      kind[0] = kind[3] = kind[4] = kind[5] = kind[6] = oral;
    }
  }
  // The order here is dermal, oral, inhalation, unlike scales() above; swapped doubles would
  // compile without a warning. Each call starts with a new writer and line count, so one period
  // can be plotted several times.
  std::string plot(double sD, double sO, double sI) {
    plat::FixedClock clock(tolv10::testing::kReportClock);
    plat::PrintWriter out;
    int lineCount = 0;
    tolv10::WritePlotFile(out, ctx, lineCount, population, slices, results, sD, sO, sI);
    return out.contents();
  }
};

TEST(PlotFile, GoldenWithOneScale) {
  PlotPeriod p;
  p.ctx.run.UseSurveyWeights = 1;
  // Index kRunBinCount + 1 is the slot behind the last regular bin; the weight there has to appear
  // in the overflow line of the table.
  p.results.BinWeights(0, 2, tolv10::kRunBinCount + 1) = 3;  // overflow
  plat::testing::ExpectGoldenFile(p.plot(1e-6, 1e-6, 1e-6), TOLV10_TEST_DATA "/plot", "one_scale.txt");
}

// Keeps the printed order, so a comparison also checks the sequence of the tables.
std::vector<std::string> Headings(const std::string& text) {
  std::vector<std::string> headings;
  for (const std::string& line : Lines(text))
    if (line.find("Bin Totals") != std::string::npos) headings.push_back(line);
  return headings;
}

// Legend lines of every table, in order.
std::vector<std::string> Legends(const std::string& text) {
  std::vector<std::string> legends;
  for (const std::string& line : Lines(text))
    if (line.find(" = Slice ") != std::string::npos) legends.push_back(line);
  return legends;
}

TEST(PlotFile, GroupsByTheRouteScales) {
  const struct {
    const char* what;
    double sI, sD, sO;
    std::vector<std::string> headings;
    // Counts the slices whose scale is that of the first table. Inhalation and dermal give 2
    // categories in 3 kinds = 6, leaving out dermal gives 14 - 3 = 11, and inhalation alone gives
    // 3.
    std::size_t columns;  // of the first table
  } cases[] = {
      {"all equal", 1e-6, 1e-6, 1e-6, {"Bin Totals (users within bin, in 1000s): "}, 14},
      {"inhalation and dermal equal", 1e-6, 1e-6, 1e-4,
       {"A. Bin Totals for inhalation and dermal exposure (weighted users within bin, in 1000s):",
        "B. Bin Totals for oral exposure (weighted users within bin, in 1000s):"},
       6},
      {"oral and inhalation equal", 1e-6, 1e-5, 1e-6,
       {"A. Bin Totals for oral and inhalation exposure (weighted users within bin, in 1000s):",
        "B. Bin Totals for dermal exposure (weighted users within bin, in 1000s):"},
       11},
      {"oral and dermal equal", 1e-5, 1e-6, 1e-6,
       {"A. Bin Totals for oral and dermal exposure (weighted users within bin, in 1000s):",
        "B. Bin Totals for inhalation exposure (weighted users within bin, in 1000s):"},
       11},
      {"all differ", 1e-5, 1e-6, 1e-4,
       {"A. Bin Totals for inhalation exposure (weighted users within bin, in 1000s):",
        "B. Bin Totals for oral exposure (weighted users within bin, in 1000s):",
        "C. Bin Totals for dermal exposure (weighted users within bin, in 1000s):"},
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlotPeriod p;
    // The scales go in twice, into the results and as arguments of plot(), and both have to agree.
    p.scales(c.sI, c.sD, c.sO);
    const std::string text = p.plot(c.sD, c.sO, c.sI);
    EXPECT_EQ(Headings(text), c.headings);
    // Every titled slice stands in exactly one table.
    EXPECT_EQ(Legends(text).size(), 14u);
    const auto lines = Lines(text);
    // The search stops at the first "Columns:" line, which belongs to the first table.
    const auto columns = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Columns:", 0) == 0; });
    ASSERT_NE(columns, lines.end());
    // The mark stands behind 31 characters of bin ranges and 16 per column, less the 8 of
    // "Columns:". Three columns give 48 + 31 - 8 = 71 spaces.
    EXPECT_EQ(*columns, "Columns:" + std::string(16 * c.columns + 31 - 8, ' ') + "xxx");
  }
}

TEST(PlotFile, TotalsWeightedAndUnweighted) {
  PlotPeriod p;
  p.results.WeightedPopulation = 123456.5;
  p.results.UnweightedPopulation = 900;
  p.results.WeightedUsers = 2500;
  p.results.UnweightedUsers = 40;
  p.ctx.run.UseSurveyWeights = 1;
  auto lines = Lines(p.plot(1e-6, 1e-6, 1e-6));
  // Whole lines are compared, the trailing space included, and the line of the users has to follow
  // directly.
  auto at = std::find(lines.begin(), lines.end(),
                      "Total indivdiuals (times 10 iterations, in 1000s): Weighted = 123456.5   Unweighted = 900 ");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 1), "Total  users (times 10 iterations, in 1000s): Weighted = 2500   Unweighted = 40 ");
  // The same period is plotted again, so only the flag can account for the changed lines.
  p.ctx.run.UseSurveyWeights = 0;
  lines = Lines(p.plot(1e-6, 1e-6, 1e-6));
  at = std::find(lines.begin(), lines.end(), "Total individuals (times 10 iterations, in 1000s): Unweighted = 900 ");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 1), "Total users (times 10 iterations, in 1000s): Unweighted = 40 ");
}

TEST(BinTable, ColumnsOfAPopulationWithoutApplicators) {
  PlotPeriod p;
  p.ctx.run.ApplicatorsPossible = 0;
  p.results.UserMean[0][3] = 0;      // no occupant oral exposure: no total oral column
  p.results.HighestExposure[0][1] = 0;  // no column without a maximum
  plat::PrintWriter out;
  tolv10::WriteBinTable(out, p.ctx, p.slices, p.results, 1e-6f);
  // Kind 1 drops out altogether, and of kind 2 only category 4 is left. The legend numbers count
  // the columns written, so they stay consecutive over the gap at 0/1.
  EXPECT_EQ(Legends(out.contents()), (std::vector<std::string>{" 1  = Slice 0/0", " 2  = Slice 0/2", " 3  = Slice 0/3",
                                                               " 4  = Slice 0/4", " 5  = Slice 2/4"}));
}

TEST(BinTable, RowsOfTheFirstBinsAndATableWithoutColumns) {
  PlotPeriod p;
  p.results.BinWeights(0, 0, 1) = 7;
  plat::PrintWriter out;
  tolv10::WriteBinTable(out, p.ctx, p.slices, p.results, 0.5f);
  // No slice has the scale 0.5 yet, so neither a legend nor bin rows are printed, and the weight
  // of 7 set above does not show.
  EXPECT_EQ(Lines(out.contents()), (std::vector<std::string>{"Columns:" + std::string(23, ' ') + "xxx", "",
                                                             "Lower Bin Range, Upper Bin Range,", "     Exceeds max bin"}));

  // Rows 0 and 1 at the scale 0.5 of one column.
  p.results.BinScale[0][0] = 0.5;
  plat::PrintWriter one;
  tolv10::WriteBinTable(one, p.ctx, p.slices, p.results, 0.5f);
  // The legend line of the one column moves the table heading from index 2 to index 3.
  const auto lines = Lines(one.contents());
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[3], "Lower Bin Range, Upper Bin Range,       1,      ");
  EXPECT_EQ(lines[4], "     0.00000000,     0.00000000,          20, ");
  // Bin 1 reaches up to 0.5 x 1.01 = 0.505 and holds the weight of 7 entered above; row 0 is for
  // zero exposure.
  EXPECT_EQ(lines[5], "     0.00000000,     0.50500000,           7, ");
  EXPECT_EQ(lines.back(), "     Exceeds max bin                     0, ");
}

}  // namespace
