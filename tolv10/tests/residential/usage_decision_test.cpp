// The usage decision of a scenario file (link codes, exclusive groups, linked rows), the
// residue scenario of a schedule, the release of the scenario tables, and the set-up of a
// file's applications and dates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/textio.h"
#include "tolv10/core/residential/application_schedule.h"
#include "tolv10/core/residential/usage_decision.h"
#include "tolv10/tests/scripted_draws.h"

namespace {

using tolv10::testing::ScriptedDraws;

using tolv10::AppexposCallState;
using tolv10::AppexposState;
using tolv10::RowLink;

// Four route rows; every row has two residue scenarios: scenario 1 serves self-application
// schedule 2, scenario 2 every schedule of both modes.
class UsageDecisionTest : public ::testing::Test {
 protected:
  UsageDecisionTest() {
    tables.resize(4, 3);
    links.resize(5);
    for (int r = 1; r <= 4; ++r) {
      tolv10::AgxRowTables& row = tables.rows[static_cast<std::size_t>(r)];
      row.ResidueScenarioCount = 2;
      row.scenarios[1].SaScheduleCount = 1;
      row.scenarios[1].SaScheduleList[1] = 2;
      row.scenarios[1].PersistenceDays = 11;
      row.scenarios[2].SaScheduleCount = 1;
      row.scenarios[2].SaScheduleList[1] = tolv10::kAllSchedules;
      row.scenarios[2].PaScheduleCount = 1;
      row.scenarios[2].PaScheduleList[1] = tolv10::kAllSchedulesAlso;
      row.scenarios[2].PersistenceDays = 22;
      row.SaApplicationsPerYear[2] = 3;
      row.PaApplicationsPerYear[2] = 5;
      row.SelfApplicationProbability = 0.5f;
    }
  }
  // Row r with link code, percent and household probability (every region).
  void row(int r, const std::string& code, float percent, float probability) {
    links[static_cast<std::size_t>(r)].LinkCode = code;
    links[static_cast<std::size_t>(r)].LinkPercent = percent;
    tables.rows[static_cast<std::size_t>(r)].HouseholdUseProbability.fill(probability);
  }
  int16_t decide(int r, int day = 1, int route = 2) {
    const int distinct = tolv10::ClassifyLinkCodes(links);
    if (groups.used.size() != static_cast<std::size_t>(distinct)) groups.resize(distinct);
    tolv10::UsageInputs in;
    in.scenarios = &tables;
    in.links = links;
    in.RouteRow = r;
    in.Route = route;
    in.DayIndex = day;
    in.DayOfYear = 100 + day - 1;
    in.Region = 3;
    trace.clear();
    in.trace = &trace;
    call.beginCall();
    return tolv10::DecideAgxUsage(in, state, call, groups, draws);
  }

