// The iterations of one participant: the order of draws across iterations, reproducible
// results, the single individual's iteration and trace lines, and the steps that stop the
// run.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "tolv10/core/driver/iteration.h"
#include "tolv10/tests/iteration_fixture.h"

namespace tolv10 {
namespace {

using testing::DietaryFixture;

struct Seen {
  int iteration, region, periodFirstDay;
  float dietarySum, waterSum;
  int surveyDay;
  bool operator==(const Seen&) const = default;
};

struct Recorder : IterationSteps {
  const IterationPeriod* period = nullptr;
  std::vector<Seen> seen;
  int dataDumpRows(IterationState& st, const IterationParticipant&) override {
    seen.push_back({st.Iteration, st.CensusRegion, period->PeriodFirstDay, st.diet.DietarySum, st.diet.WaterSum,
                    st.diet.LastSurveyDay});
    return 0;
  }
};

// A type-1 run over the fixture's forms, all nine regions with equal shares, and a
// participant eating point-residue foods only.
struct Simulation {
  DietaryFixture fx;
  std::vector<IntakeEntry> day1 = {{1, 100}, {7, 20}, {2, 5}}, day2 = {{1, 30}};
  SurveyDayTables days;
  IterationRun run;
  IterationPeriod period;
  IterationParticipant who;
  IterationState st;
  plat::BuiltinRng builtin;
  common::MTRNG mt;
  Recorder rec;
  plat::ScriptedUi ui;

