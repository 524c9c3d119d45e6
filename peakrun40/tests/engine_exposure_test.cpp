// Residue tables, person-day exposure, drinking water and DWLOC, and the exposure bins.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/core/distributions.h"
#include "common/core/mtrng.h"
#include "peakrun40/core/engine_steps.h"
#include "peakrun40/tests/engine_test_support.h"

namespace peakrun40 {
namespace {

using namespace testing;

// Checks the exposure engine from the residue tables to the bins, largely by whole runs on a small
// folder. Such a test writes an intake file and a run specification, calls runFolder, and compares
// the captured tables, totals, bins or draw counters with values worked out by hand or replayed
// from a generator with the run's seed. A replay matches only if it takes its random numbers in
// the engine's order. The remaining tests call single functions directly, some on tables filled by
// hand.
Header onePerson(std::vector<Food> day1, std::vector<Food> day2 = {}, float bodyWeight = 50) {
  Header h;
  h.id = 11;
  Person p;
  p.bodyWeight = bodyWeight;
  p.day1 = std::move(day1);
  p.day2 = std::move(day2);
  h.persons = {p};
  return h;
}

// Runs one folder and returns what the report step saw.
struct Outcome {
  // 0 means the run went through; the tests assert this before they read the captured results.
  int16_t failed;
  CapturingReport report;
  AcuteRunCounters counters;
};
// The intake and run files must be written before this call. The counters are copied from the
// folder's state, so the Outcome can be read without it.
Outcome runFolder(EngineFolder& f) {
  Outcome o;
  o.failed = f.run({nullptr, &o.report, nullptr});
  o.counters = f.state.LastRunCounters;
  return o;
}

// --- Residue tables ----------------------------------------------------------------------

TEST(EngineResidueTables, DistributionMeans) {
  EngineFolder f;
  f.writeIntake({onePerson({{1, 10.0f}})});
  RunSpec spec;
  spec.monteCarlo = true;
  spec.selected = {1};
  std::vector<float> seven{1, 2, 3, 4, 5, 6, 7};
  // Row 1 is a list of seven values that sum to 28, plus 2 entries at 0.5 and 91 zeros: (28 + 2 *
  // 0.5) / 9 = 29 / 9. The other rows are closed forms or constants given by their parameters.
  spec.rdl = {{1, 6, 0, 0, 0, seven, 2, 91, 0.5f}, {2, 1, 2, 4, 0}, {3, 4, -5, 1, 0}, {4, -1, 0.25f, 0, 0},
              {5, 4, 2, 0.5f, 0}, {6, 2, 1.0f, 3.0f, 0}};
  spec.residues = {{1, 1.0f, {{1, 1.0f}}}};
  f.writeRun(spec);
  Outcome o = runFolder(f);
  ASSERT_EQ(o.failed, 0) << f.ui.lastMessage()->text;
  const auto& mean = o.report.res.RdlMean;
  EXPECT_FLOAT_EQ(mean[1], 29.0f / 9.0f);  // zeros are not counted
  EXPECT_FLOAT_EQ(mean[2], 3.0f);          // uniform: the median
  EXPECT_EQ(mean[3], 0.0f);                // a negative mean becomes 0
  EXPECT_FLOAT_EQ(mean[4], 0.25f);
  float sum = 0;
  // The expected mean is the average of ten quantiles at the middle of each tenth, 0.05 to 0.95,
  // not the textbook mean. Summing in single precision keeps the result within the tolerance of
  // the float comparison.
  for (int k = 0; k <= 9; ++k) {
    float p = static_cast<float>(k / 10.0 + 0.05), m = 2, sd = 0.5f, b = 0, q = 0;
    common::GetNormalQuantile(p, m, sd, b, q);
    sum += q;
  }
  EXPECT_FLOAT_EQ(mean[5], sum / 10.0f);
  // Pareto: the list stores location 1, shape 3; the quantile function takes the shape first.
  sum = 0;
  for (int k = 0; k <= 9; ++k) {
    float p = static_cast<float>(k / 10.0 + 0.05), shape = 3, location = 1, b = 0, q = 0;
    common::GetParetoQuantile(p, shape, location, b, q);
    sum += q;
  }
  // The distinction shows here: the exact mean of this Pareto is 1.5, but the ten quantiles
  // average about 1.446 because the far tail is hardly sampled.
  EXPECT_FLOAT_EQ(mean[6], sum / 10.0f);
}

TEST(EngineResidueTables, CombinationMeansFromRatios) {
  struct Case {
    std::vector<std::pair<int, float>> pointers;
    // Case 1 is 0.5 * 1 + 0.5 * 2 = 1.5. In case 2 the second distribution is 0 and its share is
    // scaled out, 0.5 / 0.5 = 1.0 instead of 0.5. In case 3 the ratios add up to 1.2 and are not
    // scaled down: 0.6 + 1.2 = 1.8, not 1.5.
    float expected;
  } cases[] = {{{{1, 0.5f}, {2, 0.5f}}, 1.5f}, {{{1, 0.5f}, {3, 0.5f}}, 1.0f}, {{{1, 0.6f}, {2, 0.6f}}, 1.8f}};
  for (const Case& c : cases) {
    EngineFolder f;
    f.writeIntake({onePerson({{5, 10.0f}})});
    RunSpec spec;
    spec.monteCarlo = true;
    spec.selected = {1};
    spec.pointerColumns = 2;
    spec.rdl = {{1, -1, 1.0f}, {2, -1, 2.0f}, {3, -1, 0.0f}};
    spec.residues = {{3, 1.0f, c.pointers}};
    f.writeRun(spec);
    Outcome o = runFolder(f);
    ASSERT_EQ(o.failed, 0) << f.ui.lastMessage()->text;
    EXPECT_FLOAT_EQ(o.report.res.FFMeanResidue[5], c.expected);
  }
}

TEST(EngineResidueTables, CommodityValuesSpreadAndUnknownFoodFormsAreSkipped) {
  EngineFolder f;
  f.writeIntake({onePerson({{1, 10.0f}})});
  RunSpec spec;
  spec.monteCarlo = true;
  spec.selected = {1};
  spec.rdl = {{1, -1, 1.0f}};
  // Commodity 1 has a single line for all its food forms. Commodity 2 has food-form lines, the
  // first with a code that no combination carries, so reading must go on past it to form 12.
  spec.residues = {{1, 2.0f, {{1, 1.0f}}, 0.8f, 0.5f},
                   {2, 1.0f, {}, 1, 1, {{99, 7.0f, {}, 1, 1}, {12, 3.0f, {}, 0.9f, 1}}}};
  f.writeRun(spec);
  Outcome o = runFolder(f);
  ASSERT_EQ(o.failed, 0);
  const EngineResidueTables& r = o.report.res;
  // Combinations 1 and 2 both belong to commodity 1, so its value, factors and pointer must reach
  // both.
  for (int k : {1, 2}) {
    EXPECT_EQ(r.FFResidue[k], 2.0f);
    EXPECT_EQ(r.FFAdjFactor1[k], 0.8f);
    EXPECT_EQ(r.FFAdjFactor2[k], 0.5f);
    EXPECT_EQ(r.FFRdlPointer[k], 1);
  }
  EXPECT_EQ(r.ComNFF[1], 2.0f);
  EXPECT_EQ(r.FFResidue[3], 0.0f);  // food form 11 of commodity 2 had no line
  EXPECT_EQ(r.FFResidue[4], 3.0f);  // the line after the unknown food form 99
  EXPECT_EQ(r.FFAdjFactor1[4], 0.9f);
}

TEST(EngineResidueTables, DwlocClearsTheWaterCommoditiesButTheSources) {
  EngineFolder f;
  f.writeIntake({onePerson({{1, 10.0f}})});
  RunSpec spec;
  spec.runKind = 1;
  spec.selected = {1};
  spec.residues = {{1, 1.0f},
                   {532, 1.0f, {}, 1, 1, {{100, 0, {}, 1, 1}, {200, 2.0f, {}, 1, 1}}},
                   {533, 1.0f, {}, 0.5f},
                   {549, 1.0f},
                   {553, 1.0f}};
  f.writeRun(spec);
  Outcome o = runFolder(f);
  ASSERT_EQ(o.failed, 0) << f.ui.lastMessage()->text;
  const EngineResidueTables& r = o.report.res;
  EXPECT_EQ(r.FFResidue[7], 2.0f);  // 532 keeps its food-form lines
  // The factor is reset together with the residue: 533 was written with 0.5, and anything left of
  // it would show here.
  for (int k : {8, 9, 12}) {
    EXPECT_EQ(r.FFResidue[k], 0.0f) << k;
    EXPECT_EQ(r.FFAdjFactor1[k], 1.0f) << k;
  }
  EXPECT_EQ(r.FFResidue[10], 1.0f);  // 549 is a source and stays
  EXPECT_EQ(r.WaterInFile, 1);
}

TEST(EngineResidueTables, WaterCombinationsWithOneFirstDistributionShareAGroup) {
  EngineFolder f;
  f.writeIntake({onePerson({{6, 500.0f}, {10, 200.0f}, {8, 100.0f}})});
  RunSpec spec;
  spec.monteCarlo = true;
  spec.iterations = 9;
  spec.selected = {1};
  spec.rdl = {{1, 1, 0, 1, 0}, {2, 1, 0, 2, 0}};
  // 532 and 549 point to distribution 1 and 533 to distribution 2. Combination 8 lies between 6
  // and 10 in the tables, so a group need not be a run of neighbours.
  spec.residues = {{532, 1.0f, {{1, 1.0f}}}, {549, 1.0f, {{1, 1.0f}}}, {533, 1.0f, {{2, 1.0f}}}};
  f.writeRun(spec);
  Outcome o = runFolder(f);
  ASSERT_EQ(o.failed, 0) << f.ui.lastMessage()->text;
  const EngineResidueTables& r = o.report.res;
  EXPECT_EQ(r.WaterGroupCount, 2);
  EXPECT_EQ(r.WaterGroup[6], 1);
  EXPECT_EQ(r.WaterGroup[10], 1);
  EXPECT_EQ(r.WaterGroup[8], 2);
  // One shared draw per group and iteration: 2 x 9, not 3 x 9.
  EXPECT_EQ(o.counters.ResidueDraws, 18);
}

// --- Person-day exposure -----------------------------------------------------------------

TEST(EnginePersonDay, PointerColumnChoice) {
  EngineResidueTables r;
  r.PointerColumns = 2;
  // Two columns per combination: the cells of combination 1 are 2 and 3, holding pointers 4 and 7.
  r.FFRdlPointer = {0, 0, 4, 7};
  r.FFRdlRatio = {0, 0, 0.3f, 0.7f};
  // The cumulative ratios take one cell more per combination, a leading 0, so combination 1 starts
  // at cell 3 with 0, 0.3, 1.0. The draw 0.3 itself already belongs to the second column.
  r.FFCumulativeRatio = {0, 0, 0, 0, 0.3f, 1.0f};
  struct Case {
    float u;
    int pointer;
  } cases[] = {{0.0f, 4}, {0.29f, 4}, {0.3f, 7}, {0.99999988f, 7}};
  for (const Case& c : cases) EXPECT_EQ(SelectPointerColumn(r, 1, c.u), c.pointer) << c.u;
}

TEST(EnginePersonDay, RdfDrawBands) {
  ResidueDistributionList rdl;
  rdl.resize(1);
  // With 10 entries in total, u below 0.6 picks a stored value, 0.6 up to 0.9 gives the LOD
  // residue, and the rest gives 0. For u = 0.59 the sixth stored value is taken.
  rdl.RdlType[1] = 6;
  rdl.RdfStoredCount[1] = 6;
  rdl.RdfNonZeroCount[1] = 9;
  rdl.RdfTotalCount[1] = 10;
  rdl.RdfLodResidue[1] = 0.05f;
  rdl.RdfFirstRecord[1] = 3;
  // The row starts at record 3. Cell 0 is padding and the two 9s lie before the row, so a wrong
  // offset would return a 9.
  const std::vector<float> values{0, 9, 9, 1, 2, 3, 4, 5, 6};
  struct Case {
    float u;
    float value;
    int32_t position;
  } cases[] = {{0.0f, 1, 1}, {0.59f, 6, 6}, {0.6f, 0.05f, 0}, {0.89f, 0.05f, 0}, {0.91f, 0, 0}, {0.99999988f, 0, 0}};
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a draw that leaves the position unset fails. Draws
    // outside the stored values must report 0.
    int32_t position = -1;
    EXPECT_EQ(DrawRdfValue(rdl, values, 1, c.u, position), c.value) << c.u;
    EXPECT_EQ(position, c.position) << c.u;
  }
}

TEST(EnginePersonDay, ReversalModelAndClockTimes) {
  // The clock value is hours times 100 plus minutes: 1230 is 12 + 30 / 60.
  EXPECT_FLOAT_EQ(OccasionHour(1230), 12.5f);
  EXPECT_FLOAT_EQ(OccasionHour(800), 8.0f);
  // Commodity 3 at 1.5 ppm: 100 g contribute X = 0.15 mg.
  const float X = 1.0f / 1000.0f * 1.5f * 100.0f;
  struct Case {
    const char* name;
    std::vector<Food> foods;
    // With a half-life of 2 hours the first X has halved after two hours, hence X / 2 + X. Five
    // minutes apart the sum is exactly 2X; plain decay would give about 1.97X and miss the float
    // tolerance.
    float peak;
  } cases[] = {
      {"two hours apart", {{5, 100, 800}, {5, 100, 1000}}, X * 1.5f},
      {"five minutes apart", {{5, 100, 800}, {5, 100, 805}}, X + X},
      {"a time past 2400 takes the previous time", {{5, 100, 800}, {5, 100, 2500}}, X + X},
      {"a late first entry is 00:01", {{5, 100, 2500}, {5, 100, 5}}, X + X},
      {"a food without residue between them", {{5, 100, 800}, {4, 100, 900}, {5, 100, 1000}}, X * 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFolder f;
    f.state.ResidueReversal = 1;
    f.state.ReversalHalfLife = 2;
    f.writeIntake({onePerson(c.foods)}, true);
    RunSpec spec;
    spec.eatingOccasion = true;
    spec.bodyWeight = false;
    spec.selected = {1};
    spec.residues = {{3, 1.5f}};
    f.writeRun(spec);
    Outcome o = runFolder(f);
    ASSERT_EQ(o.failed, 0) << f.ui.lastMessage()->text;
    // One person with a single day of food makes the mean over users equal to that day's peak.
    EXPECT_FLOAT_EQ(o.report.totals.UserMean[1], c.peak);
  }
}

TEST(EnginePersonDay, TwoDayAverageAndBodyWeight) {
  const float X = 1.5f * 100.0f / 1000.0f;
  for (bool perKg : {true, false}) {
    EngineFolder f;
    f.state.TwoDayAverage = 1;
    f.writeIntake({onePerson({{5, 100.0f}}, {{5, 50.0f}, {5, 50.0f}}, 40)});
    RunSpec spec;
    spec.bodyWeight = perKg;
    spec.selected = {1};
    spec.residues = {{3, 1.5f}};
    f.writeRun(spec);
    Outcome o = runFolder(f);
    ASSERT_EQ(o.failed, 0);
    // Both days come to X = 0.15, the second from two entries of 50 g. The average is therefore
    // 0.15, or 0.00375 per kg at 40 kg.
    EXPECT_FLOAT_EQ(o.report.totals.UserMean[1], perKg ? (X + X) / 2.0f / 40.0f : (X + X) / 2.0f);
    EXPECT_EQ(o.report.totals.WeightAll[1], 1000.0);  // one day pass per person
    EXPECT_EQ(o.report.totals.CountUsers[1], 1.0);
  }
}

TEST(EnginePersonDay, HeldResiduesGetOneDrawPerFoodFormAndIteration) {
  for (bool hold : {true, false}) {
    SCOPED_TRACE(hold ? "held" : "not held");
    EngineFolder f;
    f.state.HoldResidueConstant = hold ? 1 : 0;
    f.writeIntake({onePerson({{5, 100, 700}, {5, 100, 1200}, {5, 100, 1800}})}, true);
    RunSpec spec;
    spec.monteCarlo = true;
    spec.eatingOccasion = true;
    spec.bodyWeight = false;
    spec.iterations = 7;
    spec.seed = 3;
    spec.selected = {1};
    // A uniform distribution from 0 to 10, so each draw gives a different residue and a held value
    // can be told from fresh ones.
    spec.rdl = {{1, 1, 0, 10, 0}};
    spec.residues = {{3, 1.0f, {{1, 1.0f}}}};
    f.writeRun(spec);
    Outcome o = runFolder(f);
    ASSERT_EQ(o.failed, 0) << f.ui.lastMessage()->text;
    // Three occasions in each of 7 iterations take 21 draws, or 7 when the first draw of an
    // iteration is reused.
    EXPECT_EQ(o.counters.ResidueDraws, hold ? 7 : 21);
    if (hold) {
      // Iteration i: three times 100 g at the residue of draw i.
      common::MTRNG mt;
      // Has to be the seed set in the specification above, or the replay gives other residues.
      mt.SeedMersenneTwister(3);
      double sum = 0;
      for (int i = 0; i < 7; ++i) {
        float u = mt.NextMTSingle(), lo = 0, hi = 10, q = 0;
        common::GetUniformQuantile(u, lo, hi, q);
        const float x = 1.0f / 1000.0f * 100.0f * q;
        // Each iteration counts with the person's weight of 1000, which is why the sum is divided
        // by 7 * 1000 below.
        sum += static_cast<double>(x + x + x) * 1000.0;
      }
      EXPECT_FLOAT_EQ(o.report.totals.UserMean[1], static_cast<float>(sum / 7000.0));
    }
  }
}

TEST(EnginePersonDay, SeveralPointerColumnsDrawTheColumnFirst) {
  EngineFolder f;
  f.writeIntake({onePerson({{5, 100.0f}})});
  RunSpec spec;
  spec.monteCarlo = true;
  spec.iterations = 50;
  spec.bodyWeight = false;
  spec.selected = {1};
  spec.pointerColumns = 2;
  spec.rdl = {{1, -1, 1.0f}, {2, -1, 3.0f}};
  spec.residues = {{3, 1.0f, {{1, 0.3f}, {2, 0.7f}}}};
  f.writeRun(spec);
  Outcome o = runFolder(f);
  ASSERT_EQ(o.failed, 0);
  EXPECT_EQ(o.counters.ColumnDraws, 50);
  EXPECT_EQ(o.counters.ResidueDraws, 50);
  // Column draw then residue draw: the columns of draws 1, 3, 5, ... decide the residue.
  common::MTRNG mt;
  // The specification sets no seed, so this number has to equal the default of RunSpec.
  mt.SeedMersenneTwister(25);
  double sum = 0;
  for (int i = 0; i < 50; ++i) {
    // This value picks the column. The next one is taken and dropped because a constant residue
    // uses up a draw as well; without that the replay would be out of step from the second
    // iteration.
    const float u = mt.NextMTSingle();
    (void)mt.NextMTSingle();
    // The first column gives 1.0 ppm and thus 0.1 mg for 100 g, the second 3.0 ppm and 0.3 mg.
    sum += (u < 0.3f ? 1.0f : 3.0f) * 100.0f / 1000.0f;
  }
  EXPECT_FLOAT_EQ(o.report.totals.UserMean[1], static_cast<float>(sum / 50));
}

// A Pareto row stores location, shape and bound; each draw is location / (1 - u)^(1/shape)
// for the generator's next value u (the swapped order would give 3 / (1 - u)).
TEST(EnginePersonDay, ParetoDrawTakesLocationThenShape) {
  EngineFolder f;
  f.writeIntake({onePerson({{5, 100.0f}})});
  RunSpec spec;
  spec.monteCarlo = true;
  spec.iterations = 4;
  spec.seed = 3;
  spec.bodyWeight = false;
  spec.selected = {1};
  spec.rdl = {{1, 2, 1.0f, 3.0f, 0}};
  spec.residues = {{3, 1.0f, {{1, 1.0f}}}};
  f.writeRun(spec);
  Outcome o = runFolder(f);
  ASSERT_EQ(o.failed, 0) << f.ui.lastMessage()->text;
  // A single pointer column needs no column draw, so each iteration takes one number and the
  // replay skips none.
  ASSERT_EQ(o.counters.ResidueDraws, 4);
  common::MTRNG mt;
  mt.SeedMersenneTwister(3);
  double sum = 0;
  for (int i = 0; i < 4; ++i) {
    const double u = mt.NextMTSingle();
    sum += 1.0 / std::cbrt(1.0 - u) * 100.0 / 1000.0;
  }
  // The replay works in double precision while the engine's total is a single, hence a tolerance
  // instead of equality.
  EXPECT_NEAR(o.report.totals.UserMean[1], sum / 4, 1e-6);
  EXPECT_FLOAT_EQ(o.report.totals.UserMean[1], 0.14199689f);  // pinned: the same four draws every build
}

// --- Drinking water and DWLOC ------------------------------------------------------------

TEST(EngineDwloc, LevelAndTraceLine) {
  // (0.01 - 0.002) * 70.5 / 0.5 = 1.128. Where the food exposure is above the limit, the level
  // stops at 0 instead of going negative (-1.41 below).
  EXPECT_FLOAT_EQ(DwlocLevel(0.01f, 0.002f, 70.5f, 0.5f), 1.128f);
  EXPECT_EQ(TraceLineT5(0.01f, 0.002f, " 70.5", 0.5f, DwlocLevel(0.01f, 0.002f, 70.5f, 0.5f)),
            "(( .01 - .002 ) * 70.5)/ .5 = 1.128 ");
  EXPECT_EQ(DwlocLevel(0.01f, 0.02f, 70.5f, 0.5f), 0.0f);
  EXPECT_EQ(TraceLineT5(0.01f, 0.02f, " 70.5", 0.5f, 0.0f), "(( .01 - .02 ) * 70.5)/ .5 = 0 ");
}

TEST(EngineDwloc, QaTraceOfAPersonDay) {
  EngineFolder f;
  f.state.QaDwlocChecked = 1;
  // 250 g of indirect water, 500 g of direct water, 100 g of commodity 3 at 1.5 ppm.
  Header h = onePerson({{8, 250.0f}, {6, 500.0f}, {5, 100.0f}}, {}, 70.5f);
  h.id = 4321;
  h.persons[0].spn = 2;
  f.writeIntake({h});
  RunSpec spec;
  spec.runKind = 1;
  spec.arfd = 0.01f;
  spec.pad = true;
  spec.pads = {0.0f, 0.005f};
  spec.selected = {1, 2, 3, 4, 5};
  spec.residues = {{3, 1.5f}};
  h.persons[0].race = '1';
  f.writeIntake({h});
  f.writeRun(spec);
  Outcome o = runFolder(f);
  ASSERT_EQ(o.failed, 0) << f.ui.lastMessage()->text;
  const std::string trace = f.dir.read("dwloc2.tmp");
  // Kept in single precision because the printed digits are compared as text. It is about 0.00213,
  // below both limits, so neither traced level is 0.
  const float exposure = 1.0f / 1000.0f * 100.0f * 1.5f / 70.5f;
  const std::string expected =
      "\r\n 4321          2             1 \r\n"
      "86020000 8  250 \r\n"
      "86010000 500 \r\n"
      "Total water (kg) =  .75 \r\n"
      "\r\nDWLOC iteration # 1\r\n"
      " 1  .0015  100  1.5  .15 \r\n"
      "Body weight (kg) = 70.5\r\n"
      "Non-water exposure/bw =" + plat::printForm(exposure) + "\r\n" +
      TraceLineT5(0.01f, exposure, " 70.5", 0.75f, DwlocLevel(0.01f, exposure, 70.5f, 0.75f)) + "\r\n" +
      TraceLineT5(0.005f, exposure, " 70.5", 0.75f, DwlocLevel(0.005f, exposure, 70.5f, 0.75f)) + "\r\n";
  // Only the start of the trace is compared; whatever the run writes after this person-day is left
  // unchecked.
  EXPECT_EQ(trace.substr(0, expected.size()), expected);
  // Every person-day of a member counts in a DWLOC run, the one without food too.
  EXPECT_EQ(o.report.totals.CountUsers[1], 2.0);
}

// --- Bins ---------------------------------------------------------------------------------

TEST(EngineBins, AcuteBinIndices) {
  // Up to the mean m each bin is one percent of it wide: 0.5 / 2 gives 25 and bin 26. A value
  // equal to m opens bin 101, and from there each bin is 1.01 times the one before: 0.001 /
  // 0.000001 = 1000 is 694.2 such steps, so bin 101 + 694 = 795. Larger ratios stop at 1476.
  struct Case {
    float x, m;
    int bin;
  } cases[] = {{0, 2, 0},           {0.5f, 2, 26},       {1.99f, 2, 100},      {2, 2, 101},
               {2.03f, 2, 102},     {1e7f, 2, 1476},     {0.001f, 0.000001f, 795}, {0.01f, 0.000001f, 1026},
               {0.1f, 0.000001f, 1258}, {1.0f, 0.000001f, 1476}};
  for (const Case& c : cases) EXPECT_EQ(AcuteBinIndex(c.x, c.m), c.bin) << c.x << " / " << c.m;
}

// Here the bins run downward from the top t: 550 is halfway from 1000 to 100 and gets bin 50, and
// the mean itself opens bin 101. A tiny positive value stops at 1475, apart from zero in 1476, and
// a value above the top falls into bin 0.
TEST(EngineBins, DwlocBinIndices) {
  struct Case {
    float v, m, t;
    int bin;
  } cases[] = {{1000, 100, 1000, 0}, {550, 100, 1000, 50}, {100.5f, 100, 1000, 100}, {100, 100, 1000, 101},
               {0, 100, 1000, 1476}, {0.000001f, 100, 1000, 1475}, {150, 100, 100, 0}};
  for (const Case& c : cases) EXPECT_EQ(DwlocBinIndex(c.v, c.m, c.t), c.bin) << c.v;
}

TEST(EngineBins, CecPercentsInterpolateOnThePerCapitaExceedance) {
  // Each exceedance is the percentage above the bound of the same position. 45 is halfway between
  // 60 and 30 and gives 0.5; 5 is halfway between 10 and 0 and gives 2.5.
  const float bounds[] = {0, 1, 2, 3};
  const double exceedance[] = {60, 30, 10, 0};
  struct Case {
    float percent, value;
  } cases[] = {{95, 0}, {60, 0}, {45, 0.5f}, {30, 1}, {5, 2.5f}, {0, 3}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(InterpolateExceedance(bounds, exceedance, 3, c.percent), c.value) << c.percent;
  // A first bin with a bound interpolates from 0 at 100 percent.
  const float raised[] = {2, 3, 4, 5};
  // 80 is halfway between 100 and 60, so the result is half of the first bound, 2.
  EXPECT_FLOAT_EQ(InterpolateExceedance(raised, exceedance, 3, 80), 1.0f);
}

TEST(EngineBins, BoundsFollowTheCalibrationMean) {
  EngineFolder f;
  f.writeIntake({onePerson({{5, 100.0f}})});
  RunSpec spec;
  spec.bodyWeight = false;
  spec.selected = {1};
  spec.residues = {{3, 1.5f}};
  f.writeRun(spec);
  Outcome o = runFolder(f);
  ASSERT_EQ(o.failed, 0);
  ExposureBins& b = o.report.bins;
  // 100 g at 1.5 ppm is 0.15 mg, and with a single user-day that is the calibration mean too.
  const float m = 0.15f;
  EXPECT_EQ(b.CalibrationMean[1], m);
  EXPECT_EQ(b.bound(1, 0), 0.0f);
  EXPECT_EQ(b.bound(1, 1), m / 100.0f);
  EXPECT_EQ(b.bound(1, 100), m);
  // The product is formed in double and then narrowed; a single-precision product could differ in
  // the last bit and fail the exact comparison.
  EXPECT_EQ(b.bound(1, 101), static_cast<float>(1.01 * m));
  // The last bin is open upward, and its bound reads 0 rather than a limit.
  EXPECT_EQ(b.bound(1, 1476), 0.0f);
  EXPECT_EQ(b.weight(1, 101), 1000.0);  // the one user-day sits at the mean
  EXPECT_EQ(o.report.totals.LargestExposure[1], m);
}

}  // namespace
}  // namespace peakrun40

namespace peakrun40 {
namespace {

// A fixed xorshift sequence: the same values on every run and every machine.
struct XorShift {
  // Must not be 0: shifts and exclusive-ors would then return 0 forever.
  uint64_t x = 88172645463325252ull;
  uint64_t operator()() {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
  }
};

TEST(EngineBins, ComparisonIndexEqualsTheLogarithm) {
  // Random ratios over the whole geometric range and the values next to every step.
  XorShift next;
  const float means[] = {0.000001f, 0.0173f, 2.0f, 311.5f};
  for (float m : means) {
    for (int i = 0; i < 200000; ++i) {
      // The ratio to the mean runs from exp(-2), about 0.14, to nearly exp(14), about 1.2 million,
      // so it covers part of the linear bins and passes the start of the last one.
      const double scale = std::exp(static_cast<double>(next() % 1000000) / 1000000.0 * 16.0 - 2.0);
      const float v = static_cast<float>(m * scale);
      ASSERT_EQ(AcuteBinIndex(v, m), AcuteBinIndexByLogarithm(v, m)) << v << " / " << m;
    }
    for (int k = 100; k <= 1476; ++k) {
      // k = 100 is the mean itself. The neighbours on both sides of a step are where rounding
      // could move a value by one bin.
      const float bound = static_cast<float>(std::pow(1.01, k - 100) * m);
      for (float v : {std::nextafter(bound, 0.0f), bound, std::nextafter(bound, 1e30f)})
        ASSERT_EQ(AcuteBinIndex(v, m), AcuteBinIndexByLogarithm(v, m)) << v << " / " << m;
    }
  }
}

TEST(EngineBins, LookUpByTheBitsEqualsTheComparisons) {
  XorShift next;
  // Scales of the runs, and extreme ones where the look-up may have to leave it to the
  // comparisons; values next to every step, over the whole range of singles, and the
  // ones outside the bins' reach (zero, negative, denormal, infinite).
  const float means[] = {0.000001f, 0.0173f, 0.15f, 2.0f, 311.5f, 1e-30f, 1e-38f, 1e30f, 3e38f};
  for (float m : means) {
    const AcuteBinLookup lookup = MakeAcuteBinLookup(m);
    // At ordinary scales the look-up must really be in use, or the comparison below would prove
    // nothing about it. Outside this range it may decline, but the results still have to agree.
    if (m >= 1e-30f && m <= 1e30f) { EXPECT_TRUE(lookup.Fast) << m; }
    // A failed assertion leaves only this lambda, so the loops go on with the next value.
    const auto same = [&](float v) {
      if (std::isnan(v)) return;
      ASSERT_EQ(AcuteBinIndex(lookup, v), AcuteBinIndex(v, m)) << v << " / " << m;
    };
    for (int i = 0; i < 200000; ++i) {
      // Random bits read as a single reach every exponent and sign, NaN included, which the lambda
      // skips. The copy by memcpy avoids an invalid pointer cast.
      uint32_t bits = static_cast<uint32_t>(next());
      float v;
      std::memcpy(&v, &bits, 4);
      same(v);
      same(static_cast<float>(m * std::exp(static_cast<double>(next() % 1000000) / 1000000.0 * 18.0 - 6.0)));
    }
    // The steps come from the look-up's own table, so they are tested only where it is in use.
    if (lookup.Fast)
      for (float bound : lookup.Lower)
        for (float v : {std::nextafter(bound, 0.0f), bound, std::nextafter(bound, HUGE_VALF)}) same(v);
    for (float v : {0.0f, -0.0f, -1.0f, 1e-45f, 1e-40f, HUGE_VALF, -HUGE_VALF, m, -m}) same(v);
  }
}

}  // namespace
}  // namespace peakrun40