  tolv10::AgxScenarioTables tables;
  std::vector<RowLink> links;
  AppexposState state;
  AppexposCallState call;
  tolv10::ExclusiveGroups groups;
  ScriptedDraws draws;
  plat::PrintWriter trace;
};

TEST_F(UsageDecisionTest, ExclusiveGroupsUseOneFileAtMost) {
  row(1, "A", 0, 0.3f);
  row(2, "A", 0, 0.5f);
  // The first file is passed over: the second is tested with 0.5 / 0.7.
  draws.draws = {0.9f, 0.71f};
  EXPECT_EQ(decide(1), tolv10::kUsageNotUsed);
  EXPECT_EQ(trace.contents(), "A, 0  0 \r\n 2 \r\n 3 \r\n 15 \r\n .9  1199 \r\n");
  EXPECT_EQ(decide(2), tolv10::kUsageDrawMode);
  EXPECT_EQ(trace.contents(), "A, 0  0 \r\n 2 \r\n 3 \r\n 15 \r\n .71  16 \r\n");
  groups.reset();
  draws = {{0.9f, 0.72f}};
  decide(1);
  EXPECT_EQ(decide(2), tolv10::kUsageNotUsed);
  // The first file used: the second is not, without a draw.
  groups.reset();
  draws = {{0.1f}};
  EXPECT_EQ(decide(1), tolv10::kUsageDrawMode);
  state.ApplicationMode = 1;
  EXPECT_EQ(decide(2), tolv10::kUsageNotUsed);
  EXPECT_EQ(trace.contents(), "A, 0  1 \r\n 2 \r\n 99 \r\n");
  EXPECT_EQ(state.ApplicationMode, 0);
  EXPECT_EQ(draws.taken, 1u);
}

TEST_F(UsageDecisionTest, AnUnknownCodeEndsTheRunWithError33) {
  row(1, "a", 0, 0.3f);
  EXPECT_EQ(decide(1), tolv10::kUsageNotUsed);
  EXPECT_TRUE(call.error.isGuard());
  EXPECT_EQ(call.error.text("X"), "Error @ 33");
  // On a later day the code is not looked at.
  call.error = {};
  EXPECT_EQ(decide(1, 2), tolv10::kUsageNotUsed);
  EXPECT_FALSE(call.error);
}

// Linked rows on the first day: (mode of the row above, its code and probability, this
// row's code, percent and probability, draw) -> result, trace after the head line, draws.
struct LinkCase {
  const char* name;
  int16_t aboveMode;
  std::string aboveCode;
  float abovePercentile;
  std::string code;
  float percent, probability, u;
  int16_t result;
  std::string lines;
  std::size_t draws;
  float selfProbability = 0.5f;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class LinkedRows : public UsageDecisionTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedRows, DecideAsTheirCodeSays) {
  const LinkCase& c = GetParam();
  row(1, c.aboveCode, 0, c.abovePercentile);
  row(2, c.code, c.percent, c.probability);
  tables.rows[2].SelfApplicationProbability = c.selfProbability;
  state.ApplicationMode = c.aboveMode;
  state.ScheduleIndex = 2;
  draws.draws = {c.u};
  EXPECT_EQ(decide(2), c.result);
  const std::string all = trace.contents();
  EXPECT_EQ(all.substr(all.find("\r\n") + 2), c.lines);
  EXPECT_EQ(draws.taken, c.draws);
  EXPECT_EQ(call.InheritFirstDay, c.result == 4 || c.result == 5 ? 1 : 0);
}

const LinkCase kLinkCases[] = {
    // Code 2 after an unused row without a code: no code line of its own, x = P - L Pa / 100.
    {"TwoAfterUnusedEmpty", 0, "", 0.5f, "2", 50, 0.6f, 0.35f, 3, " 1 \r\n .35  4 \r\n", 1},
    {"TwoAfterUnusedEmptyAbove", 0, "", 0.5f, "2", 50, 0.6f, 0.36f, 0, " 1 \r\n .36  499 \r\n", 1},
    {"TwoAfterUnusedNumeric", 0, "4", 0.5f, "2", 50, 0.6f, 0.1f, 3, " 1 \r\n 1 \r\n .1  4 \r\n", 1},
    {"TwoAfterUnusedGroup", 0, "B", 0.5f, "2", 50, 0.6f, 0.1f, 0, " 1 \r\n 399 \r\n", 0},
    {"TwoAfterUsedTakesTheKeptSchedule", 1, "", 0.5f, "2", 50, 0.6f, 0.5f, 1, " 1 \r\n .5  1 \r\n", 1},
    {"TwoAfterUsedFails", 2, "", 0.5f, "2", 50, 0.6f, 0.51f, 0, " 1 \r\n .51  299 \r\n", 1},
    // Code 3 keeps the mode of the row above unless the file cannot have it.
    {"ThreeAfterSelfWithoutSelfApplication", 1, "", 0.5f, "3", 50, 0.6f, 0.2f, 5, " 1 \r\n .2  5 \r\n 7 \r\n", 1, 0},
    {"ThreeAfterSelf", 1, "", 0.5f, "3", 50, 0.6f, 0.2f, 4, " 1 \r\n .2  5 \r\n 6 \r\n", 1},
    {"ThreeAfterProfessionalOnlySelf", 2, "", 0.5f, "3", 50, 0.6f, 0.2f, 4, " 1 \r\n .2  5 \r\n 6 \r\n", 1, 1},
    {"ThreeAfterUsedFails", 1, "", 0.5f, "3", 50, 0.6f, 0.6f, 0, " 1 \r\n .6  599 \r\n", 1},
    {"ThreeAfterUnused", 0, "1", 0.5f, "3", 50, 0.6f, 0.7f, 3, " 1 \r\n 8 \r\n .7  9 \r\n", 1},
    {"ThreeAfterUnusedGroup", 0, "C", 0.5f, "3", 50, 0.6f, 0.7f, 0, " 1 \r\n 699 \r\n", 0},
    // The row above certain to be used and not used: no threshold, not used after the draw.
    {"ThreeAfterUnusedCertainRow", 0, "", 1.0f, "3", 50, 0.6f, 0.0f, 0, " 1 \r\n 0  799 \r\n", 1},
    {"FourAfterUsedAlways", 1, "", 0.5f, "4", 100, 0.6f, 0.99f, 3, " 1 \r\n .99  10 \r\n", 1},
    {"FourAfterUsedFails", 1, "", 0.5f, "4", 50, 0.6f, 0.6f, 0, " 1 \r\n .6  899 \r\n", 1},
    {"FourAfterUnusedEmpty", 0, "", 0.5f, "4", 50, 0.6f, 0.4f, 3, " 1 \r\n 13 \r\n .4  14 \r\n", 1},
    {"FourAfterUnusedNumeric", 0, "7", 0.5f, "4", 50, 0.6f, 0.8f, 0, " 1 \r\n 11 \r\n 12 \r\n .8  1099 \r\n", 1},
    {"FourAfterUnusedGroup", 0, "D", 0.5f, "4", 50, 0.6f, 0.5f, 0, " 1 \r\n 11 \r\n 999 \r\n", 0},
    {"OneOnTheFirstDayAfterUnused", 0, "", 0.5f, "1", 0, 0.6f, 0.5f, 0, " 1 \r\n 199 \r\n", 0},
    {"OneOnTheFirstDayAfterUsed", 1, "", 0.5f, "1", 0, 0.6f, 0.5f, 1, " 1 \r\n 8 \r\n 100  2  0  1 \r\n", 0},
    {"EmptyIsIndependent", 0, "", 0.5f, "", 0, 0.6f, 0.5f, 6, " 19 \r\n 17 \r\n", 0},
    {"OtherNumberIsIndependent", 1, "", 0.5f, "7", 0, 0.6f, 0.5f, 6, " 1 \r\n 17 \r\n", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, LinkedRows, ::testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UsageDecisionTest, HeadLineHoldsCodePercentAndMode) {
  row(1, "2", 50, 0.5f);
  state.ApplicationMode = 1;
  decide(1, 2);
  EXPECT_EQ(trace.contents().substr(0, 11), "2, 50  1 \r\n");
  row(1, "", 0, 0.5f);
  state.ApplicationMode = 0;
  decide(1);
  EXPECT_EQ(trace.contents().substr(0, 9), ", 0  0 \r\n");
}

// Later days repeat the first day's decision through the state, without a draw and without
// looking for the scenario again.
TEST_F(UsageDecisionTest, LaterDaysFollowTheState) {
  for (const std::string code : {"", "1", "2", "A"}) {
    SCOPED_TRACE(code);
    row(1, code, 50, 0.5f);
    state.ApplicationMode = 2;
    state.ScheduleIndex = 4;
    state.ResidueScenarioByRoute[3] = 1;
    EXPECT_EQ(decide(1, 2, 3), tolv10::kUsageProfessional);
    const std::string first = code.empty() || code == "A" ? " 19 " : " 1 ";
    EXPECT_EQ(trace.contents().substr(trace.contents().find("\r\n") + 2), first + "\r\n 8 \r\n 101  4  0  1 \r\n");
    EXPECT_EQ(call.ResidueScenario, 1);
    EXPECT_EQ(call.Persistence, 11);
    state.ApplicationMode = 0;
    EXPECT_EQ(decide(1, 2, 3), tolv10::kUsageNotUsed);
    EXPECT_EQ(trace.contents().substr(trace.contents().find("\r\n") + 2), first + "\r\n 199 \r\n");
  }
  EXPECT_EQ(draws.taken, 0u);
}

TEST_F(UsageDecisionTest, FirstScenarioServingTheScheduleWins) {
  const tolv10::AgxRowTables& r = tables.rows[1];
  // Scenario 2 serves every schedule; scenario 1 only self-application schedule 2.
  EXPECT_EQ(tolv10::FindContactAssignment(r, 1, 2), 1);
  EXPECT_EQ(tolv10::FindContactAssignment(r, 1, 3), 2);
  EXPECT_EQ(tolv10::FindContactAssignment(r, 2, 2), 2);
  tables.rows[1].scenarios[1].SaScheduleList[1] = tolv10::kAllSchedules;
  tables.rows[1].scenarios[2].SaScheduleList[1] = 2;
  EXPECT_EQ(tolv10::FindContactAssignment(tables.rows[1], 1, 2), 1);
  tables.rows[1].ResidueScenarioCount = 0;
  EXPECT_EQ(tolv10::FindContactAssignment(tables.rows[1], 1, 2), 0);
  // None on the first day: -1.
  row(2, "1", 0, 0.5f);
  tables.rows[2].ResidueScenarioCount = 0;
  state.ApplicationMode = 1;
  EXPECT_EQ(decide(2), tolv10::kUsageNoScenario);
}

TEST(FreeAgxTables, ReleasesAfterSinglePeriodAnalysesOnly) {
  const struct {
    int type, rows, pass, bounds;
    bool released;
  } cases[] = {{1, 3, 0, 1, true},  {2, 3, 0, 1, true},  {4, 3, 0, 1, true},  {8, 3, 0, 1, true},
               {10, 3, 0, 1, true}, {3, 3, 0, 1, false}, {5, 3, 0, 1, false}, {7, 3, 0, 1, false},
               {1, 0, 0, 1, false}, {1, 3, 1, 1, true},  {1, 3, 1, 2, false}, {1, 3, 2, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.pass) + " " + std::to_string(c.bounds));
    tolv10::AgxScenarioTables tables;
    tables.resize(3, 2);
    EXPECT_EQ(tolv10::FreeAgxTables(c.type, c.rows, c.pass, c.bounds, tables), c.released);
    EXPECT_EQ(tables.rowCount(), c.released ? 0 : 3);
  }
}

// ------------------------------------------------------------------ set-up of the dates

class ScheduleSetUpTest : public ::testing::Test {
 protected:
  ScheduleSetUpTest() {
    tables.resize(1, 2);
    tolv10::AgxRowTables& r = row();
    r.ResidueScenarioCount = 1;
    r.scenarios[1].SaScheduleCount = r.scenarios[1].PaScheduleCount = 1;
    r.scenarios[1].SaScheduleList[1] = r.scenarios[1].PaScheduleList[1] = tolv10::kAllSchedules;
    r.scenarios[1].PersistenceDays = 10;
    r.SaHighestSchedule = r.PaHighestSchedule = 1;
    r.SaScheduleCumProbability[1] = r.PaScheduleCumProbability[1] = 1;
    r.SaScheduleModel = r.PaScheduleModel = 1;
    r.ScheduleTimeUnit = {0, 2, 2};
    r.SaWeekdayCumProbability = r.PaWeekdayCumProbability = {0, 1, 1, 1, 1, 1, 1, 1};
    for (int w = 1; w <= 52; ++w) r.FirstWeekCumProbability[static_cast<std::size_t>(w)] = {0, w / 52.0f, w / 52.0f};
  }
  tolv10::AgxRowTables& row() { return tables.rows[1]; }
  // Schedule 1 of the self-application set: applications with offsets in days.
  void schedule(int model, std::vector<int> offsets) {
    row().SaScheduleModel = static_cast<int16_t>(model);
    row().SaApplicationsPerYear[1] = static_cast<int16_t>(offsets.size() + 1);
    for (std::size_t j = 0; j < offsets.size(); ++j) row().SaApplicationOffset[1][j + 2] = offsets[j];
  }
  tolv10::SetUpOutcome setUp(int day, int periodDays = 365, int mode = 1) {
    tolv10::ScheduleInputs in;
    in.row = &row();
    in.Route = 2;
    in.DayOfYear = day;
    in.PeriodDays = periodDays;
    trace.clear();
    in.trace = &trace;
    return tolv10::SetUpApplications(in, mode, state, call, draws);
  }

