// The daily totals of an iteration: the timekeeping check and its second pass, the user
// test and the IterationExposure values by kind and category.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "tolv10/core/driver/iteration.h"
#include "tolv10/core/driver/iteration_totals.h"
#include "tolv10/tests/iteration_fixture.h"

namespace tolv10 {
namespace {

using testing::DietaryFixture;

// Days 1 and 2 of the year: day 1 a weekend day, day 2 a weekday; one season.
TimekeeperTables Calendar() {
  TimekeeperTables t;
  t.resize(1, 1);
  BuildDayIsWeekday(t);
  BuildDaySeason(t, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  for (int type : {0, 1}) {
    t.openSet(1, 1, type, 1);
    t.setSchedule(1, 1, type, 1, 1.0f, type == 1 ? 10.0f : 16.0f, type == 1 ? 4.0f : 6.0f);
  }
  return t;
}

TEST(Timekeeping, RatiosWhereTheClaimExceedsTheAvailableTime) {
  const TimekeeperTables cal = Calendar();
  ASSERT_EQ(cal.DayIsWeekday[1], 0);
  TimekeepingWork t;
  t.resize(1);
  t.inside(1, 0) = 16;
  t.outside(1, 0) = 6;
  t.inside(1, 1) = 10;
  t.outside(1, 1) = 4;
  // Claims equal to the available time need no correction.
  t.claimedIn[2][1] = 16;
  t.claimedOut[3][2] = 4;
  EXPECT_FALSE(CheckTimekeeping(t, cal, 1, 2));
  EXPECT_EQ(t.ratioIn[1][2], -1.0f);
  EXPECT_EQ(t.ratioOut[2][3], -1.0f);
  // Time in of the inhalation route is not checked; its time out is.
  t.claimedIn[1][2] = 50;
  EXPECT_FALSE(CheckTimekeeping(t, cal, 1, 2));
  t.claimedOut[1][2] = 8;
  EXPECT_TRUE(CheckTimekeeping(t, cal, 1, 2));
  EXPECT_FLOAT_EQ(t.ratioOut[2][1], 0.5f);
  // Any excess on day 1 (a weekend day).
  t.claimedOut[1][2] = 0;
  t.claimedIn[3][1] = 16.5f;
  EXPECT_TRUE(CheckTimekeeping(t, cal, 1, 2));
  EXPECT_FLOAT_EQ(t.ratioIn[1][3], 16.0f / 16.5f);
  EXPECT_EQ(t.ratioOut[2][1], -1.0f);
}

// Records what the values are binned with, in order.
struct Bins : IterationSteps {
  std::vector<std::tuple<int, int, float>> binned;
  int dietaryRecords = 0;
  void bin(int kind, int category, float value) override { binned.emplace_back(kind, category, value); }
  int dietaryCecRecord() override {
    ++dietaryRecords;
    return 0;
  }
  bool has(int kind, int category) const {
    for (const auto& [k, c, v] : binned)
      if (k == kind && c == category) return true;
    return false;
  }
};

IterationTotals Totals(int days = 1) {
  IterationTotals in;
  in.sources.IncludeDietary = true;
  in.sources.IncludeNonDietary = true;
  in.sources.NWaterYears = 2;
  in.sources.DietaryPotency = 2;
  in.AnalysisType = days == 1 ? 1 : 4;
  in.DaysInPeriod = days;
  in.BodyWeight = 50;
  in.DietarySum = 3;
  in.WaterSum = 1;
  return in;
}

// Residential period sums: occupant inhalation 1, dermal 2, oral 4; applicator dermal 8.
IterationExposureTable Sums() {
  IterationExposureTable x{};
  x[0][1] = 1;
  x[0][2] = 2;
  x[0][3] = 4;
  x[1][2] = 8;
  return x;
}

TEST(IterationExposureValues, DietaryAndWaterEnterTheTotalOnlyThroughTheOralFlag) {
  struct Case {
    bool inhal, dermal, oral;
    float total0, total1;
  };
  // Dietary 2 x 3 = 6 and water 2 x 1 = 2 join kind 0's total only with the oral route.
  for (const Case c : {Case{true, true, true, 1 + 2 + 4 + 6 + 2, 8}, Case{true, true, false, 3, 8},
                       Case{false, false, true, 4 + 6 + 2, 0}}) {
    IterationTotals in = Totals();
    in.sources.IncludeInhal = c.inhal;
    in.sources.IncludeDermal = c.dermal;
    in.sources.IncludeOral = c.oral;
    IterationExposureTable x = Sums();
    Bins bins;
    ASSERT_EQ(CombineIterationExposure(in, x, bins), 0);
    EXPECT_FLOAT_EQ(x[0][0], c.total0);
    EXPECT_FLOAT_EQ(x[1][0], c.total1);
    EXPECT_FLOAT_EQ(x[2][0], c.total0 + c.total1);
    EXPECT_FLOAT_EQ(x[0][4], 6);
    EXPECT_FLOAT_EQ(x[0][5], 2);
    EXPECT_FLOAT_EQ(x[0][6], 8);
    // Kind 2, category 4: all oral intake, whatever the oral flag.
    EXPECT_FLOAT_EQ(x[2][4], 4 + 6 + 2);
    EXPECT_FLOAT_EQ(x[2][2], 10);
  }
}

TEST(IterationExposureValues, BinsInOrderAndOnlyWhatTheRunHolds) {
  IterationTotals in = Totals();
  in.sources.IncludeDermal = true;
  IterationExposureTable x = Sums();
  Bins bins;
  CombineIterationExposure(in, x, bins);
  std::vector<std::pair<int, int>> order;
  for (const auto& [k, c, v] : bins.binned) order.emplace_back(k, c);
  const std::vector<std::pair<int, int>> expected = {{0, 4}, {0, 5}, {0, 6}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0},
                                                     {1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 0}};
  EXPECT_EQ(order, expected);

  // No route in the total: category 0 is neither computed nor binned; 1 to 3 are.
  in.sources.IncludeDermal = false;
  x = Sums();
  Bins none;
  CombineIterationExposure(in, x, none);
  EXPECT_FALSE(none.has(0, 0) || none.has(1, 0) || none.has(2, 0));
  EXPECT_TRUE(none.has(0, 1) && none.has(1, 3) && none.has(2, 2));
  EXPECT_EQ(x[0][0], 0.0f);

  // Without residential exposure: the dietary cells, then the dietary CEC record when the
  // critical-exposure analysis is on.
  in.sources.IncludeNonDietary = false;
  in.CecAnalysis = true;
  Bins diet;
  x = IterationExposureTable{};
  CombineIterationExposure(in, x, diet);
  EXPECT_EQ(diet.binned.size(), 3u);
  EXPECT_EQ(diet.dietaryRecords, 1);
  // Without water only the dietary cell.
  in.sources.NWaterYears = 0;
  Bins food;
  CombineIterationExposure(in, x, food);
  EXPECT_EQ(food.binned.size(), 1u);
}

TEST(IterationExposureValues, DailyMeansAndPerKilogram) {
  struct Case {
    int days;
    bool perKg;
    float divisor;
  };
  for (const Case c : {Case{1, false, 1}, Case{28, false, 28}, Case{28, true, 28 * 50}, Case{1, true, 50}}) {
    IterationTotals in = Totals(c.days);
    in.sources.IncludeInhal = true;
    in.sources.IncludeOral = true;
    in.sources.DivideByBodyWeight = c.perKg;
    IterationExposureTable x = Sums();
    Bins bins;
    CombineIterationExposure(in, x, bins);
    EXPECT_FLOAT_EQ(x[0][4], 6 / c.divisor) << c.days << c.perKg;
    EXPECT_FLOAT_EQ(x[0][6], 8 / c.divisor);
    EXPECT_FLOAT_EQ(x[0][0], 13 / c.divisor);
    EXPECT_FLOAT_EQ(x[1][2], 8 / c.divisor);
    // Kind 2 sums the final values and divides nothing again.
    EXPECT_FLOAT_EQ(x[2][2], 10 / c.divisor);
    EXPECT_FLOAT_EQ(x[2][4], 12 / c.divisor);
  }
}

TEST(IterationExposureValues, MaximumDayValuesOfTypeEight) {
  IterationTotals in = Totals(7);
  in.AnalysisType = 8;
  in.sources.IncludeOral = true;
  WindowValues w;
  w.Dietary = 0.5f;
  w.Water = 0.25f;
  w.DietaryAndWater = 0.75f;
  w.Route[0][3] = 2;
  w.Route[1][3] = 1;
  in.window = &w;
  IterationExposureTable x = Sums();  // the period sums play no part
  Bins bins;
  CombineIterationExposure(in, x, bins);
  EXPECT_FLOAT_EQ(x[0][4], 0.5f);
  EXPECT_FLOAT_EQ(x[0][3], 2);
  EXPECT_FLOAT_EQ(x[0][2], 0);
  EXPECT_FLOAT_EQ(x[0][0], 2 + 0.5f + 0.25f);
  EXPECT_FLOAT_EQ(x[1][0], 1);
}

// An iteration through SimulateParticipant with a scripted residential model that claims
// time in on day 1 of the dermal route in every pass (a runaway third pass stops the run).
struct TimedSteps : IterationSteps {
  std::vector<int> passes;          // SecondPass of each call
  std::vector<int16_t> modes;       // ApplicationMode on entry
  float claim = 20;
  int users = 0, nonUsers = 0;
  std::vector<std::tuple<int, int, float>> binned;
  void appexpos(AppexposRun& run, const AppexposCall& c, AppexposState& st, InitialResidueTable&,
                AppexposCallState&, AppexposResult& out, IterationGenerator&) override {
    passes.push_back(c.SecondPass);
    modes.push_back(st.ApplicationMode);
    if (passes.size() > 2) {
      out.Status = 1;
      return;
    }
    st.ApplicationMode = 1;
    run.time->claimedIn[static_cast<std::size_t>(c.Route)][1] += claim;
    out.OccupantExposure[static_cast<std::size_t>(c.Route)] = c.SecondPass ? 1.0f : 3.0f;
    out.ExposedToday = claim > 0 ? 1 : 0;
  }
  void bin(int kind, int category, float value) override { binned.emplace_back(kind, category, value); }
  int nonUserRecords(IterationState&, const IterationParticipant&) override { return ++nonUsers, 0; }
  int maximumExposureRecord(IterationState&, const IterationParticipant&) override { return ++users, 0; }
};

struct TimedRun {
  TimekeeperTables cal = Calendar();
  DietaryFixture fx;
  std::vector<RowLink> links = std::vector<RowLink>(2);
  AppexposRun model;
  ResidentialRun home;
  ResidentialWork work;
  IterationRun run;
  IterationPeriod period;
  IterationParticipant who;
  IterationState st;
  PeriodResults results;
  plat::BuiltinRng builtin;
  common::MTRNG mt;
  TimedSteps steps;
  plat::ScriptedUi ui;

