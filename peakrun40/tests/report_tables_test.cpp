// The statistics block, the cumulative distributions, percentiles, margins and percents,
// and the CEC bound modes of the report step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "peakrun40/core/report_writers.h"
#include "peakrun40/tests/report_test_support.h"
#include "platform/core/textio.h"

namespace peakrun40 {
namespace {

using namespace testing;

// Totals of population p: 1001 weight on 10 person-days, 401 on 4 user-days, user mean
// 2^-8 = .00390625 (exact in single precision) and a user variance of exactly 1e-6:
//   user SD .001, SE .0005; per capita SD sqrt((S2 - S1^2/W) / (W - 1)) = .00201683,
//   SE .00063778; users 40.0599 %; per capita mean .00156484; margins 256 and
//   Int(256 / .400599) = 639; percents of aRfD .01: 39.06 and 15.65.
void setTotals(ReportRig& r, int p) {
  // Only entry p is written, so a test with two populations has to call this for both of them.
  PopulationTotals& t = r.run.Totals;
  t.WeightAll[p] = 1001;
  t.CountAll[p] = 10;
  t.WeightUsers[p] = 401;
  t.CountUsers[p] = 4;
  t.SumWeightedExposure[p] = 401.0 / 256;
  // The sum of squares is built backwards from the variance: (S2 - S1^2 / W) / (W - 1) = .0004 /
  // 400 = 1e-6. A change to the user weight therefore needs a new .0004 as well.
  t.SumWeightedSquares[p] = 0.0004 + (401.0 / 256) * (401.0 / 256) / 401;
  // The mean is stored apart from the sums and has to agree with them: S1 / W = (401 / 256) / 401.
  t.UserMean[p] = 1.0f / 256;
}

// Writes the block of population i alone, with a line count starting at 0, so that count receives
// exactly what the block adds.
std::vector<std::string> statisticsBlock(ReportRig& r, int i, int16_t* count = nullptr) {
  plat::PrintWriter out;
  int16_t lineCount = 0;
  WriteStatisticsBlock(r.run, out, i, lineCount);
  if (count) *count = lineCount;
  return ReportRig::lines(out.contents());
}

TEST(ReportStatistics, MeansMarginsAndUserDaysOfOnePopulation) {
  ReportRig r(1);
  setTotals(r, 1);
  int16_t count = 0;
  const auto lines = statisticsBlock(r, 1, &count);
  // The standard errors divide by the root of the number of days, not of the weight: .001 /
  // sqrt(4) = .0005 for users and .00201683 / sqrt(10) = .000638 per capita.
  const std::vector<std::string> expected = {
      "",
      "Population A                       Daily Exposure Analysis  /a",
      "------------                       (mg/kg body-weight/day) ",
      "                                    per Capita    per User ",
      "                                   -----------  -----------",
      "            Mean                      0.001565     0.003906",
      "            Standard Deviation        0.002017     0.001000",
      "            Standard Error of mean    0.000638     0.000500",
      "            Margin of Exposure 2/          639          256",
      "            Percent of aRfD              15.65        39.06",
      "",
      "       Percent of Person-Days that are User-Days =  40.06%"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(count, 12);
}

TEST(ReportStatistics, VariantsOfTheBlock) {
  // A case names just the lines that its setup changes. The lines counted and the lines written
  // are checked separately, because the count is what paging relies on and it is kept apart from
  // the output.
  struct Case {
    const char* name;
    std::function<void(ReportRig&)> setup;
    int population;
    std::vector<std::pair<int, std::string>> lines;  // line index, exact text
    int count;                                        // line count added
    int size;                                         // lines written
  };
  const Case cases[] = {
      {"only the user distribution",
       [](ReportRig& r) { r.state.SpecPerCapita = 0; },
       1,
       {{3, "                                     per User "},
        {4, "                                   -----------"},
        {5, "            Mean                      0.003906"},
        {6, "            Standard Deviation        0.001000"},
        {8, "            Margin of Exposure 2/          256"},
        {9, "            Percent of aRfD              39.06"}},
       12,
       12},
      {"only the per-capita distribution",
       [](ReportRig& r) { r.state.SpecUsers = 0; },
       1,
       {{3, "                                    per Capita"}, {5, "            Mean                      0.001565"}},
       12,
       12},
      {"a user weight of 1 gives n/a",
       [](ReportRig& r) {
         // With a user weight of 1 the divisor W - 1 is 0. Per capita, S2 - S1^2 / 2 is about
         // .0065 - 1.2268, below 0, so there is no root to take either. The user share of 1 / 2
         // gives the margin 256 / .5 = 512.
         r.run.Totals.WeightUsers[1] = 1;
         r.run.Totals.WeightAll[1] = 2;
       },
       1,
       {{6, "            Standard Deviation          n/a          n/a"},
        {7, "            Standard Error of mean      n/a          n/a"},
        {8, "            Margin of Exposure 2/          512          256"}},
       12,
       12},
      {"equal exposures give n/a, one column",
       [](ReportRig& r) {
         // S2 equals S1^2 / W, so the user variance is 0; the block then shows n/a and not a
         // deviation of 0.
         r.run.Totals.SumWeightedSquares[1] = (401.0 / 256) * (401.0 / 256) / 401;
         // The per-capita column would still have a spread, because the non-users count as zeros,
         // so it is switched off here.
         r.state.SpecPerCapita = 0;
       },
       1,
       {{6, "            Standard Deviation          n/a"}, {7, "            Standard Error of mean      n/a"}},
       12,
       12},
      {"Monte Carlo runs have no standard error line",
       [](ReportRig& r) { r.run.Settings.Rdl.RdlCount = 3; },
       1,
       {{6, "            Standard Deviation        0.002017     0.001000"},
        {7, "            Margin of Exposure 2/          639          256"}},
       11,
       11},
      {"a later population has no markers",
       [](ReportRig& r) {},
       2,
       {{1, "Population B                       Daily Exposure Analysis "},
        {8, "            Margin of Exposure             639          256"}},
       12,
       12},
      {"a custom population has no name or underline",
       [](ReportRig& r) { r.run.Settings.SelectedStandardCount = 1; },
       2,
       {{1, "                                   Daily Exposure Analysis "},
        {2, "                                   (mg/kg body-weight/day) "}},
       12,
       12},
      {"code P: the aRfD without an aPAD",
       [](ReportRig& r) { r.run.Settings.EndpointCode = "P"; },
       1,
       {{8, "            Percent of aRfD              15.65        39.06"}},
       11,
       11},
      {"code NP: the aPAD of the population",
       [](ReportRig& r) {
         r.run.Settings.EndpointCode = "NP";
         // The dose of the population replaces the aRfD: .00390625 / .004 = 97.66 percent for
         // users and .00156484 / .004 = 39.12 per capita.
         r.run.Settings.PopulationPAD[1] = 0.004f;
       },
       1,
       {{9, "            Percent of aPAD              39.12        97.66"}},
       12,
       12},
      {"margin caps: per capita at or above 1,000,000",
       [](ReportRig& r) { r.run.Settings.NOEL = 1600.0f; },  // user 409,600, per capita 1,022,467
       1,
       {{8, "            Margin of Exposure 2/   >1,000,000      409,600"}},
       12,
       12},
      {"percent caps at 10,000",
       [](ReportRig& r) { r.run.Settings.ARfD = 0.00000001f; },
       1,
       {{9, "            Percent of aRfD            >10,000      >10,000"}},
       12,
       12},
      {"a dose of 0 shows the capped percent",
       [](ReportRig& r) {
         r.run.Settings.EndpointCode = "P";
         // Population 1 has no aPAD in this case, so the dose in use is this 0.
         r.run.Settings.ARfD = 0;
       },
       1,
       {{8, "            Percent of aRfD            >10,000      >10,000"}},
       11,
       11},
      {"no endpoints, exposure per person, two-day average",
       [](ReportRig& r) {
         // Without endpoints both the margin and the percent line are missing, which takes the
         // block from 12 lines to 10 and moves the closing line to index 9.
         r.run.Settings.EndpointCode = "";
         r.run.Settings.DivideByBodyWeight = 0;
         // Changes two texts: the title, and the closing line, which then speaks of individuals
         // over two days instead of person-days.
         r.state.TwoDayAverage = 1;
       },
       1,
       {{1, "Population A                       2-Day Avg Exposure Analysis  /a"},
        {2, "------------                              (mg/day)         "},
        {9, "       Percent of Individuals that are Users (over two days) =  40.06%"}},
       10,
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportRig r(2);
    setTotals(r, 1);
    setTotals(r, 2);
    // The setup comes after the totals because several cases overwrite parts of them; in the other
    // order setTotals would undo the case.
    c.setup(r);
    int16_t count = 0;
    const auto lines = statisticsBlock(r, c.population, &count);
    // Stops the case on a wrong size, since the indexes below rely on it.
    ASSERT_EQ(static_cast<int>(lines.size()), c.size);
    for (const auto& [index, text] : c.lines) EXPECT_EQ(lines[index], text) << "line " << index;
    EXPECT_EQ(count, c.count);
  }
}

TEST(ReportStatistics, DwlocBlockShowsThePerCapitaLevels) {
  ReportRig r(1, 1);
  setTotals(r, 1);
  // With the weights and the counts equal there are no zeros of non-users, so the per-capita
  // figures become the user figures of setTotals: mean .003906, deviation .001 and error .001 /
  // sqrt(4) = .0005.
  r.run.Totals.WeightAll[1] = r.run.Totals.WeightUsers[1] = 401;  // every person-day has a level
  r.run.Totals.CountAll[1] = 4;
  int16_t count = 0;
  const auto lines = statisticsBlock(r, 1, &count);
  const std::vector<std::string> expected = {"",
                                             "Population A                       DWLOC per Capita /a",
                                             "------------                            (ppm) ",
                                             "                                   ----------------",
                                             "            Mean                        0.003906",
                                             "            Standard Deviation          0.001000",
                                             "            Standard Error of mean      0.000500"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(count, 8);
  // WeightAll stays at 401, so it is the user weight that turns the deviation and the error into
  // n/a.
  r.run.Totals.WeightUsers[1] = 1;
  const auto na = statisticsBlock(r, 1);
  EXPECT_EQ(na[5], "            Standard Deviation         n/a");
  EXPECT_EQ(na[6], "            Standard Error of mean     n/a");
}

TEST(ReportDistributions, TopBinTakesTheLargestValue) {
  constexpr int kBins = ExposureBins::kBins;
  std::vector<float> bounds(kBins, 0.0f);
  std::vector<double> weights(kBins, 0.0);
  // The bounds have two parts: steps of .01 up to 1 at bin 100, then a growth of 1 percent per
  // bin, which reaches roughly 875,000 at bin 1475. The maximum of 2,000,000 used below lies
  // beyond that.
  for (int k = 1; k <= 100; ++k) bounds[k] = k / 100.0f;
  for (int k = 101; k <= 1475; ++k) bounds[k] = static_cast<float>(std::pow(1.01, k - 100));
  // A maximum above the last regular bound: bin 1476 ends at it.
  weights[1476] = 5;
  // A second, lower bin with weight shows that the result is the highest bin holding any.
  weights[40] = 1;
  EXPECT_EQ(RaiseTopBin(bounds.data(), weights.data(), 2e6f), 1476);
  EXPECT_EQ(bounds[1476], 2e6f);
  // The top bin's bound is lowered to the largest value.
  std::fill(weights.begin(), weights.end(), 0.0);
  bounds[1476] = 0;
  weights[40] = 1;
  weights[60] = 2;
  // .595 lies inside bin 60, which runs from .59 to .60. Lowering its bound keeps later
  // interpolation from giving a percentile above the largest exposure; bin 59 must keep its own
  // bound, the lower end of that interpolation.
  EXPECT_EQ(RaiseTopBin(bounds.data(), weights.data(), 0.595f), 60);
  EXPECT_EQ(bounds[60], 0.595f);
  EXPECT_EQ(bounds[59], 0.59f);
  // Nothing above bin 0.
  std::fill(weights.begin(), weights.end(), 0.0);
  weights[0] = 3;
  // With all the weight in bin 0 the top bin is 0, so there is no interval to interpolate in.
  EXPECT_EQ(RaiseTopBin(bounds.data(), weights.data(), 0.0f), 0);
}

TEST(ReportDistributions, ExceedanceWalk) {
  constexpr int kBins = ExposureBins::kBins;
  // The -1 is a value that the walk cannot produce, so an entry it did not write can be told from
  // a computed 0.
  std::vector<double> w(kBins, 0.0), user(kBins, -1.0), capita(kBins, -1.0);
  w[0] = 10;
  w[1] = 30;
  w[2] = 60;
  // 100 user weight of 400: the non-users count as zeros in bin 0.
  BuildAcuteExceedance(w.data(), 2, 100, 400, user.data(), capita.data());
  // Entry k is the percent above bin k: 100 - 10 = 90, then 90 - 30 = 60, then 0. Per capita the
  // same remainders are divided by 400, so 90 gives 22.5 and 60 gives 15.
  EXPECT_DOUBLE_EQ(user[0], 90);
  EXPECT_DOUBLE_EQ(user[1], 60);
  EXPECT_DOUBLE_EQ(user[2], 0);
  EXPECT_DOUBLE_EQ(capita[0], 22.5);
  EXPECT_DOUBLE_EQ(capita[1], 15);
  EXPECT_DOUBLE_EQ(capita[2], 0);
  EXPECT_EQ(user[3], -1.0);  // above the top bin: untouched
  // Rounding below 0 is clamped.
  w[2] = 60.0000001;
  BuildAcuteExceedance(w.data(), 2, 100, 400, user.data(), capita.data());
  EXPECT_EQ(user[2], 0.0);

  // DWLOC: cumulative percent from bin 0 on.
  std::vector<double> dw(kBins, 0.0), cumulative(kBins, 0.0);
  dw[0] = 25;
  dw[5] = 25;
  dw[1476] = 50;
  // Unlike the exceedance walk this one gets no top bin: it runs to bin 1476 and carries the sum
  // through empty bins, so bin 4 repeats the 25 of bin 0 and bin 1475 the 50 of bin 5.
  BuildDwlocCumulative(dw.data(), 100, cumulative.data());
  EXPECT_DOUBLE_EQ(cumulative[0], 25);
  EXPECT_DOUBLE_EQ(cumulative[4], 25);
  EXPECT_DOUBLE_EQ(cumulative[5], 50);
  EXPECT_DOUBLE_EQ(cumulative[1475], 50);
  EXPECT_DOUBLE_EQ(cumulative[1476], 100);
}

TEST(ReportDistributions, PercentilesInterpolateInsideTheirBin) {
  constexpr int kBins = ExposureBins::kBins;
  // The levels are percents exceeded, not percentiles: index 1 holds 90 for the 10th percentile
  // and index 15 holds .1 for the 99.9th.
  const std::array<float, 17> levels = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 5, 2.5f, 1, 0.5f, 0.25f, 0.1f, 0};
  std::vector<float> b(kBins, 0.0f);
  for (int k = 1; k <= 100; ++k) b[k] = k / 100.0f;
  // Half of the user weight in bin 50 (.49 to .50), half in bin 60 (.59 to .60).
  std::vector<double> w(kBins, 0.0), e(kBins, 0.0), c(kBins, 0.0);
  w[50] = 50;
  w[60] = 50;
  // Gives 100 percent exceeded up to bin 49, 50 percent from bin 50 to 59 and 0 at bin 60; the
  // percentiles below interpolate between these steps.
  BuildAcuteExceedance(w.data(), 60, 100, 100, e.data(), c.data());
  std::array<double, 17> u{};
  AcutePercentiles(b.data(), e.data(), 60, levels, u.data());
  // The target 90 lies between the 100 before bin 50 and the 50 after it: (100 - 90) / (100 - 50)
  // = .2, so .49 + .2 x .01 = .492. For the 60th, (50 - 40) / 50 gives the same fifth of bin 60.
  EXPECT_NEAR(u[1], 0.492, 1e-6);  // 10th: a fifth into bin 50
  EXPECT_NEAR(u[5], 0.500, 1e-6);  // 50th: the top of bin 50
  EXPECT_NEAR(u[6], 0.592, 1e-6);  // 60th: a fifth into bin 60
  EXPECT_NEAR(u[15], 0.59998, 1e-6);  // 99.9th: near the top of bin 60
  // The tables are doubles: only the bounds are singles.
  EXPECT_DOUBLE_EQ(u[1], b[49] + static_cast<double>(b[50] - b[49]) * (100.0 - 90.0f) / (100.0 - 50.0));

  // Non-users hold 96 percent of the person-day weight: the per-capita percentiles up to
  // the 95th are 0, with capped margins.
  BuildAcuteExceedance(w.data(), 60, 100, 2500, e.data(), c.data());
  std::array<double, 17> v{};
  AcutePercentiles(b.data(), c.data(), 60, levels, v.data());
  for (int j = 1; j <= 10; ++j) {
    EXPECT_EQ(v[j], 0.0) << j;
    EXPECT_EQ(PercentileMargin(1.0f, v[j]), 1000000);
  }
  // The target 2.5 lies between 4 percent before bin 50 and 2 percent after it, so the value is
  // .49 + .01 x 1.5 / 2 = .4975.
  EXPECT_GT(v[11], 0.49);

  // A maximum above the last regular bound: the 99.9th lies between B(1475) and it.
  std::vector<double> w2(kBins, 0.0), e2(kBins, 0.0), c2(kBins, 0.0);
  // The first part of this test used no bin above 60, so these bounds were still 0. Bin 1475 now
  // needs its real one, as the lower end of the top bin.
  for (int k = 101; k <= 1475; ++k) b[k] = static_cast<float>(std::pow(1.01, k - 100));
  w2[50] = 990;
  w2[1476] = 10;
  // Has to run before the percentiles: it gives bin 1476 its upper bound of 3,000,000, which is 0
  // until then, and returns the top bin that the next two calls need.
  const int top = RaiseTopBin(b.data(), w2.data(), 3e6f);
  BuildAcuteExceedance(w2.data(), top, 1000, 1000, e2.data(), c2.data());
  AcutePercentiles(b.data(), e2.data(), top, levels, u.data());
  // One percent of the weight is in the top bin, so the target .1 lies (1 - .1) / 1 = nine tenths
  // of the way into it.
  EXPECT_GT(u[15], b[1475]);
  EXPECT_LE(u[15], 3e6);
}

TEST(ReportDistributions, DwlocPercentilesRunFromTheLargestLevel) {
  constexpr int kBins = ExposureBins::kBins;
  const std::array<float, 17> levels = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 5, 2.5f, 1, 0.5f, 0.25f, 0.1f, 0};
  // Layout with M = 100, T = 1000: bin k's lower bound.
  std::vector<float> b(kBins, 0.0f);
  // The bounds fall as k rises: 1000 at bin 0, 559 at bin 49, 550 at bin 50 and 100 at bin 100.
  // The upper end of bin k is thus the bound of bin k - 1, the reverse of the exposure bins.
  for (int k = 0; k <= 100; ++k) b[k] = 900.0f * static_cast<float>(100 - k) / 100.0f + 100.0f;
  for (int k = 101; k <= 1474; ++k) b[k] = static_cast<float>(std::pow(0.99, k - 100) * 100);
  std::vector<double> w(kBins, 0.0), cumulative(kBins, 0.0);
  w[0] = 20;   // levels at the top, 1000
  w[50] = 80;  // levels between 550 and 559
  // Gives 20 percent from bin 0 to 49 and 100 percent from bin 50 on. A percentile here looks for
  // 100 minus its entry in levels, so index 3 with its 70 is the target of 30 percent.
  BuildDwlocCumulative(w.data(), 100, cumulative.data());
  std::array<double, 17> u{};
  DwlocPercentiles(b.data(), cumulative.data(), levels, u.data());
  // Targets of 10 and 20 percent fall into bin 0, which holds only its bound.
  EXPECT_EQ(u[1], 1000.0);
  EXPECT_EQ(u[2], 1000.0);
  // 30 percent: an eighth into bin 50 from its upper bound 559 towards 550.
  EXPECT_NEAR(u[3], 559 - 9 * 0.125, 1e-3);
  // The target of 99.9 percent leaves .1 / 80 = .00125 of the bin above its lower bound.
  EXPECT_NEAR(u[15], 550 + 9 * 0.00125, 1e-3);

  // 40 percent a seventh into bin 50, worked out in double precision.
  w[0] = 30;
  w[50] = 70;
  BuildDwlocCumulative(w.data(), 100, cumulative.data());
  DwlocPercentiles(b.data(), cumulative.data(), levels, u.data());
  // The bound difference is -9 and the fraction is (30 - 40) / (30 - 100) = 1 / 7, so the level is
  // 559 - 9 / 7, about 557.71. As above, the subtraction of the bounds is done in singles.
  EXPECT_DOUBLE_EQ(u[4], 559.0 + static_cast<double>(b[50] - b[49]) * (30.0 - 40.0f) / (30.0 - 100.0));
}

TEST(ReportDistributions, MarginsAndPercentsOfDose) {
  // An exposure of 0 or less has no quotient to use and takes the cap as its margin, the same
  // result as an exposure too small to matter, such as 1e-7 with its 10,000,000.
  EXPECT_EQ(PercentileMargin(1.0f, 0.0), 1000000);
  EXPECT_EQ(PercentileMargin(1.0f, -1.0), 1000000);
  EXPECT_EQ(PercentileMargin(1.0f, std::numeric_limits<double>::quiet_NaN()), 1000000);  // no integer from a NaN
  EXPECT_EQ(PercentileMargin(1.0f, 1e-7), 1000000);
  EXPECT_EQ(PercentileMargin(1.0f, 0.002), 500);
  // 1 / .003 = 333.3: the fraction is dropped.
  EXPECT_EQ(PercentileMargin(1.0f, 0.003), 333);
  EXPECT_FLOAT_EQ(PercentOfDose(0.002, 0.01f), 20.0f);
  // 0 / 0 would be a NaN, for which a comparison with a cap is false; an infinite percent does
  // pass such a comparison.
  EXPECT_TRUE(std::isinf(PercentOfDose(0.0, 0.0f)));  // no 0 / 0
  EXPECT_TRUE(std::isinf(PercentOfDose(0.002, 0.0f)));
}

// The headings over the two percentile tables of a population (report mode 0).
TEST(ReportPercentileHeadings, WordingByOrderUnitsAndDose) {
  // order 1 words the headings as "falling below" and 0 as "exceeding"; perKg selects the unit. A
  // case may list the headings of the first table alone, two lines instead of four.
  struct Case {
    const char* name;
    int perKg;
    const char* code;
    float pad;
    int order;
    std::vector<std::string> headings;
  };
  const Case cases[] = {
      {"per person, ascending", 0, "", 0, 1,
       {"  Estimated percentile of user-days falling below calculated exposure",
        "                       in mg/day",
        "  Estimated percentile of per-capita days falling below calculated exposure",
        "                            in mg/day"}},
      {"code P without an aPAD: named by the aRfD in use", 1, "P", 0, 0,
       {"  Estimated percentile of user-days exceeding calculated exposure",
        "    in mg/kg body-wt/day with Percent of aRfD",
        "  Estimated percentile of per-capita days exceeding calculated exposure",
        "    in mg/kg body-wt/day with Percent of aRfD"}},
      {"code P with an aPAD", 1, "P", 0.004f, 1,
       {"  Estimated percentile of user-days falling below calculated exposure",
        "    in mg/kg body-wt/day with Percent of aPAD"}},
      {"code N", 1, "N", 0, 1,
       {"  Estimated percentile of user-days falling below calculated exposure",
        "    in mg/kg body-wt/day with Margin of Exposure (MOE)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    ReportRig r(1);
    // The reports are written into the program folder, so each case gets a temporary one and reads
    // its own acute.tmp back.
    r.state.ProgramFolder = dir.path();
    r.run.Settings.DivideByBodyWeight = static_cast<int16_t>(c.perKg);
    r.run.Settings.EndpointCode = c.code;
    r.run.Settings.PopulationPAD[1] = c.pad;
    r.run.PercentileOrderFlag = c.order;
    setTotals(r, 1);
    r.acuteBounds(1, 0.004f);
    r.run.Totals.LargestExposure[1] = 0.005f;
    // Puts all of the user weight set by setTotals, 401, into one bin. The bin weights have to add
    // up to WeightUsers, because the distribution is taken as a percent of it.
    r.run.Bins.weight(1, 100) = 401;
    ASSERT_EQ(WriteAcutePopulationReports(r.run, 0), StepStatus::Ok);
    const auto lines = ReportRig::lines(dir.read("acute.tmp"));
    std::vector<std::string> headings;
    // A heading is two lines, the sentence and the unit line after it; stopping one line early
    // keeps lines[k + 1] in range.
    for (size_t k = 0; k + 1 < lines.size(); ++k)
      if (lines[k].rfind("  Estimated percentile of ", 0) == 0) headings.insert(headings.end(), {lines[k], lines[k + 1]});
    // Cuts the list to the number that the case names. It cannot lengthen it, so a missing heading
    // still fails the comparison.
    headings.resize(std::min(headings.size(), c.headings.size()));
    EXPECT_EQ(headings, c.headings);
  }
}

// Modes 1 and 2 turn the CEC percentiles into bounds from the per-capita distribution.
TEST(ReportCecModes, WindowsThenFinalBoundsWithTheirWarnings) {
  ReportRig r(3);
  AcuteRunSettings& s = r.run.Settings;
  s.CecBoundBasis = 0;
  // The settings hold the percent above the bound: 5 for the 95th percentile and 1 for the 99th.
  s.CecLowTailPercent = 100 - 95.0f;
  s.CecHighTailPercent = 100 - 99.0f;
  for (int p = 1; p <= 3; ++p) {
    r.acuteBounds(p, 1.0f);
    // Equal weights make the per-capita distribution the same as that of the users, so the bounds
    // can be worked out from the one filled bin.
    r.run.Totals.WeightAll[p] = r.run.Totals.WeightUsers[p] = 100;
    r.run.Totals.UserMean[p] = 0.5f;
    r.run.Totals.LargestExposure[p] = 1.0f;
    r.run.Bins.weight(p, 100) = 100;  // all in .99 to 1
  }
  r.run.Totals.UserMean[3] = 0;  // passed over: keeps its bounds
  // The 7 marks entries that the step has not written; populations count from 1, hence 4 entries
  // for 3 of them.
  r.run.Report.CecLowBound.assign(4, 7.0f);
  r.run.Report.CecHighBound.assign(4, 7.0f);
  ASSERT_EQ(WriteAcutePopulationReports(r.run, 1), StepStatus::Ok);
  // 95th: .99 + .01 x .95; 99th: .99 + .01 x .99.
  EXPECT_FLOAT_EQ(r.state.CecWindowLow[1], 0.9995f * 0.9f);
  EXPECT_FLOAT_EQ(r.state.CecWindowHigh[1], 0.9999f * 1.1f);
  EXPECT_FLOAT_EQ(r.run.Report.CecLowBound[1], r.state.CecWindowLow[1]);
  EXPECT_EQ(r.run.Report.CecLowBound[3], 7.0f);
  EXPECT_TRUE(r.ui.messages().empty());

  // The computing pass: population 1 inside its window, population 2 far above it.
  r.run.Bins.weight(2, 100) = 0;
  // Moves bin 100 of population 2 to 9.9 to 10, while its window from the first pass still ends at
  // 1.09989.
  r.acuteBounds(2, 10.0f);
  r.run.Totals.LargestExposure[2] = 10.0f;
  r.run.Bins.weight(2, 100) = 100;
  ASSERT_EQ(WriteAcutePopulationReports(r.run, 2), StepStatus::Ok);
  // The second pass stores the percentiles themselves, without the tenth. For population 2 the
  // 99th is 9.9 + .1 x .99 = 9.999.
  EXPECT_FLOAT_EQ(r.run.Report.CecLowBound[1], 0.9995f);
  EXPECT_FLOAT_EQ(r.run.Report.CecHighBound[2], 9.999f);
  const auto messages = r.ui.messages();
  ASSERT_EQ(messages.size(), 1u);  // the bounds miss the window: only the first warning
  EXPECT_EQ(messages[0].title, "CEC analysis for Population B");
  EXPECT_EQ(messages[0].icon, plat::Icon::Exclamation);
  EXPECT_EQ(messages[0].text,
            "The CEC percentile boundaries that you entered here do not map well onto the preliminary estimate of low "
            "and high exposure amounts corresponding to these percentiles made in the first pass for population "
            "Population B. Thus no exposure records falling within your boundaries were available to generate a CEC "
            "report. In this case, it is advisable to rerun your initial analysis with a wider spread between low and "
            "high percentiles, then use the 'Redo Last CEC' button with your initial values to generate the CEC report "
            "for this interval.");

  // Bounds reaching outside the window: the second warning.
  r.ui.clearCalls();
  // The high bound .9999 of population 1 now lies outside its window while the low bound .9995 is
  // still inside, so the two overlap in part.
  r.state.CecWindowHigh[1] = 0.9997f;
  ASSERT_EQ(WriteAcutePopulationReports(r.run, 2), StepStatus::Ok);
  // Population B is still outside its window and may warn as well, so the number is left open and
  // the first message is the one read, from the population that comes first.
  ASSERT_GE(r.ui.messages().size(), 1u);
  EXPECT_NE(r.ui.messages()[0].text.find("Population A. Thus some exposure records falling within your boundaries "
                                         "may not be used in generating the CEC report. In this case,"),
            std::string::npos);
}

// The low CEC bound inside the first bin interpolates from 0 at 100 percent.
TEST(ReportCecModes, LowBoundInsideTheFirstBin) {
  ReportRig r(1);
  AcuteRunSettings& s = r.run.Settings;
  s.CecLowTailPercent = 100 - 50.0f;
  s.CecHighTailPercent = 100 - 99.0f;
  r.acuteBounds(1, 1.0f);
  r.run.Totals.WeightAll[1] = r.run.Totals.WeightUsers[1] = 100;
  r.run.Totals.UserMean[1] = 0.005f;
  r.run.Totals.LargestExposure[1] = 0.01f;
  r.run.Bins.weight(1, 1) = 100;  // all in 0 to .01
  ASSERT_EQ(WriteAcutePopulationReports(r.run, 1), StepStatus::Ok);
  // Half of the only filled bin is .005 and 99 percent of it is .0099; mode 1 then widens both by
  // a tenth, to .0045 and .01089.
  EXPECT_FLOAT_EQ(r.run.Report.CecLowBound[1], 0.005f * 0.9f);
  EXPECT_FLOAT_EQ(r.run.Report.CecHighBound[1], 0.0099f * 1.1f);
}

}  // namespace
}  // namespace peakrun40