  tolv10::AgxScenarioTables tables;
  AppexposState state;
  AppexposCallState call;
  ScriptedDraws draws;
  plat::PrintWriter trace;
};

TEST_F(ScheduleSetUpTest, FirstWeekOfARegularSchedule) {
  // One application a year: k / 52 >= u.
  schedule(1, {});
  draws.draws = {0.5f, 0.3f, 0.0f};
  ASSERT_EQ(setUp(1), tolv10::SetUpOutcome::Continue);
  EXPECT_EQ(call.ThisYearDays[1], 7 * (16 - 1) + 1);  // week 16 (16 / 52 = 0.3077), weekday 1
  // Every four weeks: u = 0.3 gives week 2.
  schedule(1, {28, 56});
  draws = {{0.5f, 0.3f, 0.99f}};
  row().SaWeekdayCumProbability = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.9f};
  ASSERT_EQ(setUp(1), tolv10::SetUpOutcome::Continue);
  EXPECT_EQ(call.ThisYearDays[1], 7 + 7);  // week 2; a draw above every weekday gives 7
  EXPECT_EQ(call.ThisYearDays[2], 14 + 28);
  EXPECT_EQ(draws.taken, 3u);
}

TEST_F(ScheduleSetUpTest, WeekdayRuleRedrawsAfterTwoWeeks) {
  row().WeekdayRule[1] = 1;
  schedule(2, {7, 21});
  row().SaWeekdayCumProbability = {0, 0.2f, 0.4f, 0.6f, 0.8f, 0.9f, 0.95f, 1};
  // First week 1, weekday 3 (day 3); application 2 seven days later keeps weekday 3;
  // application 3 fourteen days after it draws weekday 1: two days earlier.
  draws.draws = {0.5f, 0.01f, 0.5f, 0.1f};
  ASSERT_EQ(setUp(1), tolv10::SetUpOutcome::Continue);
  EXPECT_EQ(call.ThisYearDays[1], 3);
  EXPECT_EQ(call.ThisYearDays[2], 10);
  EXPECT_EQ(call.ThisYearDays[3], 3 - 3 + 1 + 21);
  EXPECT_EQ(draws.taken, 4u);
}