  explicit Simulation(int rngType = 0, int seed = 7, int iterations = 20) {
    LoadParticipantDays(days, testing::Eating(day1, day2), fx.forms, 0);
    run.g_NIterations = iterations;
    run.g_AnalysisType = 1;
    run.sources.IncludeDietary = true;
    for (int k = 1; k <= 9; ++k) {
      run.RegionFlags[static_cast<std::size_t>(k)] = 1;
      run.RegionCumulativeShare[static_cast<std::size_t>(k)] = static_cast<float>(k) / 9.0f;
    }
    run.SeasonFlags[0] = 1;
    run.seeding.g_Seed = seed;
    run.dietary = fx.run;
    run.dietary.AnalysisType = 1;
    who.PID = 12;
    who.BodyWeight = 60;
    who.OwnDays = &days;
    rec.period = &period;
    rngType_ = rngType;
  }
  int simulate(plat::PrintWriter* trace = nullptr) {
    IterationGenerator g(builtin, mt, rngType_);
    return SimulateParticipant(run, period, who, st, g, rec, ui, trace);
  }
  int rngType_;
};

TEST(ParticipantIterations, DrawsFollowEachOtherAcrossIterations) {
  Simulation sim;
  sim.builtin.next();  // the generator as an earlier run left it
  plat::BuiltinRng ref = sim.builtin;
  ASSERT_EQ(sim.simulate(), 0);
  ASSERT_EQ(sim.rec.seen.size(), 20u);
  // Replay: the region from the generator as the previous iteration left it, then the
  // seeding with the previous iteration's random day, the day and the survey day.
  int periodFirstDay = 0;
  for (int it = 1; it <= 20; ++it) {
    const Seen& s = sim.rec.seen[static_cast<std::size_t>(it - 1)];
    const int region = CensusRegionOf(ref.next(), sim.run.RegionFlags, sim.run.RegionCumulativeShare);
    ref.setSeedState(static_cast<uint32_t>(IterationSeed(7, periodFirstDay, it, 12)));
    ref.next();
    ref.next();
    periodFirstDay = RandomAnalysisDayOf(ref.next(), sim.run.SeasonFlags);
    const int surveyDay = static_cast<int>(2.0f * ref.next()) + 1;
    const float expected = surveyDay == 1 ? 0.003f * 100 + 0.003f * 20 : 0.003f * 30;
    EXPECT_EQ(s, (Seen{it, region, periodFirstDay, expected, 0.0f, surveyDay})) << it;
  }
}

// The chain of type 1's days that a sweep on several threads works out ahead: the day of
// the iteration's own seeding, water year and day draws, for every generator, season,
// water and seed (a CEC pass's seed 0 becomes 1, otherwise 0 takes the run's clock seed).
TEST(ParticipantIterations, TheChainOfRandomDaysIsTheIterationsOwn) {
  for (int type : {0, 1, 2})
    for (std::array<int, 5> seasons : {std::array<int, 5>{1, 0, 0, 0, 0}, std::array<int, 5>{0, 0, 0, 0, 1}})
      for (int water : {0, 3})
        for (const auto& [seed, cecPass] : {std::pair{7, 1}, std::pair{0, 1}, std::pair{0, 0}}) {
          SCOPED_TRACE(::testing::Message() << type << " " << seasons[0] << " " << water << " " << seed << " " << cecPass);
          IterationRun run;
          run.SeasonFlags = seasons;
          run.sources.NWaterYears = water;
          SeedingState chain{seed, cecPass, false, 34013}, own = chain;
          plat::BuiltinRng b1, b2;
          common::MTRNG m1, m2;
          IterationGenerator g1(b1, m1, type), g2(b2, m2, type);
          int day = 200, ownDay = 200;
          for (int it = 1; it <= 40; ++it) {
            day = NextRandomAnalysisDay(g1, run, chain, day, it, 12345);
            SeedIteration(g2, own, ownDay, it, 12345);
            int waterYear = 1;
            PickWaterYear(g2, water, waterYear);
            DrawRandomAnalysisDay(g2, seasons, ownDay);
            ASSERT_EQ(day, ownDay) << it;
            ASSERT_EQ(chain.g_Seed, own.g_Seed);
          }
        }
}

TEST(ParticipantIterations, AFixedSeedGivesTheSameResultsTwice) {
  for (int type : {0, 1, 2}) {
    Simulation a(type, 11), b(type, 11);
    b.mt.SeedMersenneTwister(99);  // whatever an earlier run left
    b.builtin.next();
    ASSERT_EQ(a.simulate(), 0);
    ASSERT_EQ(b.simulate(), 0);
    // The first region draw comes before any seeding and may differ; the rest agrees.
    for (auto* s : {&a, &b}) s->rec.seen.front().region = 0;
    EXPECT_EQ(a.rec.seen, b.rec.seen) << type;
  }
}

TEST(ParticipantIterations, SingleIndividualRunsTheTargetIterationWithItsTrace) {
  DietaryFixture water(3);
  Simulation sim(2, 7, 50);
  sim.run.ParticipantId = 812;
  sim.run.TargetIteration = 7;
  sim.who.PID = 812;
  // A day of three lines: series water (code 1), a sampled residue (2), a point residue (3).
  sim.day1 = {{6, 100}, {3, 10}, {1, 20}};
  sim.day2 = sim.day1;
  LoadParticipantDays(sim.days, testing::Eating(sim.day1, sim.day2), water.forms, 3);
  sim.run.dietary = water.run;
  sim.run.sources.NWaterYears = 3;
  sim.run.sources.IncludeNonDietary = true;
  sim.run.g_ResidueFile = "C:\\Work\\CHEM.R10";
  sim.run.g_Pe1File = "C:\\Work\\pond.PE1";
  sim.run.g_Pe2File = "C:\\Work\\pond.PE2";
  sim.run.g_AgmFile = "C:\\Work\\list.AGM";
  sim.run.sources.IncludeOral = true;
  sim.run.sources.IncludeDermal = true;
  plat::PrintWriter trace;
  ASSERT_EQ(sim.simulate(&trace), 0);
  ASSERT_EQ(sim.rec.seen.size(), 1u);
  EXPECT_EQ(sim.rec.seen[0].iteration, 7);
  EXPECT_EQ(sim.run.g_NIterations, 7);
  EXPECT_EQ(sim.st.IterationSeed, IterationSeed(7, 0, 7, 812));
  // The header lines, FOODS, the day line and one food line of each code: series water
  // of year 3 (record 2 x 365 + 163), list entry 6 (constant 7), the point residue 2.
  EXPECT_EQ(trace.contents(),
            " 163 \r\n"
            "Y              3 Y\r\n"
            "C:\\Work\\CHEM.R10\r\n"
            "C:\\Work\\pond.PE1            C:\\Work\\pond.PE2\r\n"
            "C:\\Work\\list.AGM\r\n"
            " 1  0  1 \r\n"
            " 1 \r\n"
            "FOODS\r\n"
            " 1  1  163  3                1 \r\n"
            " 1  6  100  .001  1963  893  89.3  89.3 \r\n"
            " 2  3  10  .001  7  6  .07000001  .07000001 \r\n"
            " 3  1  20  .003  2  0  .06  .13 \r\n");
}

TEST(ParticipantIterations, StepsThatStopTheRunShowTheirMessage) {
  Simulation noRegion;
  noRegion.run.RegionFlags.fill(0);
  EXPECT_EQ(noRegion.simulate(), 1);
  ASSERT_EQ(noRegion.ui.calls().size(), 1u);
  EXPECT_EQ(noRegion.ui.calls()[0].text, "Error @ 19");
  EXPECT_TRUE(noRegion.rec.seen.empty());

  Simulation unmatched;
  unmatched.run.dietary.DmfInUse = true;
  unmatched.run.dietary.g_DmfFile = "match.dmfn";
  EXPECT_EQ(unmatched.simulate(), 1);
  ASSERT_EQ(unmatched.ui.calls().size(), 1u);
  EXPECT_EQ(unmatched.ui.calls()[0].text, "Error reading DMF file match.dmfn");
}

}  // namespace
}  // namespace tolv10