  TimedRun() {
    model.links = links;
    home.model = &model;
    home.files.resize(2);
    home.files[1].RouteRow = {0, 0, 1, 0};
    home.RowPotency = {{0, 0, 0, 0}, {0, 0, 1, 0}};
    home.g_NRouteRows = 1;
    run.g_AnalysisType = 2;
    run.g_NIterations = 1;
    run.sources.IncludeNonDietary = true;
    run.sources.IncludeDermal = true;
    run.TimekeepingInUse = true;
    run.timekeeper = &cal;
    run.RegionFlags[1] = 1;
    run.RegionCumulativeShare[1] = 1;
    run.seeding.g_Seed = 3;
    run.dietary = fx.run;
    run.residential = &home;
    run.residentialWork = &work;
    work.prepare(home, 0, 1);
    period.PeriodFirstDay = 1;
    period.DaysInPeriod = 1;
    period.results = &results;
    who.PID = 4;
    who.TimekeeperGroup = 1;
    who.StatisticalWeight = 2500;
  }
  int simulate(plat::PrintWriter* trace = nullptr) {
    IterationGenerator g(builtin, mt, 0);
    return SimulateParticipant(run, period, who, st, g, steps, ui, trace);
  }
};

TEST(IterationPasses, AClaimAboveTheAvailableTimeRecomputesTheIterationOnce) {
  TimedRun r;
  plat::PrintWriter trace;
  trace.line("opening lines");
  r.run.ParticipantId = 4;
  r.run.TargetIteration = 1;
  ASSERT_EQ(r.simulate(&trace), 0);
  // The first pass claims 20 hours of the 16 of day 1; the second claims as much again and
  // is not checked again.
  EXPECT_EQ(r.steps.passes, (std::vector<int>{0, 1}));
  EXPECT_EQ(r.steps.modes, (std::vector<int16_t>{0, 0}));  // the call state reset for the pass
  EXPECT_FLOAT_EQ(r.st.time.ratioIn[1][2], 16.0f / 20.0f);
  EXPECT_EQ(r.st.SecondPassFlag, 1);
  // The second pass's values count, and its trace replaced the first pass's.
  EXPECT_FLOAT_EQ(r.st.IterationExposure[0][2], 1);
  const std::string& t = trace.contents();
  EXPECT_EQ(t.find("opening lines\r\n"), 0u);
  EXPECT_EQ(t.find("g_NAGXFiles"), t.rfind("g_NAGXFiles"));
  EXPECT_EQ(r.steps.users, 1);
  EXPECT_DOUBLE_EQ(r.results.WeightedUsers, 2500);
  EXPECT_DOUBLE_EQ(r.results.UnweightedUsers, 1);

  // A claim equal to the available time: one pass.
  TimedRun equal;
  equal.steps.claim = 16;
  ASSERT_EQ(equal.simulate(), 0);
  EXPECT_EQ(equal.steps.passes, (std::vector<int>{0}));
}

TEST(IterationPasses, ANonUserEntersNoBinAndNoCount) {
  TimedRun r;
  r.steps.claim = 0;  // no exposure reported, no food
  ASSERT_EQ(r.simulate(), 0);
  EXPECT_EQ(r.steps.nonUsers, 1);
  EXPECT_EQ(r.steps.users, 0);
  EXPECT_TRUE(r.steps.binned.empty());
  EXPECT_EQ(r.results.WeightedUsers, 0);
  EXPECT_EQ(r.results.UnweightedUsers, 0);
}

}  // namespace
}  // namespace tolv10