TEST_F(ScheduleSetUpTest, SeasonalDatesWrapIntoTheNewYear) {
  // First week 51 (day 351), follow-on 19 days later, 20 days of persistence.
  schedule(2, {19});
  row().scenarios[1].PersistenceDays = 20;
  for (int w = 1; w <= 52; ++w) row().FirstWeekCumProbability[static_cast<std::size_t>(w)][1] = w >= 51 ? (w == 51 ? 0.5f : 1.0f) : 0.0f;
  draws.draws = {0.5f, 0.4f, 0.0f};
  ASSERT_EQ(setUp(1), tolv10::SetUpOutcome::Continue);
  EXPECT_EQ(call.ThisYearDays[1], 351);
  EXPECT_EQ(call.ThisYearDays[2], 5);  // 370
  EXPECT_EQ(state.DatesWrapped, 1);
  EXPECT_EQ(trace.contents(),
            " 20 \r\n .5  1  0  1  0  2 \r\n 20 \r\n .4  51 \r\n 0  1  351 \r\n 22 \r\n 2 \r\n 23 \r\n 2  5  1 \r\n 26 \r\n"
            " 2 \r\n 27 \r\n 2  2499 \r\n 27 \r\n 1  5 \r\n");
  // The previous year's first application is active to day 5 of this year.
  EXPECT_EQ(state.CarryOverDays[1], 5);
  EXPECT_EQ(state.CarryOverDays[2], 0);
}

