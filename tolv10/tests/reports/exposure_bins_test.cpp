// The period's bins, moments and maxima, and the combined margin-of-exposure histogram.
#include "tolv10/core/driver/exposure_bins.h"
#include "tolv10/core/reports/bin_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>

namespace tolv10 {
namespace {

// Checks how single exposures become logarithmic bins, weighted power sums and maxima, and how
// route exposures become risk sums and margin-of-exposure counts. Tests that store results begin
// with a newly sized PeriodResults. SetBinScales or a direct write then fixes the scale of a
// (kind, category) slice before AddToExposureBins or ExposureBinOf reads it, because a bin number
// has meaning only against its scale. The combined margin tests fill an iteration table by kind
// and category, and check both the risks returned and the histogram cells reached.
PeriodResults FreshPeriod() {
  PeriodResults r;
  r.resizeBins(kRunBinCount);
  return r;
}

// The int64_t{0} start value sets the type accumulate adds in; a plain 0 would narrow the sum to
// int.
int64_t TotalBinWeight(const PeriodResults& r) {
  return std::accumulate(r.BinWeightsData.begin(), r.BinWeightsData.end(), int64_t{0});
}

// The expected values fit floor(ln(exposure / scale) / ln 1.01) + 1, so bins are about 1% wide.
// For 100 the ratio is 1,000,000 and 13.8155 / 0.00995 = 1388.4, giving bin 1389. For half the
// scale, -69.7 rounds down to -70, giving -69.
TEST(ExposureBins, BinIndexAgainstTheScale) {
  const double scale = 100.0 / 1000000.0;
  EXPECT_EQ(ComputeBinIndex(scale, scale), 1);
  EXPECT_EQ(ComputeBinIndex(1.02 * scale, scale), 2);
  EXPECT_EQ(ComputeBinIndex(0.5 * scale, scale), -69);  // clamped to 1 by the caller
  EXPECT_EQ(ComputeBinIndex(100.0, scale), 1389);  // the estimated maximum
  EXPECT_EQ(ComputeBinIndex(170.0, scale), 1442);
  // Held to the 16-bit range: no logarithm (0, a negative value or scale) is the lowest,
  // a zero scale the highest.
  EXPECT_EQ(ComputeBinIndex(0.0, scale), -32768);
  EXPECT_EQ(ComputeBinIndex(-1.0, scale), -32768);
  EXPECT_EQ(ComputeBinIndex(1.0, -scale), -32768);
  EXPECT_EQ(ComputeBinIndex(1.0, 0.0), 32767);
}

TEST(ExposureBins, ClampsBelowTheScaleAndFlagsOnlyTheOverflowingCell) {
  PeriodResults r = FreshPeriod();
  ExposureSources s;
  s.IncludeNonDietary = true;
  s.IncludeDermal = true;
  // An estimate of 100 gives the scale 100 / 1,000,000 = 0.0001, which the assertion below
  // confirms before the bins are judged by it.
  SetBinScales(r, s, 100, 100, 100, false);
  const double scale = r.BinScale[0][2];
  ASSERT_DOUBLE_EQ(scale, 0.0001);
  AddToExposureBins(r, 0, 2, static_cast<float>(0.5 * scale), 3, false);
  EXPECT_EQ(r.BinWeights(0, 2, 1), 3);
  AddToExposureBins(r, 0, 2, 100.0f, 5, false);
  EXPECT_EQ(r.BinWeights(0, 2, 1389), 5);
  EXPECT_EQ(r.BinOverflow[0][2], 0);
  // The formula gives 1442 for 170, which is past the last regular bin. The weight is kept in the
  // extra bin kRunBinCount + 1 and the slice is flagged, while 100 in bin 1389 raised no flag.
  AddToExposureBins(r, 0, 2, 170.0f, 7, false);
  EXPECT_EQ(r.BinWeights(0, 2, kRunBinCount + 1), 7);
  for (int k = 0; k < kResultKinds; ++k)
    for (int c = 0; c < kCategories; ++c)
      EXPECT_EQ(r.BinOverflow[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)], k == 0 && c == 2 ? 1 : 0)
          << k << "," << c;
}

// Once a slice has binned enough exposures it finds bins in its cells: every value must
// still get the formula's bin, at the bin starts above all, below and beyond the bins too,
// for scales of every size (one too large for cells keeps the formula), and again after the
// scale changes.
TEST(ExposureBins, CellsGiveTheFormulasBins) {
  // The reference result: zero has bin 0 to itself, and anything else is clamped to 1 through
  // kRunBinCount + 1, so tiny and negative values share bin 1.
  const auto formula = [](double scale, float e) {
    return e == 0.0f ? 0 : std::clamp(ComputeBinIndex(static_cast<double>(e), scale), 1, kRunBinCount + 1);
  };
  // The fixed seed keeps the random values the same from run to run, so a failure can be repeated.
  std::mt19937 random(7);
  for (const double scale : {kFallbackBinScale, 1e-9, 0.37, 1234.5, 3e-40, 1e33}) {
    SCOPED_TRACE(scale);
    PeriodResults r = FreshPeriod();
    r.BinScale[2][4] = scale;
    // The results are ignored here: the calls only bring the slice to the count at which it builds
    // its cells.
    for (int i = 0; i < 20000; ++i) ExposureBinOf(r, 2, 4, static_cast<float>(scale) * 3.0f, false);
    const BinCells& cells = r.BinCellsData[2][4];
    EXPECT_EQ(cells.cells.empty(), scale > 1e30 || scale < 1e-37);  // beyond floats, among subnormals
    std::vector<float> values = {0.0f, -1.0f, std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::max()};
    for (const BinCells::Cell& c : cells.cells) {
      // An infinite split has no finite neighbours to test, so its bit pattern less one is used,
      // which for positive infinity is the largest finite float.
      const float at = std::isinf(c.split) ? std::bit_cast<float>(std::bit_cast<uint32_t>(c.split) - 1) : c.split;
      // Tests the split and the float on either side, where an error of one step would show. A
      // split above 1e38 steps down both times, so no infinity arises.
      values.insert(values.end(), {at, std::nextafter(at, 0.0f), std::nextafter(at, 1e38f)});
    }
    std::uniform_real_distribution<double> decades(-3.0, 7.0);
    // Exponents drawn evenly from -3 to 7 spread the values over all bins and beyond both ends.
    // The cap at 3e38 matters for the scale 1e33, where 1e33 * 1e7 would not fit a float.
    for (int i = 0; i < 100000; ++i)
      values.push_back(static_cast<float>(std::min(scale * std::pow(10.0, decades(random)), 3e38)));
    for (const float e : values) ASSERT_EQ(ExposureBinOf(r, 2, 4, e, false), formula(scale, e)) << e;
    // The scale is written directly, with no call that announces the change, so the lookup itself
    // must notice that its cells are out of date. A factor of 1.5 moves values by about 41 bins,
    // so stale cells would fail the comparison.
    r.BinScale[2][4] = scale * 1.5;
    for (int i = 0; i < 20000; ++i)
      ASSERT_EQ(ExposureBinOf(r, 2, 4, values[static_cast<std::size_t>(i) % values.size()], false),
                formula(scale * 1.5, values[static_cast<std::size_t>(i) % values.size()]));
  }
}

TEST(ExposureBins, ZeroGoesToBinZeroAndStillMeetsTheMomentsAndTheMaximum) {
  PeriodResults r = FreshPeriod();
  SetBinScales(r, ExposureSources{}, 100, 100, 100, false);
  AddToExposureBins(r, 1, 3, 0.0f, 4, false);
  EXPECT_EQ(r.BinWeights(1, 3, 0), 4);
  EXPECT_EQ(r.ExposureSums[1][1][3], 0.0);
  EXPECT_EQ(r.HighestExposure[1][3], 0.0f);
  AddToExposureBins(r, 1, 3, 2.0f, 4, false);
  AddToExposureBins(r, 1, 3, 3.0f, 1, false);
  // The first index of ExposureSums is the power, then come kind and category. Each exposure
  // counts by its weight, so 2 with weight 4 and 3 with weight 1 give 11 here and 25 for the
  // squares; the maximum ignores weights.
  EXPECT_DOUBLE_EQ(r.ExposureSums[1][1][3], 2.0 * 4 + 3.0);
  EXPECT_DOUBLE_EQ(r.ExposureSums[2][1][3], 4.0 * 4 + 9.0);
  EXPECT_EQ(r.HighestExposure[1][3], 3.0f);
}

TEST(ExposureBins, CalibrationPassChangesMaximaAndMomentsButNoBin) {
  PeriodResults r = FreshPeriod();
  // The last argument selects the calibration pass. Slice (0, 4) then gets the scale 1, while the
  // total, category 0, gets 0 because no route is included.
  SetBinScales(r, ExposureSources{}, 100, 100, 100, true);
  EXPECT_EQ(r.BinScale[0][4], 1.0);
  EXPECT_EQ(r.BinScale[0][0], 0.0);
  AddToExposureBins(r, 0, 4, 0.25f, 2, true);
  AddToExposureBins(r, 0, 4, 0.0f, 2, true);
  EXPECT_EQ(r.HighestExposure[0][4], 0.25f);
  EXPECT_DOUBLE_EQ(r.ExposureSums[1][0][4], 0.5);
  EXPECT_EQ(TotalBinWeight(r), 0);
}

TEST(ExposureBins, WeightsAddPastThirtyTwoBits) {
  PeriodResults r = FreshPeriod();
  SetBinScales(r, ExposureSources{}, 100, 100, 100, false);
  // Three weights of 1,000,000,000 exceed the signed 32-bit limit of 2,147,483,647, though each
  // one fits. Zero exposures put them all in the same bin.
  for (int i = 0; i < 3; ++i) AddToExposureBins(r, 0, 4, 0.0f, 1000000000, false);
  EXPECT_EQ(r.BinWeights(0, 4, 0), 3000000000LL);
}

TEST(ExposureBins, ScalesFollowTheRoutesAndAZeroEstimateTakesTheDefault) {
  PeriodResults r = FreshPeriod();
  ExposureSources s;
  s.IncludeNonDietary = true;
  s.IncludeInhal = true;
  s.IncludeOral = true;
  // The estimates are passed in the order inhalation, dermal, oral. The total's scale comes from
  // the largest included one, 1000 / 1,000,000 = 0.001, and not from their sum.
  SetBinScales(r, s, 10, 0, 1000, false);
  EXPECT_DOUBLE_EQ(r.BinScale[0][1], 0.00001);
  EXPECT_DOUBLE_EQ(r.BinScale[0][2], kFallbackBinScale);  // dermal estimate 0
  EXPECT_DOUBLE_EQ(r.BinScale[1][3], 0.001);
  EXPECT_DOUBLE_EQ(r.BinScale[0][6], 0.001);
  EXPECT_DOUBLE_EQ(r.BinScale[2][0], 0.001);  // largest included route
  AddToExposureBins(r, 0, 2, 0.0001f, 1, false);
  EXPECT_EQ(r.BinWeights(0, 2, 1), 1);
}

TEST(MoeHistogram, DecadesAndIndexes) {
  struct Case {
    float m;
    int decade, index;
  };
  // Decade d holds margins from 10^(d-1) up to 10^d, and the index is the margin divided by
  // 10^(d-2), cut to a whole number: 999 / 10 gives 99 in decade 3. Decade 1 also takes smaller
  // margins, and decade 6 takes all larger ones with the index capped at 100, as 5,000,000 /
  // 10,000 = 500 shows.
  const Case cases[] = {{9.99f, 1, 99}, {10.0f, 2, 10}, {99999.0f, 5, 99}, {250000.0f, 6, 25},
                        {0.05f, 1, 0},  {999.0f, 3, 99}, {1000.0f, 4, 10}, {5000000.0f, 6, 100}};
  for (const Case& c : cases) {
    PeriodResults r = FreshPeriod();
    AddToMoeHistogram(r, c.m, 1, 6);
    EXPECT_EQ(r.MoeHistogram[1][static_cast<std::size_t>(c.decade)][static_cast<std::size_t>(c.index)], 6) << c.m;
    EXPECT_EQ(r.MoeHistogramWeight[1], 6.0) << c.m;
  }
}

// The oral NOEL is set although its route is off, so an oral exposure that leaked into the total
// would change the risk.
ExposureSources TwoRouteNoelRun() {
  ExposureSources s;
  s.IncludeNonDietary = true;
  s.IncludeInhal = true;
  s.IncludeDermal = true;
  s.NoelInhal = 10;
  s.NoelDermal = 100;
  s.NoelOral = 1000;
  return s;
}

int64_t HistogramTotal(const PeriodResults& r) {
  int64_t sum = 0;
  for (const auto& kind : r.MoeHistogram)
    for (const auto& decade : kind) sum = std::accumulate(decade.begin(), decade.end(), sum);
  return sum;
}

TEST(CombinedMoe, RiskSumsOfTheIncludedRoutes) {
  IterationExposureTable x{};
  x[0][1] = 1;     // inhalation, NOEL 10
  x[0][2] = 20;    // dermal, NOEL 100
  x[1][2] = 50;
  x[2][1] = 1;
  x[2][2] = 70;
  x[0][3] = 500;   // oral is not in the total
  PeriodResults r = FreshPeriod();
  std::array<float, 3> risk{};
  ASSERT_TRUE(AddCombinedMarginOfExposure(r, TwoRouteNoelRun(), x, 2, 1, risk));
  EXPECT_FLOAT_EQ(risk[0], 0.3f);
  EXPECT_FLOAT_EQ(risk[1], 0.5f);
  EXPECT_FLOAT_EQ(risk[2], 0.8f);
  EXPECT_EQ(r.MoeHistogram[0][1][33], 2);  // m = 3.33
  EXPECT_EQ(r.MoeHistogram[1][1][20], 2);  // m = 2
  EXPECT_EQ(r.MoeHistogram[2][1][12], 2);  // m = 1.25
  EXPECT_EQ(r.MoeHistogramWeight[2], 2.0);
}

// The risk 0.0000005 has a margin of 2,000,000, whose index 200 is capped at 100. A zero risk has
// no finite margin, so it leaves both the counts and the weight total untouched.
TEST(CombinedMoe, ZeroRiskAddsNothingAndATinyOneGoesToTheCap) {
  IterationExposureTable x{};
  x[0][1] = 0.000005f;  // risk 0.0000005
  PeriodResults r = FreshPeriod();
  std::array<float, 3> risk{};
  ASSERT_TRUE(AddCombinedMarginOfExposure(r, TwoRouteNoelRun(), x, 9, 0, risk));
  EXPECT_EQ(r.MoeHistogram[0][6][100], 9);
  EXPECT_EQ(r.MoeHistogramWeight[0], 9.0);
  EXPECT_EQ(r.MoeHistogramWeight[1], 0.0);  // kinds 1 and 2 had risk 0
  EXPECT_EQ(r.MoeHistogramWeight[2], 0.0);
  EXPECT_EQ(HistogramTotal(r), 9);
}

TEST(CombinedMoe, HistogramStaysEmptyWithOneRouteTheRfdBasisOrTheSecondCecPass) {
  IterationExposureTable x{};
  x[0][1] = 1;
  x[0][2] = 1;
  ExposureSources oneRoute = TwoRouteNoelRun();
  oneRoute.IncludeDermal = false;
  ExposureSources rfd = TwoRouteNoelRun();
  rfd.NoelBasis = false;
  const struct {
    ExposureSources s;
    int cecPass;
  } cases[] = {{oneRoute, 0}, {rfd, 0}, {TwoRouteNoelRun(), 2}};
  for (const auto& c : cases) {
    PeriodResults r = FreshPeriod();
    // Starting from ones shows that a refused call clears the caller's risks instead of leaving
    // old values there.
    std::array<float, 3> risk{1, 1, 1};
    EXPECT_FALSE(AddCombinedMarginOfExposure(r, c.s, x, 1, c.cecPass, risk));
    EXPECT_EQ(risk, (std::array<float, 3>{}));
    EXPECT_EQ(HistogramTotal(r), 0);
  }
}

// Kind 2 takes categories 4 and 5 from row 0, since its own row has none: (500 + 200 + 300) / 1000
// = 1. Kind 1 stays at 400/1000.
TEST(CombinedMoe, OralTermOfKindsZeroAndTwoCarriesDietaryAndWater) {
  ExposureSources s = TwoRouteNoelRun();
  s.IncludeDermal = false;
  s.IncludeOral = true;
  IterationExposureTable x{};
  x[0][3] = 100;
  x[0][4] = 200;
  x[0][5] = 300;
  x[1][3] = 400;
  x[2][3] = 500;
  s.IncludeDietary = true;
  s.NWaterYears = 2;
  std::array<float, 3> withDiet = ComputeRiskSums(s, x);
  EXPECT_FLOAT_EQ(withDiet[0], 0.6f);
  EXPECT_FLOAT_EQ(withDiet[1], 0.4f);
  EXPECT_FLOAT_EQ(withDiet[2], 1.0f);
  // The table still holds the dietary and water amounts, so the lower sums show that the switches,
  // not the data, decide what is added.
  s.IncludeDietary = false;
  s.NWaterYears = 0;
  std::array<float, 3> residentialOnly = ComputeRiskSums(s, x);
  EXPECT_FLOAT_EQ(residentialOnly[0], 0.1f);
  EXPECT_FLOAT_EQ(residentialOnly[2], 0.5f);
}

}  // namespace
}  // namespace tolv10
