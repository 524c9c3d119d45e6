// The exposure distribution section of one slice and its percentile tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/core/numforms.h"
#include "platform/core/textio.h"
#include "testing/golden.h"
#include "tolv10/core/reports/distribution_report.h"

namespace {

using tolv10::PeriodResults;

constexpr int kN = tolv10::kRunBinCount;
constexpr double kScale = 1e-6;  // bin scale of a maximum-exposure setting of 1

float Boundary(int i) { return static_cast<float>(kScale * std::pow(1.01, i)); }

// The bin of an exposure as the run fills them.
int BinOf(double e, bool& overflow) {
  if (e == 0.0) return 0;
  int k = static_cast<int>(std::floor(std::log(e / kScale) / std::log(1.01))) + 1;
  if (k < 1) k = 1;
  if (k > kN) {
    overflow = true;
    return kN + 1;
  }
  return k;
}

// One slice (kind 0, dermal) of a period, its report inputs and outputs.
struct Slice {
  static constexpr int k = 0, c = 2;
  PeriodResults results;
  tolv10::ReportContext ctx;
  std::vector<float> percentiles;
  tolv10::AggregateMoeTable moe{};
  tolv10::ExtraPercentiles extra;
  tolv10::DistributionOutputs outputs;
  float percentUsers = -1;
  int lineCount = 10;

  Slice() {
    results.resizeBins(kN);
    tolv10::FillReportPercentiles(percentiles);
    extra.ExtraPercentilesWanted = 1;
    ctx.run.AnalysisType = 1;
    ctx.run.RiskBasis = "N";
    ctx.run.AdjustForBodyWeight = 1;
    results.NoelByCategory = {10, 10, 10, 10, 10, 10, 10};
    results.RfdByCategory = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    for (auto& kind : results.BinScale) kind.fill(kScale);
  }

  // Users with these weights in these bins; the population weighs Wp.
  void fill(const std::vector<std::pair<int, int64_t>>& bins, double Wp, float mean, float highest) {
    double Wu = 0;
    for (const auto& [bin, weight] : bins) {
      results.BinWeights(k, c, bin) += weight;
      Wu += static_cast<double>(weight);
    }
    results.WeightedUsers = Wu;
    results.WeightedPopulation = Wp;
    results.UserMean[k][c] = mean;
    results.HighestExposure[k][c] = highest;
    results.ExposureSums[1][k][c] = Wu * mean;
    results.ExposureSums[2][k][c] = Wu * mean * mean * 1.5;
  }