TEST_F(ScheduleSetUpTest, OneSeasonalApplicationLateInTheYear) {
  schedule(2, {});
  for (int w = 1; w <= 52; ++w) row().FirstWeekCumProbability[static_cast<std::size_t>(w)][1] = w == 52 ? 1.0f : 0.0f;
  draws.draws = {0.5f, 0.5f, 0.5f};  // week 52, weekday 1: day 358
  ASSERT_EQ(setUp(1), tolv10::SetUpOutcome::Continue);
  EXPECT_EQ(call.ThisYearDays[1], 358);
  EXPECT_EQ(call.CarryOverList[1], 2);
  EXPECT_EQ(trace.contents().substr(trace.contents().find(" 22 ")), " 22 \r\n 1 \r\n 24 \r\n 2 \r\n 27 \r\n 1  2 \r\n");
}

TEST_F(ScheduleSetUpTest, RegularScheduleStopsAfterThePeriodAndListsThePreviousYear) {
  // Every two weeks from day 1 (week 1, weekday 1), a 20-day period from day 1.
  std::vector<int> offsets;
  for (int j = 2; j <= 26; ++j) offsets.push_back(14 * (j - 1));
  schedule(1, offsets);
  row().scenarios[1].PersistenceDays = 30;
  draws.draws = {0.5f, 0.0f, 0.0f};
  ASSERT_EQ(setUp(1, 20), tolv10::SetUpOutcome::Continue);
  EXPECT_EQ(call.ThisYearDays[3], 29);  // the first after day 20, still stored
  EXPECT_EQ(call.ThisYearDays[4], 0);
  EXPECT_EQ(state.ApplicationDays[3], 29);
  // Previous year: day 1 - 14 + 365 = 352 reaches day 16; 338 reaches day 2; 324 ends in the old year.
  EXPECT_EQ(state.CarryOverCount, 2);
  EXPECT_EQ(call.CarryOverList[1], 352);
  EXPECT_EQ(trace.contents().substr(trace.contents().find(" 22 ")),
            " 22 \r\n 26 \r\n 23 \r\n 2  15  0 \r\n 26 \r\n 3  29  0 \r\n 2699 \r\n 1 \r\n 2599  2 \r\n 3  324 \r\n");
}

