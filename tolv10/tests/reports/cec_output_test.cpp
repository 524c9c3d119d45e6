// The critical-exposure bounds from the bins of the first pass, and the records and header
// of TolvCEC.tmp read back by the CEC report's reader.
#include "tolv10/core/driver/cec_output.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"
#include "tolv10/core/reports/cec_record_file.h"

namespace tolv10 {
namespace {

// Checks how the critical-exposure bounds are found and how the records between them are written.
// The bounds tests pack bin weights into a PeriodResults through Period; Compute turns percentiles
// into percents above, runs ComputeCecBounds and gathers status, bounds and message. The record
// tests fill an exposure table and route rows by hand and compare the printed text character for
// character. The file tests write a header, in one case with a record after it, which
// CecRecordReader then reads back, so writer and reader have to agree on the layout.
constexpr double kScale = 0.0001;
constexpr ExposureCell kTotalCell{2, 0};

// A first-pass period whose tested cell has the given bin weights; population = users = W.
PeriodResults Period(std::initializer_list<std::pair<int, int64_t>> bins, double W, float maximum) {
  PeriodResults r;
  // Sizing comes first because the weights below are stored into these bins, up to the overflow
  // bin at kRunBinCount + 1.
  r.resizeBins(kRunBinCount);
  r.BinScale[2][0] = kScale;
  for (const auto& [bin, w] : bins) r.BinWeights(2, 0, bin) = w;
  r.WeightedPopulation = W;
  // Users equal the population here, so there are no non-users; a test that wants some lowers
  // WeightedUsers afterwards, and the difference counts as exposure 0.
  r.WeightedUsers = W;
  r.HighestExposure[2][0] = maximum;
  return r;
}

// Upper edge of bin k: each edge lies 1% above the one before, so bin k runs from Upper(k - 1) to
// Upper(k). The power is taken in double and rounded to float once, at the end.
float Upper(int k) { return static_cast<float>(std::pow(1.01, k) * kScale); }

struct Bounds {
  int status;
  float low, high;
  std::string message;
};

Bounds Compute(const PeriodResults& r, float lowPercentile, float highPercentile) {
  plat::ScriptedUi ui;
  // No exposure is negative, so a bound still at -1 shows that ComputeCecBounds did not set it.
  float low = -1, high = -1;
  // The function takes the percent of the population above each bound, so the 75th percentile goes
  // in as 25.
  const int status = ComputeCecBounds(r, kTotalCell, 100 - lowPercentile, 100 - highPercentile, low, high, ui);
  std::string message;
  if (!ui.messages().empty()) {
    const plat::UiCall m = ui.messages().front();
    EXPECT_EQ(m.title, "CEC Computation");
    EXPECT_EQ(m.icon, plat::Icon::Information);
    message = m.text;
  }
  return {status, low, high, message};
}

TEST(CecBoundsFromBins, HandComputedBinTable) {
  // 10% zeros, then 30%, 40% and 20% of the weight in bins 100, 200 and 300.
  const PeriodResults r = Period({{0, 10}, {100, 30}, {200, 40}, {300, 20}}, 100, Upper(300) * 0.999f);
  // Linear interpolation on the percent above: (60 - 25) / (60 - 20) = 0.875 of the way through
  // bin 200, and (20 - 5) / (20 - 0) = 0.75 of the way through bin 300.
  const Bounds b = Compute(r, 75, 95);
  ASSERT_EQ(b.status, 0) << b.message;
  // 25% above lies in bin 200 (60% above its lower edge, 20% above its upper one).
  EXPECT_FLOAT_EQ(b.low, Upper(199) + (Upper(200) - Upper(199)) * 0.875f);
  // 5% above lies in bin 300 (20% above its lower edge, none above its upper one).
  EXPECT_FLOAT_EQ(b.high, Upper(299) + (Upper(300) - Upper(299)) * 0.75f);
}

TEST(CecBoundsFromBins, AllZeroExposureLacksVariation) {
  const Bounds b = Compute(Period({{0, 100}}, 100, 0), 90, 99);
  EXPECT_EQ(b.status, 1);
  EXPECT_EQ(b.message, kCecNotEnoughVariation);
  EXPECT_EQ(b.low, -1.0f);  // left as they were
  EXPECT_EQ(b.high, -1.0f);
}

TEST(CecBoundsFromBins, LowPercentileAmongTheUnexposedGivesNoLowBound) {
  // 60% of the weighted population without exposure: 40 users with exposure out of 100.
  PeriodResults r = Period({{0, 20}, {50, 20}, {60, 20}}, 100, Upper(60));
  // The 40 non-users and the 20 users in bin 0 make up the 60% at zero, so the 50th percentile
  // falls among them.
  r.WeightedUsers = 60;
  const Bounds b = Compute(r, 50, 99);
  EXPECT_EQ(b.status, 1);
  EXPECT_EQ(b.message, kCecLowBoundZero);
}

TEST(CecBoundsFromBins, HighPercentileOfHundredIsTheLargestExposure) {
  // Half a percent above the lower edge of bin 300, so the maximum differs from both edges and a
  // result taken from an edge would fail.
  const float maximum = Upper(299) * 1.005f;
  const Bounds b = Compute(Period({{0, 10}, {100, 30}, {200, 40}, {300, 20}}, 100, maximum), 50, 100);
  ASSERT_EQ(b.status, 0);
  EXPECT_EQ(b.high, maximum);
}

TEST(CecBoundsFromBins, OverflowBinBoundedByTheMaximumTakesPartInTheInterpolation) {
  const float maximum = 300.0f;  // far beyond the last bin (about 167 at this scale)
  // The overflow bin has 25% above its lower edge and nothing above the maximum, so 10% above lies
  // (25 - 10) / 25 = 0.6 of the way from the last regular edge to the maximum.
  const Bounds b = Compute(Period({{0, 50}, {1000, 25}, {kRunBinCount + 1, 25}}, 100, maximum), 60, 90);
  ASSERT_EQ(b.status, 0);
  EXPECT_FLOAT_EQ(b.high, Upper(kRunBinCount) + (maximum - Upper(kRunBinCount)) * 0.6f);
}

TEST(CecBoundsFromBins, PercentAboveIsComparedInSinglePrecision) {
  // Per cent above bin 10 is 50.000000000000014 in double precision, 50 in single: the
  // search for the 50th percentile ends there instead of going on to bin 20.
  const Bounds b = Compute(Period({{0, 1}, {10, 2}, {20, 3}}, 6, Upper(20)), 50, 99);
  ASSERT_EQ(b.status, 0);
  EXPECT_FLOAT_EQ(b.low, Upper(10));
}

TEST(CecBoundsFromBins, HighBoundOfZero) {
  // 70% of the weighted population at 0 (60% non-users, 10% users without exposure): the
  // low percentile 95 lies among the exposed, the high percentile 50 among the zeros.
  PeriodResults r = Period({{0, 10}, {50, 20}, {60, 10}}, 100, Upper(60));
  r.WeightedUsers = 40;
  // The percentiles are given in falling order on purpose: only then can the low bound be found
  // while the high one is zero, which is what brings up the second message.
  const Bounds b = Compute(r, 95, 50);
  EXPECT_EQ(b.status, 1);
  EXPECT_EQ(b.message, kCecHighBoundZero);
}

// Records.
ExposureSources DietaryRun(int waterYears) {
  ExposureSources s;
  s.IncludeDietary = true;
  s.NWaterYears = waterYears;
  return s;
}

ExposureSources ResidentialRun() {
  // Starts from a run without water years, so its records end at the statistical weight and carry
  // no water year.
  ExposureSources s = DietaryRun(0);
  s.IncludeNonDietary = true;
  s.IncludeInhal = s.IncludeDermal = s.IncludeOral = true;
  return s;
}

IterationIdentity Someone() {
  IterationIdentity who;
  who.ParticipantNumber = 1234;
  who.HouseholdNumber = 56789;
  who.SamplePersonNumber = 2;
  who.Iteration = 7;
  who.Sex = 1;
  who.Age = 34;
  who.BodyWeight = 71.5f;
  who.StatisticalWeight = 40000;
  who.WaterYear = 1967;
  return who;
}

TEST(CecRecordWriter, TestedCellFollowsTheSources) {
  EXPECT_EQ(CecExposureCell(ResidentialRun()).kind, 2);
  EXPECT_EQ(CecExposureCell(ResidentialRun()).category, 0);
  EXPECT_EQ(CecExposureCell(DietaryRun(3)).category, 6);
  EXPECT_EQ(CecExposureCell(DietaryRun(0)).category, 4);
  ExposureSources water;
  water.NWaterYears = 2;
  EXPECT_EQ(CecExposureCell(water).category, 5);
}

TEST(CecRecordWriter, BothBoundsAreInclusive) {
  IterationExposureTable x{};
  CecRowTable rows;
  rows.resize(0);
  // 0.49999997f and 2.0000002f are the floats next to 0.5 below and next to 2 above, so the last
  // two cases miss the bounds by the smallest possible step.
  const struct {
    float e;
    bool written;
  } cases[] = {{0.5f, true}, {2.0f, true}, {1.0f, true}, {0.49999997f, false}, {2.0000002f, false}};
  for (const auto& c : cases) {
    // A dietary run without water is tested on category 4, so this one cell decides whether the
    // record is written.
    x[0][4] = c.e;
    plat::PrintWriter out;
    EXPECT_EQ(WriteCecRecord(out, DietaryRun(0), Someone(), x, {6, 3}, rows, 0.5f, 2.0f), c.written) << c.e;
    EXPECT_EQ(out.contents().empty(), !c.written);
  }
}

TEST(CecRecordWriter, DietaryRunWritesKindZeroCategoriesFourToSixAndNoRouteRows) {
  IterationExposureTable x{};
  x[0][4] = 0.25f;
  x[0][6] = 0.75f;  // water 0: not written
  CecRowTable rows;
  rows.resize(0);
  plat::PrintWriter out;
  ASSERT_TRUE(WriteCecRecord(out, DietaryRun(5), Someone(), x, {6, 3}, rows, 0.1f, 1.0f));
  // The identity line ends with the water year because the run has water years. The third number
  // is a fixed 1 that comes from no field of Someone. Then follow the count of exposure lines with
  // the lines themselves, and a count of 0 for the route rows.
  EXPECT_EQ(out.contents(),
            " 1234  56789  1  2  7  1  34  71.5  40000  1967 \r\n"
            " 2 \r\n"
            " 0  4  .25 \r\n"
            " 0  6  .75 \r\n"
            " 0 \r\n");
}

TEST(CecRecordWriter, ResidentialRunWritesKindsZeroAndOneAndTheRouteRows) {
  IterationExposureTable x{};
  x[0][0] = 3;
  x[0][2] = 1;
  x[0][4] = 2;
  x[1][0] = 0.5f;
  x[1][1] = 0.5f;
  x[2][0] = 3.5f;  // tested, never written
  CecRowTable rows;
  rows.resize(2);
  rows.at(1, 2) = 0.75f;
  rows.at(2, 4) = 0.5f;
  plat::PrintWriter out;
  // Both bounds equal the tested total of 3.5, which still passes because they are inclusive. The
  // count of 5 takes in three cells of kind 0 and two of kind 1; cells holding 0 get no line.
  ASSERT_TRUE(WriteCecRecord(out, ResidentialRun(), Someone(), x, {6, 3}, rows, 3.5f, 3.5f));
  EXPECT_EQ(out.contents(),
            " 1234  56789  1  2  7  1  34  71.5  40000 \r\n"
            " 5 \r\n"
            " 0  0  3 \r\n"
            " 0  2  1 \r\n"
            " 0  4  2 \r\n"
            " 1  0  .5 \r\n"
            " 1  1  .5 \r\n"
            " 2 \r\n"
            " 1  2  .75 \r\n"
            " 2  4  .5 \r\n");
}

TEST(CecRecordWriter, WindowContributionsAreSumsOverTheDays) {
  CecRowTable daily;
  daily.resize(1, 10);
  for (int d = 1; d <= 10; ++d) {
    daily.at(1, 2, d) = static_cast<float>(d);
    daily.at(1, 5, d) = 1.0f;
  }
  CecRowTable rows;
  rows.resize(1);
  // Both end days belong to the window, so days 4 to 10 are seven days: 4 + 5 + ... + 10 = 49 for
  // category 2, and seven times 1 for category 5.
  AddCecWindowContributions(rows, daily, 4, 10);  // X = 7 ending on day 10
  EXPECT_EQ(rows.at(1, 2), 4.0f + 5 + 6 + 7 + 8 + 9 + 10);
  EXPECT_EQ(rows.at(1, 5), 7.0f);
  CecRowTable oneDay;
  oneDay.resize(1);
  AddCecWindowContributions(oneDay, daily, 3, 3);
  EXPECT_EQ(oneDay.at(1, 2), 3.0f);
}

// Facts for a header with three route rows; the mode decides whether the line with the two
// percents above is written. The first two rows differ only in their route codes, 4 and 9, and
// both are printed as "Dermal + HTM".
CecFileFacts TwoRowFacts(int mode) {
  CecFileFacts f;
  f.AnalysisName = "Spring, all routes";
  f.BoundsMode = mode;
  f.LowPercentAbove = 10;
  f.HighPercentAbove = 0.5f;
  f.LowBound = 0.125f;
  f.HighBound = 4;
  f.Iterations = 10;
  f.Seed = 17;
  f.ResidueFile = "/data/chem.R10";
  f.UseSecondFactor = 1;
  f.DietaryPotency = 1;
  f.AgmFile = "/data/home.AGM";
  f.RouteRows = {{"/data/lawn.AGX", "Chem A", "Lawn", 4}, {"/data/lawn.AGX", "Chem A", "Lawn", 9},
                 {"/data/pet.AGX", "Chem A", "Pet collar", 1}};
  return f;
}

TEST(CecFileWriter, HeaderAndRecordsReadBackByTheReportReader) {
  // The header gets its time stamp from this reading although no clock is passed to the writer, so
  // the object has to exist before WriteCecFileHeader runs.
  const plat::FixedClock clock({2026, 3, 9, 14, 5, 30});
  plat::testing::TempDir dir("cec_output");
  ExposureSources s = ResidentialRun();
  // Switched off so that the three route flags are not all alike; a swapped flag would show up in
  // the text or in the reader's header.
  s.IncludeDermal = false;
  plat::PrintWriter out;
  WriteCecFileHeader(out, TwoRowFacts(2), s);
  IterationExposureTable x{};
  x[0][0] = 1;
  x[2][0] = 1;
  CecRowTable rows;
  rows.resize(3);
  rows.at(3, 1) = 1;
  ASSERT_TRUE(WriteCecRecord(out, s, Someone(), x, {6, 3}, rows, 0.125f, 4));
  ASSERT_TRUE(out.saveTo(dir / "TolvCEC.tmp"));

  const std::string text = out.contents();
  EXPECT_NE(text.find(" 1 /data/lawn.AGX, Chem A: Lawn \\ Dermal + HTM\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" 2 /data/lawn.AGX, Chem A: Lawn \\ Dermal + HTM\r\n"), std::string::npos);
  EXPECT_NE(text.find(" 3 /data/pet.AGX, Chem A: Pet collar \\ Inhalation\r\n"), std::string::npos);
  EXPECT_NE(text.find("03-09-2026/14:05:30\r\n"), std::string::npos);
  EXPECT_NE(text.find(" 1             0             1 \r\n"), std::string::npos);

  CecRecordReader reader;
  ReportSettings run;
  run.IncludeDietary = "Y";
  // The file does not label its lines, so the reader learns from the run's settings which ones to
  // expect. With the dietary part set to "Y" it reads the residue file and factor lines.
  ASSERT_TRUE(reader.open(dir / "TolvCEC.tmp", CecLayoutOf(run)));
  const CecFileHeader& h = reader.header();
  EXPECT_EQ(h.AnalysisName, "Spring, all routes");
  EXPECT_EQ(h.BoundMode, 2);
  EXPECT_EQ(h.LowPercentAbove, 10.0f);
  EXPECT_EQ(h.HighPercentAbove, 0.5f);
  EXPECT_EQ(h.LowBound, 0.125f);
  EXPECT_EQ(h.HighBound, 4.0f);
  EXPECT_EQ(h.Seed, 17);
  EXPECT_EQ(h.DietaryResidueFile, "/data/chem.R10");
  EXPECT_EQ(h.UseAdjustmentFactor2, 1);
  EXPECT_EQ(h.RouteRowCount, 3);
  EXPECT_EQ(h.AgmFile, "/data/home.AGM");
  EXPECT_EQ(h.IncludeDermal, 0);
  EXPECT_EQ(h.IncludeOral, 1);
  CecRecord record;
  ASSERT_EQ(reader.next(record), CecRecordReader::Next::Record);
  EXPECT_EQ(record.PID, 1234);
  EXPECT_EQ(record.HouseholdId, 56789);
  EXPECT_EQ(record.Weight, 40000);
  // Only the kind 0 total comes back; the kind 2 cell served the bounds test and was not written.
  ASSERT_EQ(record.categories.size(), 1u);
  ASSERT_EQ(record.routeRows.size(), 1u);
  EXPECT_EQ(record.routeRows[0].row, 3);
  EXPECT_EQ(reader.next(record), CecRecordReader::Next::End);
}

TEST(CecFileWriter, ExposureBoundsHaveNoPercentileLineAndADietaryRunNoRouteRows) {
  const plat::FixedClock clock({2026, 3, 9, 14, 5, 30});
  CecFileFacts f = TwoRowFacts(1);
  // Without route rows the header ends at their count of 0: the AGM file and the route flags are
  // left out although the facts still name an AGM file.
  f.RouteRows.clear();
  plat::PrintWriter out;
  WriteCecFileHeader(out, f, DietaryRun(0));
  EXPECT_EQ(out.contents(),
            "Spring, all routes\r\n"
            " 1 \r\n"
            " .125  4 \r\n"
            "03-09-2026/14:05:30\r\n"
            " 10  17 \r\n"
            "/data/chem.R10\r\n"
            " 1             1 \r\n"
            " 0 \r\n");
}

}  // namespace
}  // namespace tolv10
