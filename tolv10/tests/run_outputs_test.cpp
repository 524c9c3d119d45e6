// The iteration steps of a run as they feed the period's results and work files: every
// final exposure value in its bin with the participant's weight, the data dump rows, the
// maximum-exposure and zero records, the critical-exposure records.
#include "tolv10/core/driver/run_outputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "platform/testing/temp_dir.h"
#include "tolv10/core/driver/exposure_bins.h"
#include "tolv10/core/driver/setup_periods.h"
#include "tolv10/tests/iteration_fixture.h"

namespace tolv10 {
namespace {

using testing::DietaryFixture;

// What the iterations drew, collected beside the real steps.
struct Collecting : IterationOutputs {
  std::vector<float> dietarySums;
  std::vector<bool> users;
  int dataDumpRows(IterationState& st, const IterationParticipant& p) override {
    dietarySums.push_back(st.diet.DietarySum);
    users.push_back(st.diet.HasDietaryRecords != 0);
    return IterationOutputs::dataDumpRows(st, p);
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 2;
  }
  return lines;
}

// A dietary-only run over the fixture's point-residue foods: day 1 eats, day 2 does not.
struct Simulation {
  DietaryFixture fx;
  std::vector<IntakeEntry> day1 = {{1, 100}, {7, 20}}, day2;
  SurveyDayTables days;
  IterationRun run;
  IterationPeriod period;
  IterationParticipant who;
  IterationState st;
  plat::BuiltinRng builtin;
  common::MTRNG mt;
  Collecting steps;
  PeriodResults results;
  plat::ScriptedUi ui;
  plat::testing::TempDir dir{"run_outputs"};