TEST_F(ScheduleSetUpTest, YearOverSetsTheDoneFlag) {
  schedule(1, {28});
  draws.draws = {0.5f, 0.0f, 0.0f};  // first day 1, last application day 29, persistence 10
  EXPECT_EQ(setUp(39), tolv10::SetUpOutcome::YearOver);
  EXPECT_EQ(state.ApplicationDays[0], 1);
  EXPECT_EQ(trace.contents().substr(trace.contents().find(" 2299 ")), " 2299 \r\n 28  39 \r\n");
  state.ApplicationDays[0] = 0;
  draws = {{0.5f, 0.0f, 0.0f}};
  EXPECT_EQ(setUp(38), tolv10::SetUpOutcome::Continue);
  EXPECT_EQ(state.ApplicationDays[0], 0);
}

TEST_F(ScheduleSetUpTest, InheritedFirstDayDrawsNoDate) {
  schedule(1, {28});
  call.InheritFirstDay = 1;
  state.ApplicationDays[1] = 40;
  state.CarryOverDays[1] = 355;
  draws.draws = {0.5f};
  ASSERT_EQ(setUp(1, 365, 2 - 1), tolv10::SetUpOutcome::Continue);
  EXPECT_EQ(draws.taken, 1u);
  EXPECT_EQ(call.ThisYearDays[2], 68);
  EXPECT_EQ(call.CarryOverList[1], 355);
  EXPECT_EQ(trace.contents().substr(0, 39), " 10 \r\n .5  1  0  1  1  1 \r\n 21 \r\n 40 \r\n");
}