  std::string write(int category = c) {
    plat::PrintWriter out;
    tolv10::WriteDistributionReport(out, ctx, k, category, lineCount, results, percentiles, tolv10::kPercentileCount,
                                    moe, extra, percentUsers, outputs);
    return out.contents();
  }
};

// Weights in five bins: 20 users at 0, 80 spread upwards; 400 in the population.
void Standard(Slice& s) {
  s.fill({{0, 20}, {300, 30}, {500, 30}, {700, 15}, {900, 5}}, 400, 0.05f, Boundary(900) * 0.9995f);
}

struct GoldenCase {
  const char* name;
  int type;
  const char* basis;
  int bodyWeight;
  int category;
  void (*setUp)(Slice&);
};

class DistributionGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(DistributionGolden, Section) {
  const GoldenCase& g = GetParam();
  Slice s;
  s.ctx.run.AnalysisType = g.type;
  s.ctx.run.RiskBasis = g.basis;
  s.ctx.run.AdjustForBodyWeight = g.bodyWeight;
  s.ctx.run.PeriodLast = 7;
  Standard(s);
  if (g.setUp) g.setUp(s);
  const std::string text = s.write(g.category);
  plat::testing::ExpectGoldenFile(text, TOLV10_TEST_DATA "/distribution", std::string(g.name) + ".txt");
  EXPECT_FLOAT_EQ(s.percentUsers, 25.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, DistributionGolden,
    ::testing::Values(
        GoldenCase{"type1_moe_per_kg", 1, "N", 1, 2, nullptr},
        GoldenCase{"type8_rfd_per_day", 8, "R", 0, 2, nullptr},
        GoldenCase{"type9_window", 9, "N", 1, 2, nullptr},
        GoldenCase{"type10", 10, "N", 0, 2, nullptr},
        GoldenCase{"type4_descending", 4, "N", 1, 2, [](Slice& s) { s.ctx.PercentileOrder = "D"; }},
        // Sequential types print only the bin warnings: the maximum lies above the last bin.
        GoldenCase{"type3_bin_warnings", 3, "N", 1, 2,
                   [](Slice& s) {
                     s.results.HighestExposure[0][2] = 3000.0f;
                     s.results.BinWeights(0, 2, kN + 1) = 1;
                     s.results.BinOverflow[0][2] = 1;
                   }},
        // Combined category, routes of different NOELs: aggregate MOE percentiles.
        GoldenCase{"combined_noels_differ", 2, "N", 1, 0,
                   [](Slice& s) {
                     s.results.NoelByCategory[0] = 0;
                     s.results.BinWeights(0, 0, 0) = 20;
                     for (const int b : {300, 500, 700, 900}) s.results.BinWeights(0, 0, b) = 20;
                     s.results.UserMean[0][0] = 0.05f;
                     s.results.HighestExposure[0][0] = 0.008f;
                     for (int j = 0; j <= 1; ++j)
                       for (int i = 1; i <= tolv10::kPercentileCount; ++i) s.moe[j][0][i] = 100.0f * i + j;
                   }}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

TEST(DistributionReport, TooFewFilledBins) {
  for (const int type : {1, 3}) {
    SCOPED_TRACE(type);
    Slice s;
    s.ctx.run.AnalysisType = type;
    s.fill({{0, 20}, {300, 80}}, 100, 0.01f, Boundary(300) * 0.999f);
    s.outputs.SummaryExposure[0][2] = {-7, -7, -7, -7};
    const std::string text = s.write();
    if (type == 1) {
      const std::vector<std::string> lines = plat::splitLines(text);
      ASSERT_GE(lines.size(), 4u);
      EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
                (std::vector<std::string>{"", "", "Insufficient distribution of exposures to compute distribution percentiles.",
                                          "The maximum exposure value for this exposure route is probably set too high."}));
      EXPECT_EQ(s.lineCount, 10 + 10 + 3);  // the summary block, then the two messages
      EXPECT_EQ(s.outputs.SummaryExposure[0][2][3], -7.0f);
    } else {
      EXPECT_EQ(text, "");
      EXPECT_EQ(s.lineCount, 10);
      // 80 % of the population above 0, all of it in bin 300, whose top is the maximum.
      const double expected = Boundary(299) + (Boundary(300) * 0.999f - Boundary(299)) * (79.9 / 80.0);
      EXPECT_NEAR(s.outputs.SummaryExposure[0][2][3], expected, expected * 1e-6);
    }
  }
}

// A slice without exposure (mean 0) or without users sets the percent of users and ends.
TEST(DistributionReport, SliceWithoutExposureEndsAfterThePercentOfUsers) {
  const struct {
    const char* what;
    float mean;
    int64_t users;
    float percent;
  } cases[] = {{"mean 0", 0.0f, 50, 12.5f}, {"no users", 0.02f, 0, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Slice s;
    s.fill({{300, c.users}}, 400, c.mean, 0.01f);
    s.outputs.SummaryExposure[0][2] = {-7, -7, -7, -7};
    EXPECT_EQ(s.write(), "");
    EXPECT_EQ(s.percentUsers, c.percent);
    EXPECT_EQ(s.lineCount, 10);
    EXPECT_EQ(s.outputs.SummaryExposure[0][2][1], -7.0f);
  }
}

// A per-user deviation of 0 or none (Wu <= 1) prints the "n/a" line.
TEST(DistributionReport, StandardDeviationNotAvailable) {
  const std::string naLine = "            Standard Deviation          n/a          n/a";
  const struct {
    const char* what;
    std::vector<std::pair<int, int64_t>> bins;
    double Wp;
  } cases[] = {
      {"equal exposures", {{0, 1}, {300, 2}, {301, 2}}, 10},
      {"one user", {{0, 1}}, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Slice s;
    s.fill(c.bins, c.Wp, 0.04f, 0.05f);
    const double S1 = s.results.ExposureSums[1][0][2], Wu = s.results.WeightedUsers;
    s.results.ExposureSums[2][0][2] = S1 * S1 / Wu;  // every user at the mean
    const std::vector<std::string> lines = plat::splitLines(s.write());
    EXPECT_NE(std::find(lines.begin(), lines.end(), naLine), lines.end());
  }
}

TEST(DistributionReport, MaximumAboveTheBinsAddsTheOverflowBin) {
  Slice s;
  s.ctx.run.AnalysisType = 5;
  s.fill({{0, 10}, {100, 40}, {kN + 1, 50}}, 100, 1.0f, 2000.0f);
  const std::vector<std::string> lines = plat::splitLines(s.write());
  const std::string top = plat::strForm(Boundary(kN));
  EXPECT_EQ(lines, (std::vector<std::string>{"", "  Warning! The maximum exposure for this distribution ( 2000)",
                                             "  exceeds the highest available bin (" + top + ")."}));
  // Half the weight lies in the overflow bin, which reaches up to the maximum.
  EXPECT_FLOAT_EQ(s.outputs.SummaryExposure[0][2][3], 2000.0f - (2000.0f - Boundary(kN)) * 0.002f);
  EXPECT_LE(s.outputs.ExtraExposure[0][2][10], 2000.0f);
}

TEST(DistributionReport, TopBoundaryNeverExceedsTheMaximum) {
  Slice s;
  s.ctx.run.AnalysisType = 3;
  const float highest = Boundary(499) * 1.004f;  // inside bin 500
  s.fill({{100, 50}, {500, 50}}, 100, 0.01f, highest);
  s.write();
  EXPECT_FLOAT_EQ(s.outputs.SummaryExposure[0][2][3], Boundary(499) + (highest - Boundary(499)) * 0.998f);
}

// A percentile whose exceedance falls exactly on a bin boundary takes the boundary; one at
// or below the exceedance of bin 0 is 0, and its risk cell is "n/a".
TEST(DistributionReport, PercentileOnABoundary) {
  Slice s;
  s.ctx.run.AnalysisType = 3;
  s.fill({{0, 60}, {10, 30}, {20, 10}}, 100, 0.01f, Boundary(20));
  s.write();
  EXPECT_EQ(s.outputs.ExtraExposure[0][2][5], Boundary(10));  // 90th percentile (10 % exceed)
  EXPECT_EQ(s.outputs.ExtraExposure[0][2][3], 0.0f);          // 50th: below the users at 0
  EXPECT_EQ(s.outputs.ExtraRisk[0][2][3], -1.0f);
  EXPECT_FLOAT_EQ(s.outputs.ExtraRisk[0][2][5], 10.0f / Boundary(10));
}

// Under "R" the per-capita percent of the RfD of the mean is the per-user one times the
// users' share; under "N" the per-capita margin is the per-user one divided by it.
TEST(DistributionReport, RiskOfTheMeans) {
  for (const char* basis : {"R", "N"}) {
    SCOPED_TRACE(basis);
    Slice s;
    s.ctx.run.RiskBasis = basis;
    Standard(s);
    const std::vector<std::string> lines = plat::splitLines(s.write());
    const auto row = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("Margin of Exposure") == 12 || l.find("Percent of RfD") == 12;
    });
    ASSERT_NE(row, lines.end());
    const double capita = std::stod(row->substr(35, 13)), user = std::stod(row->substr(48));
    if (std::string(basis) == "R") {
      EXPECT_NEAR(capita, user * 0.25, 0.5);
    } else {
      EXPECT_NEAR(capita, user / 0.25, 0.5);
    }
  }
}

TEST(PrintPercentileTable, RowsOrdersAndCells) {
  tolv10::ReportContext ctx;
  std::vector<float> percentiles;
  tolv10::FillReportPercentiles(percentiles);
  std::vector<double> exposures(17, 0.0);
  std::vector<float> risks(17, 0.0f);
  for (int i = 1; i <= 15; ++i) {
    exposures[i] = 0.001 * i;
    risks[i] = 100.0f * static_cast<float>(i);
  }
  exposures[1] = 0;          // "n/a" risk
  risks[2] = 1000000.0f;     // the cap
  risks[3] = 9.94f;          // one decimal below 10
  exposures[15] = 1234.5;    // four decimals from 1000 on
  risks[15] = 999999.0f;     // printed as a number

  const struct {
    const char* order;
    const char* basis;
    bool notApplicable;
    std::vector<std::string> lines;
  } cases[] = {
      {"A", "N", false,
       {"", " Percentile   Exposure      MOE            Percentile   Exposure      MOE   ",
        " ----------  ----------  ---------         ----------  ----------  ---------",
        "    10.00      0.000000       n/a             90.00      0.009000        900",
        "    20.00      0.002000    >1000000           95.00      0.010000       1000",
        "    30.00      0.003000         9.9           97.50      0.011000       1100",
        "    40.00      0.004000         400           99.00      0.012000       1200",
        "    50.00      0.005000         500           99.50      0.013000       1300",
        "    60.00      0.006000         600           99.75      0.014000       1400",
        "    70.00      0.007000         700           99.90     1234.5000     999999",
        "    80.00      0.008000         800"}},
      {"D", "R", true,
       {"", " Percentile   Exposure    % of RfD         Percentile   Exposure    % of RfD",
        " ----------  ----------  ---------         ----------  ----------  ---------",
        "    90.00        n/a          n/a             10.00        n/a           900",
        "    80.00        n/a       >1000000            5.00        n/a          1000",
        "    70.00        n/a             10            2.50        n/a          1100",
        "    60.00        n/a            400            1.00        n/a          1200",
        "    50.00        n/a            500            0.50        n/a          1300",
        "    40.00        n/a            600            0.25        n/a          1400",
        "    30.00        n/a            700            0.10        n/a        999999",
        "    20.00        n/a            800"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    ctx.PercentileOrder = c.order;
    ctx.run.RiskBasis = c.basis;
    plat::PrintWriter out;
    int count = 4;
    tolv10::PrintPercentileTable(out, ctx, exposures, risks, percentiles, 15, count, c.notApplicable);
    EXPECT_EQ(plat::splitLines(out.contents()), c.lines);
    EXPECT_EQ(count, 4 + 3 + 8);
  }
}

// Against the weighted percentiles of the exposures themselves: each reported per-capita
// percentile lies in the bin that holds the exact value.
TEST(DistributionReport, PercentilesLieInTheBinOfTheExactValue) {
  std::mt19937 random(20240611u);
  std::lognormal_distribution<double> exposure(std::log(0.002), 1.6);
  std::uniform_int_distribution<int> weight(1, 5000);
  struct User {
    double e;
    int64_t w;
  };
  std::vector<User> users(600);
  for (User& u : users) u = {exposure(random), weight(random)};
  for (int i = 0; i < 40; ++i) users[static_cast<std::size_t>(i)].e = 0.0;  // users at 0
  const double nonUsers = 400000;

  Slice s;
  s.ctx.run.AnalysisType = 3;
  bool overflow = false;
  double Wu = 0, max = 0;
  for (const User& u : users) {
    s.results.BinWeights(0, 2, BinOf(u.e, overflow)) += u.w;
    Wu += static_cast<double>(u.w);
    max = std::max(max, u.e);
  }
  ASSERT_FALSE(overflow);
  s.results.WeightedUsers = Wu;
  s.results.WeightedPopulation = Wu + nonUsers;
  s.results.UserMean[0][2] = 0.01f;
  s.results.HighestExposure[0][2] = static_cast<float>(max);
  const std::array<std::array<int, 11>, 2> indexLists = {{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                                          {0, 10, 11, 12, 13, 14, 15, 15, 15, 15, 15}}};
  std::sort(users.begin(), users.end(), [](const User& a, const User& b) { return a.e < b.e; });
  for (const auto& indices : indexLists) {
    s.extra.ExtraPercentileIndex = indices;
    s.write();
    for (int m = 1; m <= 10; ++m) {
      const double P = s.percentiles[static_cast<std::size_t>(indices[static_cast<std::size_t>(m)])];
      // The exact value: the smallest exposure with at most P percent of the population above it.
      double above = 0;  // weight of the users above 0 (non-users are at 0)
      for (const User& u : users)
        if (u.e > 0) above += static_cast<double>(u.w);
      double exact = 0;
      for (const User& u : users) {
        if (above / s.results.WeightedPopulation * 100.0 <= P) break;
        if (u.e == 0) continue;
        above -= static_cast<double>(u.w);
        exact = u.e;
      }
      const float reported = s.outputs.ExtraExposure[0][2][static_cast<std::size_t>(m)];
      SCOPED_TRACE(testing::Message() << "P " << P << " exact " << exact << " reported " << reported);
      if (exact == 0.0) {
        EXPECT_EQ(reported, 0.0f);
        continue;
      }
      const int bin = BinOf(exact, overflow);
      EXPECT_GE(reported, bin == 1 ? 0.0f : Boundary(bin - 1) * (1 - 1e-6f));
      EXPECT_LE(reported, Boundary(bin) * (1 + 1e-6f));
    }
  }
}

}  // namespace