  explicit Simulation(int type, int iterations, int days_ = 1, int firstDay = 0) {
    ParticipantIntake p;
    p.Found = true;
    p.Day[1] = day1;
    p.Day[2] = day2;
    LoadParticipantDays(days, p, fx.forms, 0);
    run.g_NIterations = iterations;
    run.g_AnalysisType = type;
    run.sources.IncludeDietary = true;
    run.sources.DietaryPotency = 2;
    run.sources.DivideByBodyWeight = true;
    for (int k = 1; k <= 9; ++k) {
      run.RegionFlags[static_cast<std::size_t>(k)] = 1;
      run.RegionCumulativeShare[static_cast<std::size_t>(k)] = static_cast<float>(k) / 9.0f;
    }
    run.SeasonFlags[0] = 1;
    run.seeding.g_Seed = 5;
    run.dietary = fx.run;
    run.dietary.AnalysisType = type;
    period.PeriodFirstDay = firstDay;
    period.DaysInPeriod = days_;
    period.results = &results;
    who.PID = 12;
    who.BodyWeight = 50;
    who.StatisticalWeight = 30000;
    who.OwnDays = &days;
    StartPeriodResults(results, type);
    SetBinScales(results, run.sources, 0, 0, 100, false);
    IterationOutputTargets& t = steps.targets;
    t.results = &results;
    t.sources = run.sources;
    t.AnalysisType = type;
    t.PeriodFirstDay = firstDay;
    t.ui = &ui;
    IterationIdentity id;
    id.ParticipantNumber = 12;
    id.HouseholdNumber = 4411;
    id.SamplePersonNumber = 2;
    id.Age = 33;
    id.BodyWeight = 50;
    id.StatisticalWeight = 30000;
    steps.startParticipant(id, st);
  }
  int simulate() {
    IterationGenerator g(builtin, mt, 0);
    return SimulateParticipant(run, period, who, st, g, steps, ui, nullptr);
  }
};

// The value each iteration leaves in its bin: P x DietarySum / BW.
TEST(RunOutputs, EveryDietaryExposureReachesItsBinWithTheWeight) {
  Simulation sim(1, 40);
  ASSERT_EQ(sim.simulate(), 0);
  ASSERT_EQ(sim.steps.dietarySums.size(), 40u);
  const double scale = sim.results.BinScale[0][4];
  std::vector<int64_t> bins(static_cast<std::size_t>(kRunBinCount + 2), 0);
  double sum = 0, sum2 = 0;
  float highest = 0;
  int users = 0;
  for (std::size_t i = 0; i < 40; ++i) {
    if (!sim.steps.users[i]) continue;
    ++users;
    const float e = 2.0f * sim.steps.dietarySums[i] / 50.0f;
    sum += 30000.0 * e;
    sum2 += 30000.0 * static_cast<double>(e) * e;
    highest = std::max(highest, e);
    int k = 0;
    if (e > 0) {
      // The bin whose bounds hold e: scale x 1.01^(k-1) <= e < scale x 1.01^k (bin 1 below).
      k = 1;
      while (k < kRunBinCount + 1 && static_cast<double>(e) >= scale * std::pow(1.01, k)) ++k;
    }
    bins[static_cast<std::size_t>(k)] += 30000;
  }
  ASSERT_GT(users, 5);
  ASSERT_LT(users, 40);  // some iterations drew the empty day: non-users, no bin
  EXPECT_EQ(sim.results.WeightedUsers, 30000.0 * users);
  EXPECT_NEAR(sim.results.ExposureSums[1][0][4], sum, 1e-9 * sum);
  EXPECT_NEAR(sim.results.ExposureSums[2][0][4], sum2, 1e-9 * sum2);
  EXPECT_EQ(sim.results.HighestExposure[0][4], highest);
  for (int k = 0; k <= kRunBinCount + 1; ++k)
    EXPECT_EQ(sim.results.BinWeights(0, 4, k), bins[static_cast<std::size_t>(k)]) << k;
}

TEST(RunOutputs, CalibrationPassFillsMomentsButNoBin) {
  Simulation sim(1, 10);
  sim.steps.targets.CalibrationPass = true;
  ASSERT_EQ(sim.simulate(), 0);
  EXPECT_GT(sim.results.ExposureSums[1][0][4], 0.0);
  EXPECT_GT(sim.results.HighestExposure[0][4], 0.0f);
  for (int64_t w : sim.results.BinWeightsData) EXPECT_EQ(w, 0);
}

// Type 2 with a dump: an identity line and a dietary line per iteration, users or not.
TEST(RunOutputs, DataDumpHasEveryIterationWithItsIdentity) {
  Simulation sim(2, 6, 1, 40);
  WorkFile dump;
  ASSERT_TRUE(dump.create(sim.dir / "dump.txt"));
  DataDumpLayout layout = DataDumpRows(sim.run.sources, {}, false);
  sim.steps.targets.dump = &dump;
  sim.steps.targets.dumpLayout = &layout;
  sim.run.g_DataDumpFlag = 1;
  ASSERT_EQ(sim.simulate(), 0);
  ASSERT_TRUE(dump.close());
  const std::vector<std::string> lines = Lines(plat::testing::TempDir::readPath(sim.dir / "dump.txt"));
  ASSERT_EQ(lines.size(), 12u);
  for (int it = 1; it <= 6; ++it) {
    const std::string& id = lines[static_cast<std::size_t>(2 * it - 2)];
    EXPECT_EQ(id, " 12  4411  2  " + std::to_string(it) + "  33  50  30000 ") << it;
    const float sum = sim.steps.dietarySums[static_cast<std::size_t>(it - 1)];
    EXPECT_EQ(lines[static_cast<std::size_t>(2 * it - 1)], sum == 0 ? " 0 " : " .36 ") << it;  // 0.3 + 0.06
  }
}

// Type 8: users get the 25-item record, non-users the same layout with the weight and zeros.
TEST(RunOutputs, MaximumFileHasARecordForUsersAndNonUsers) {
  Simulation sim(8, 12, 7, 1);
  WorkFile max;
  ASSERT_TRUE(max.create(sim.dir / kMaxWorkFileName));
  sim.steps.targets.maxFile = &max;
  ASSERT_EQ(sim.simulate(), 0);
  ASSERT_TRUE(max.close());
  const std::vector<std::string> lines = Lines(plat::testing::TempDir::readPath(sim.dir / kMaxWorkFileName));
  ASSERT_EQ(lines.size(), 12u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), 24) << lines[i];
    EXPECT_EQ(lines[i].rfind("12," + std::to_string(i + 1) + ",33,30000,", 0), 0u) << lines[i];
  }
}

// Dietary-only records: the tested cell (0, 4) within the inclusive bounds.
TEST(RunOutputs, CriticalExposureRecordsLieWithinTheBounds) {
  Simulation sim(1, 30);
  WorkFile cec;
  ASSERT_TRUE(cec.create(sim.dir / kCecRecordFileName));
  sim.steps.targets.cec = &cec;
  sim.steps.targets.CecLowBound = 0.0001f;
  sim.steps.targets.CecHighBound = 1e9f;
  sim.run.seeding.CecPass = 1;
  ASSERT_EQ(sim.simulate(), 0);
  ASSERT_TRUE(cec.close());
  const std::vector<std::string> lines = Lines(plat::testing::TempDir::readPath(sim.dir / kCecRecordFileName));
  int users = 0;
  for (bool u : sim.steps.users) users += u ? 1 : 0;
  // Each record: the record line, the count 1, one category line, the route-row count 0.
  ASSERT_EQ(lines.size(), 4u * static_cast<std::size_t>(users));
  for (std::size_t r = 0; r < lines.size(); r += 4) {
    EXPECT_EQ(lines[r + 1], " 1 ");
    EXPECT_EQ(lines[r + 2].rfind(" 0  4 ", 0), 0u) << lines[r + 2];
    EXPECT_EQ(lines[r + 3], " 0 ");
  }
}

}  // namespace
}  // namespace tolv10