// A seasonal file must not take over the previous file's previous-year dates.
TEST_F(ScheduleSetUpTest, CarryOverDaysOfAnotherFileAreEmptied) {
  schedule(2, {7});
  state.CarryOverDays = {0, 5, 6};
  draws.draws = {0.5f, 0.0f, 0.0f};
  ASSERT_EQ(setUp(1), tolv10::SetUpOutcome::Continue);
  EXPECT_EQ(state.CarryOverDays[1], 0);
  EXPECT_EQ(state.CarryOverDays[2], 0);
}

TEST_F(ScheduleSetUpTest, FailuresAndTheirTexts) {
  // No scenario serves the schedule: 1 for self, 5 for professional application.
  row().scenarios[1].SaScheduleList[1] = 3;
  row().scenarios[1].PaScheduleList[1] = 3;
  schedule(1, {});
  EXPECT_EQ(setUp(1, 365, 1), tolv10::SetUpOutcome::Failed);
  EXPECT_EQ(call.error.text("F").substr(0, 63), "Error with SA in Sub Appexpos: ContactScenario = 0 This problem");
  EXPECT_EQ(setUp(1, 365, 2), tolv10::SetUpOutcome::Failed);
  EXPECT_EQ(call.error.text("F").substr(0, 63), "Error with PA in Sub Appexpos: ContactScenario = 0 This problem");
  row().scenarios[1].SaScheduleList[1] = tolv10::kAllSchedules;
  // A regular schedule in days.
  row().ScheduleTimeUnit[1] = 1;
  EXPECT_EQ(setUp(1), tolv10::SetUpOutcome::Failed);
  EXPECT_EQ(call.error.code, 2);
  row().ScheduleTimeUnit[1] = 2;
  // A regular interval under four days has no week.
  schedule(1, {3});
  EXPECT_EQ(setUp(1), tolv10::SetUpOutcome::Failed);
  EXPECT_EQ(call.error.code, 3);
  // A seasonal table that ends just below 1 takes week 52; one that ends well below fails.
  schedule(2, {});
  for (int w = 1; w <= 52; ++w) row().FirstWeekCumProbability[static_cast<std::size_t>(w)][1] = w == 52 ? 0.9999995f : 0.0f;
  draws = {{0.5f, 0.99999994f, 0.0f}};
  EXPECT_EQ(setUp(1), tolv10::SetUpOutcome::Continue);
  EXPECT_EQ(call.ThisYearDays[1], 7 * 51 + 1);
  row().FirstWeekCumProbability[52][1] = 0.99f;
  draws = {{0.5f, 0.995f}};
  EXPECT_EQ(setUp(1), tolv10::SetUpOutcome::Failed);
  EXPECT_EQ(call.error.text("F"), "w52a = 0 in Sub Appexpos.  This problem indicates a problem in F that should have "
                                   "been automatically checked when this file was set up. Is if possible that you "
                                   "edited this file outside of the AGX file editor? If not, this file should be given "
                                   "to Halvern Software for diagnosis.");
}

}  // namespace
