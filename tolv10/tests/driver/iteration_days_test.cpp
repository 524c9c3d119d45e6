// A participant's survey days as the dietary step reads them, and the first draws of an
// iteration: census region, water year, timekeeper patterns and the random day of type 1.
#include <gtest/gtest.h>

#include <vector>

#include "tolv10/core/driver/iteration_days.h"
#include "tolv10/core/driver/iteration_start.h"
#include "tolv10/tests/iteration_fixture.h"
#include "tolv10/tests/scripted_draws.h"

namespace tolv10 {
namespace {

using testing::DietaryFixture;
using testing::ScriptedDraws;
using testing::Eating;

TEST(SurveyDays, KeepsTheEntriesThatCarryExposureInTheirSlots) {
  DietaryFixture fx;
  std::vector<IntakeEntry> day1;
  for (int k = 0; k < 12; ++k) day1.push_back({1, 10.0f + static_cast<float>(k)});
  // A zero-multiplier entry in the middle: dropped, the next entry takes its slot.
  const std::vector<IntakeEntry> day2 = {{3, 5}, {2, 99}, {7, 2}};
  SurveyDayTables t;
  ASSERT_FALSE(LoadParticipantDays(t, Eating(day1, day2), fx.forms, 0).bad);
  // Both days have slots 0 to m + 1 with m the larger count.
  EXPECT_EQ(t.DayFoodForm[1].size(), 14u);
  EXPECT_EQ(t.DayFoodForm[2].size(), 14u);
  EXPECT_EQ(t.DayGrams[2].size(), 14u);
  EXPECT_EQ(t.DayFoodCount[1], 12);
  EXPECT_FLOAT_EQ(t.DayGrams[1][12], 21.0f);
  EXPECT_EQ(t.DayFoodCount[2], 2);
  EXPECT_EQ(t.DayFoodForm[2][1], 3);
  EXPECT_EQ(t.DayFoodForm[2][2], 7);
  EXPECT_FLOAT_EQ(t.DayGrams[2][2], 2.0f);
  EXPECT_FLOAT_EQ(t.DayGramsTotal[2], 7.0f);  // the dropped 99 g count nowhere

  // A day without entries; the same tables reused for the next participant.
  ASSERT_FALSE(LoadParticipantDays(t, Eating({}, {{1, 4}}), fx.forms, 0).bad);
  EXPECT_EQ(t.DayFoodCount[1], 0);
  EXPECT_EQ(t.DayGramsTotal[1], 0.0f);
  EXPECT_EQ(t.DayFoodCount[2], 1);
  EXPECT_EQ(t.DayFoodForm[1].size(), 3u);
}

TEST(SurveyDays, CountsSeriesWaterOnlyWithWaterYearsAndAResidue) {
  const std::vector<IntakeEntry> day = {{6, 200}, {7, 300}, {1, 10}};
  struct Case {
    int years;
    float tapResidue;
    int counted;
  };
  for (const Case c : {Case{0, 1, 0}, Case{2, 1, 1}, Case{2, 0, 0}}) {
    DietaryFixture fx(c.years);
    fx.forms.FormResidue[6] = c.tapResidue;
    SurveyDayTables t;
    LoadParticipantDays(t, Eating(day, {}), fx.forms, c.years);
    EXPECT_EQ(t.DayPeWaterCount[1], c.counted) << c.years << " " << c.tapResidue;
    EXPECT_EQ(t.DayFoodCount[1], 3);  // bottled water (7) is kept but never counted
  }
}

TEST(SurveyDays, ScalesAMatchedPersonsGramsToWhoIsSimulated) {
  DietaryFixture fx;
  SurveyDayTables t;
  const std::vector<IntakeEntry> day = {{1, 100}};
  t.prepareDay(2, day.size());
  ASSERT_FALSE(ReadSurveyDay(t, 2, day, fx.forms, 0, GramScale{true, 20, 40}).bad);
  EXPECT_FLOAT_EQ(t.DayGrams[2][1], 50.0f);
}

TEST(SurveyDays, AFoodFormOutsideTheTablesIsAFault) {
  DietaryFixture fx;
  SurveyDayTables t;
  const SurveyDayFault f = LoadParticipantDays(t, Eating({{1, 5}, {21, 5}}, {}), fx.forms, 0);
  EXPECT_TRUE(f.bad);
  EXPECT_EQ(f.FoodForm, 21);
  EXPECT_EQ(FoodFormFaultText(812, 21, 20), "Participant 812: food form index 21 lies outside 0 to 20.");
  EXPECT_TRUE(LoadParticipantDays(t, Eating({}, {{-1, 5}}), fx.forms, 0).bad);
}

TEST(IterationStart, CensusRegionByCumulativeShare) {
  std::array<int, 10> flags{};
  std::array<float, 10> shares{};
  flags[1] = flags[3] = 1;
  shares[1] = 0.2373f;
  shares[2] = 0.5f;      // a region not selected: its share is passed over
  shares[3] = 0.99999f;  // a single-precision sum just below 1
  struct Case {
    float u;
    int region;
  };
  for (const Case c : {Case{0.0f, 1}, Case{0.2373f, 1}, Case{0.2374f, 3}, Case{0.3f, 3}, Case{0.99999f, 3},
                       Case{0.9999999f, 3}})
    EXPECT_EQ(CensusRegionOf(c.u, flags, shares), c.region) << c.u;

  // The draw is the first of the iteration; no region selected stops the run.
  ScriptedDraws g{{0.5f}};
  int region = -1;
  EXPECT_EQ(DrawCensusRegion(g, CensusRegions(flags, shares), region), 0);
  EXPECT_EQ(region, 3);
  EXPECT_EQ(g.taken, 1u);
  EXPECT_EQ(DrawCensusRegion(g, CensusRegions(std::array<int, 10>{}, shares), region), 19);
}

TEST(IterationStart, WaterYearDrawsOnlyWithWaterYears) {
  ScriptedDraws g{{0.0f, 0.999f, 0.5f}};
  int year = 7;
  PickWaterYear(g, 0, year);
  EXPECT_EQ(g.taken, 0u);
  EXPECT_EQ(year, 7);
  PickWaterYear(g, 30, year);
  EXPECT_EQ(year, 1);
  PickWaterYear(g, 30, year);
  EXPECT_EQ(year, 30);
  PickWaterYear(g, 3, year);
  EXPECT_EQ(year, 2);  // Int(1.5) + 1
}

TEST(IterationStart, RandomAnalysisDayBySeason) {
  struct Case {
    int season;
    float u;
    int day;
  };
  const Case cases[] = {
      {0, 0.0f, 1},   {0, 0.9999999f, 365}, {1, 0.0f, 80},  {1, 0.9999999f, 170}, {2, 0.0f, 172},
      {2, 0.9999999f, 262}, {3, 0.0f, 264}, {3, 0.9999999f, 354}, {4, 0.0f, 355}, {4, 0.1f, 364}, {4, 0.2f, 8},
      {4, 0.99f, 81}, {4, 0.9999999f, 81},
  };
  for (const Case& c : cases) {
    std::array<int, 5> flags{};
    flags[static_cast<std::size_t>(c.season)] = 1;
    EXPECT_EQ(RandomAnalysisDayOf(c.u, flags), c.day) << c.season << " " << c.u;
  }
  // The first flag set decides.
  EXPECT_EQ(RandomAnalysisDayOf(0.0f, {0, 0, 1, 0, 1}), 172);
}

// Age group 1, two seasons: weekday sets of two schedules, weekend sets of one.
TimekeeperTables Calendar(float lastWeekdayCum = 1.0f) {
  TimekeeperTables t;
  t.resize(1, 2);
  for (int s = 1; s <= 2; ++s) {
    t.openSet(1, s, 1, 2);
    t.setSchedule(1, s, 1, 1, 0.4f, 10.0f * s, 1.0f * s);
    t.setSchedule(1, s, 1, 2, lastWeekdayCum, 20.0f * s, 2.0f * s);
    t.openSet(1, s, 0, 1);
    t.setSchedule(1, s, 0, 1, 1.0f, 15.0f * s, 3.0f * s);
  }
  return t;
}

TEST(IterationStart, TimekeeperPatternsPerSeasonWeekdayThenWeekend) {
  const TimekeeperTables cal = Calendar(0.9999f);
  TimekeepingWork t;
  t.claimedIn[2][5] = 3.0f;
  t.claimedOut[1][0] = 2.0f;
  // Season 1: weekday .4 (schedule 1), weekend; season 2: weekday above the last sum.
  ScriptedDraws g{{0.4f, 0.7f, 0.99995f, 0.2f}};
  ASSERT_EQ(PickTimekeeperPatterns(g, cal, 1, 5, t), 0);
  EXPECT_EQ(g.taken, 4u);
  EXPECT_EQ(t.inside(1, 1), 10.0f);
  EXPECT_EQ(t.outside(1, 1), 1.0f);
  EXPECT_EQ(t.inside(1, 0), 15.0f);
  EXPECT_EQ(t.inside(2, 1), 40.0f);
  EXPECT_EQ(t.outside(2, 0), 6.0f);
  EXPECT_EQ(t.claimedIn[2][5], 0.0f);
  EXPECT_EQ(t.claimedOut[1][0], 0.0f);

  // A set without schedules stops the run: "Error @ 20" weekday, "@ 21" weekend.
  TimekeeperTables noWeekend;
  noWeekend.resize(1, 1);
  noWeekend.openSet(1, 1, 1, 1);
  noWeekend.setSchedule(1, 1, 1, 1, 1.0f, 1, 1);
  EXPECT_EQ(PickTimekeeperPatterns(g, noWeekend, 1, 5, t), 21);
  TimekeeperTables none;
  none.resize(1, 1);
  EXPECT_EQ(PickTimekeeperPatterns(g, none, 1, 5, t), 20);
}

}  // namespace
}  // namespace tolv10
