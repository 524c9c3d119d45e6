// Appexpos over a few days of a small scenario: usage, self and professional application,
// active days, applicator exposure, weekend contact sets, degradation, hand-to-mouth split,
// the call's errors, and tracing that changes nothing.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <functional>

#include "platform/core/textio.h"
#include "testing/golden.h"
#include "tolv10/core/residential/appexpos.h"
#include "tolv10/tests/scripted_draws.h"

namespace {

using tolv10::testing::ScriptedDraws;

using tolv10::AppexposResult;

// One dermal row of an independent file: used by every household, self-applied once a
// year in week 1 on weekday 1 (day 1) with the draws below; residue scenario 1 (type 3,
// 5 days: residue record 1 = 2), contact set 1 (one period: contact record 1 = 3 for
// population 6), set 2 for weekends (contact record 2 = 5).
class AppexposTest : public ::testing::Test {
 public:  // the trace cases change the fixture from outside
  AppexposTest() {
    tables.resize(2, 2);
    lib.resize(2, 10, 10, 2, 4);
    links.resize(3);
    tolv10::ClassifyLinkCodes(links);
    shared.resize(10, 10);
    work.resize(10, 10);
    tolv10::BuildDayIsWeekday(days);
    groups.resize(0);
    tolv10::AgxRowTables& r = row();
    r.RowRouteCode = 2;
    r.HouseholdUseProbability.fill(1.0f);
    r.SelfApplicationProbability = 1.0f;
    r.SaScheduleModel = 1;
    r.ScheduleTimeUnit = {0, 2, 2};
    r.SaHighestSchedule = 1;
    r.SaScheduleCumProbability[1] = 1;
    r.SaApplicationsPerYear[1] = 1;
    r.SaWeekdayCumProbability = {0, 1, 1, 1, 1, 1, 1, 1};
    r.PaScheduleModel = 1;
    r.PaHighestSchedule = 1;
    r.PaScheduleCumProbability[1] = 1;
    r.PaApplicationsPerYear[1] = 1;
    r.PaWeekdayCumProbability = {0, 1, 1, 1, 1, 1, 1, 1};
    r.ContactPeriodCount = {0, 1, 1};
    r.ContactPeriodLastWeek[1][1] = 52;
    r.ContactPeriodLastWeek[2][1] = 52;
    r.ContactAssignment[1][6][1] = 1;
    r.ContactAssignment[2][6][1] = 2;
    r.ApplicatorContactAssignment[1][1] = 3;
    r.ResidueScenarioCount = 1;
    tolv10::AgxResidueScenario& sc = r.scenarios[1];
    sc.ResidueScenarioType = 3;
    sc.SaScheduleCount = sc.PaScheduleCount = 1;
    sc.SaScheduleList[1] = sc.PaScheduleList[1] = tolv10::kAllSchedules;
    sc.PersistenceDays = 5;
    sc.ResidueColumnByDay = {1, 1, 1, 1, 1};
    sc.ResidueAssignment[1] = 1;
    sc.ApplicatorResidueRecord = 2;
    lib.contactType(1, 1) = -1;
    lib.contactParam(1, 1, 1) = 3;
    lib.contactType(1, 2) = -1;
    lib.contactParam(1, 2, 1) = 5;
    lib.contactType(1, 3) = -1;
    lib.contactParam(1, 3, 1) = 0.5f;
    lib.residueType(1, 1) = -1;
    lib.residueParam(1, 1, 1) = 2;
    lib.residueType(1, 2) = -1;
    lib.residueParam(1, 2, 1) = 4;
    run.eval.libraries = &lib;
    run.eval.scenarios = &tables;
    run.eval.shared = &shared;
    run.links = links;
    run.days = &days;
    run.groups = &groups;
    call.Route = 2;
    call.RouteRow = 1;
    call.PopulationCode = 6;
    call.PeriodStartDay = 1;
    call.PeriodDays = 7;
    call.ParticipantAttributes[2] = 3;
    // use, mode, schedule, week, weekday
    draws.draws = {0.5f, 0.5f, 0.5f, 0.0f, 0.0f};
  }
  tolv10::AgxRowTables& row() { return tables.rows[1]; }
  // Timekeeping in use: contact record 1 claims its hours inside; one season with 12 hours
  // inside on every day; no ratio for any day.
  void keepTime() {
    run.eval.TimekeepingInUse = true;
    lib.g_RowHasTimeTags[1] = 1;
    lib.contactTimeTag(1, 1) = 1;
    std::array<int, 13> months{};
    months.fill(1);
    tolv10::BuildDaySeason(days, months);
    time.resize(1);
    time.inside(1, 0) = time.inside(1, 1) = 12;
    for (auto& day : time.ratioIn) day.fill(-1);
    run.time = &time;
  }
  // Row 2 as a copy of row 1: its tables and its contact and residue records 0 to 10.
  void copyRowOneToTwo() {
    tables.rows[2] = tables.rows[1];
    for (int r = 0; r <= 10; ++r) {
      lib.contactType(2, r) = lib.contactType(1, r);
      lib.residueType(2, r) = lib.residueType(1, r);
      for (int k = 1; k <= 3; ++k) {
        lib.contactParam(2, r, k) = lib.contactParam(1, r, k);
        lib.residueParam(2, r, k) = lib.residueParam(1, r, k);
      }
    }
  }

  // Days 1 to PeriodDays of one participant-iteration, as the driver calls them: the
  // exposure by day (element 0) and the status; stops after a failure or a day that
  // leaves the file unused.
  std::vector<float> days1(plat::PrintWriter* trace = nullptr) {
    std::vector<float> byDay;
    tolv10::ResetAppexposState(state);
    residues.clear();
    state.ResidueScenarioByRoute.fill(0);
    call.trace = trace;
    for (int d = 1; d <= call.PeriodDays; ++d) {
      call.DayIndex = d;
      call.FirstRouteOfDay = true;
      AppexposResult out;
      tolv10::Appexpos(run, call, state, residues, work, out, draws);
      last = out;
      if (out.Status != 0) break;
      byDay.push_back(out.OccupantExposure[0]);
      applicator.push_back(out.ApplicatorExposure[2]);
      exposed.push_back(out.ExposedToday);
      if (state.ApplicationMode == 0) break;
    }
    return byDay;
  }

  tolv10::AgxScenarioTables tables;
  tolv10::RunLibraryTables lib;
  std::vector<tolv10::RowLink> links;
  tolv10::SharedRouteValues shared;
  tolv10::AppexposCallState work;
  tolv10::TimekeeperTables days;
  tolv10::TimekeepingWork time;
  tolv10::ExclusiveGroups groups;
  tolv10::AppexposRun run;
  tolv10::AppexposCall call;
  tolv10::AppexposState state;
  tolv10::InitialResidueTable residues;
  ScriptedDraws draws;
  AppexposResult last;
  std::vector<float> applicator;
  std::vector<int16_t> exposed;
};

TEST_F(AppexposTest, ActiveFromTheApplicationDayForThePersistence) {
  // Day 1 is a weekend day: contact set 1 all the same (no split).
  EXPECT_EQ(days1(), (std::vector<float>{6, 6, 6, 6, 6, 0, 0}));
  EXPECT_EQ(exposed, (std::vector<int16_t>{1, 1, 1, 1, 1, 0, 0}));
  EXPECT_EQ(draws.taken, 5u);
  // The first application on day 3 (weekday 3): days 1 and 2 give nothing.
  row().SaWeekdayCumProbability = {0, 0, 0, 1, 1, 1, 1, 1};
  draws = {{0.5f, 0.5f, 0.5f, 0.0f, 0.0f}};
  exposed.clear();
  EXPECT_EQ(days1(), (std::vector<float>{0, 0, 6, 6, 6, 6, 6}));
  EXPECT_EQ(exposed, (std::vector<int16_t>{0, 0, 1, 1, 1, 1, 1}));
}

TEST_F(AppexposTest, UseAndModeProbabilities) {
  row().HouseholdUseProbability.fill(0.0f);
  draws.draws = {0.1f};
  EXPECT_EQ(days1(), (std::vector<float>{0}));
  EXPECT_EQ(state.ApplicationMode, 0);
  // Use probability 1 with the highest draw: used.  Self probability 0: professional.
  row().HouseholdUseProbability.fill(1.0f);
  row().SelfApplicationProbability = 0.0f;
  draws = {{0.99999988f, 0.0f, 0.5f, 0.0f, 0.0f}};
  EXPECT_EQ(days1()[0], 6.0f);
  EXPECT_EQ(state.ApplicationMode, 2);
}

// Probabilities that add up to just under 1 in single precision (.96, .03, .01 and a fourth
// schedule of 0 %; Thursday to Saturday at 0): the largest draw falls above the total and
// takes the last schedule, and the last weekday, with a probability above 0.  A schedule of
// 0 % is never drawn, so no residue scenario needs to serve it.
TEST_F(AppexposTest, ADrawAboveTheTotalTakesTheLastScheduleAndWeekdayAboveZero) {
  const float largest = 0.99999994f;  // 1 - 2^-24
  tolv10::AgxRowTables& r = row();
  r.SaHighestSchedule = 4;
  r.SaScheduleCumProbability = {};
  for (int s = 1; s <= 4; ++s) {
    r.SaScheduleCumProbability[static_cast<std::size_t>(s)] =
        r.SaScheduleCumProbability[static_cast<std::size_t>(s - 1)] + std::array<float, 5>{0, .96f, .03f, .01f, 0}[static_cast<std::size_t>(s)];
    r.SaApplicationsPerYear[static_cast<std::size_t>(s)] = 1;
  }
  ASSERT_EQ(r.SaScheduleCumProbability[4], largest);
  r.SaWeekdayCumProbability = {0, 0, .96f, .99f, largest, largest, largest, largest};
  tolv10::AgxResidueScenario& sc = r.scenarios[1];
  sc.SaScheduleCount = 3;  // schedules 1 to 3; none serves the fourth
  sc.SaScheduleList[1] = 1;
  sc.SaScheduleList[2] = 2;
  sc.SaScheduleList[3] = 3;
  // use, mode, schedule, week, weekday
  draws = {{0.5f, 0.5f, largest, 0.0f, largest}};
  days1();
  EXPECT_EQ(last.Status, 0) << last.error.code;
  EXPECT_EQ(state.ScheduleIndex, 3);
  EXPECT_EQ(state.ApplicationDays[1], 4);  // week 1, Wednesday
  // A draw below the total keeps its schedule and weekday.
  draws = {{0.5f, 0.5f, 0.97f, 0.0f, 0.97f}};
  days1();
  EXPECT_EQ(state.ScheduleIndex, 2);
  EXPECT_EQ(state.ApplicationDays[1], 3);
}

TEST_F(AppexposTest, ApplicatorExposureOnlyForTheApplicatorOnItsDay) {
  call.ApplicatorFlag = 1;
  days1();
  EXPECT_EQ(applicator, (std::vector<float>{2, 0, 0, 0, 0, 0, 0}));  // 0.5 x 4
  applicator.clear();
  call.ApplicatorFlag = 0;
  draws = {{0.5f, 0.5f, 0.5f, 0.0f, 0.0f}};
  days1();
  EXPECT_EQ(applicator, (std::vector<float>(7, 0.0f)));
  // Professional application: no applicator exposure.
  applicator.clear();
  call.ApplicatorFlag = 1;
  row().SelfApplicationProbability = 0.0f;
  draws = {{0.5f, 0.5f, 0.5f, 0.0f, 0.0f}};
  days1();
  EXPECT_EQ(applicator, (std::vector<float>(7, 0.0f)));
}

TEST_F(AppexposTest, WeekendDaysUseTheSecondContactSetWithASplit) {
  row().WeekendSplitFlag = 1;
  // Days 1 and 7 of the cycle are weekend days.
  EXPECT_EQ(days1(), (std::vector<float>{10, 6, 6, 6, 6, 0, 0}));
}

TEST_F(AppexposTest, DegradationFromTheDayZeroResidue) {
  tolv10::AgxResidueScenario& sc = row().scenarios[1];
  sc.ResidueScenarioType = 4;
  sc.ResidueColumnByDay = {1};
  sc.ResidueAssignment[2] = 1;      // half-life
  sc.DegradationParameter = 1;
  sc.PersistenceDays = 30;
  call.PeriodDays = 5;
  lib.residueType(1, 1) = 1;        // uniform 0..4: drawn once, on day 1
  lib.residueParam(1, 1, 1) = 0;
  lib.residueParam(1, 1, 2) = 4;
  draws.draws = {0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f};
  EXPECT_EQ(days1(), (std::vector<float>{6, 3, 1.5f, 0.75f, 0.375f}));
  EXPECT_EQ(draws.taken, 6u);
  // Straight line over 2 days: day 2 gives half, day 3 nothing.
  sc.ResidueAssignment[2] = 2;
  sc.DegradationParameter = 4;
  draws = {{0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f}};
  EXPECT_EQ(days1(), (std::vector<float>{6, 4.5f, 3, 1.5f, 0}));
  EXPECT_EQ(exposed.back(), 1);
}

TEST_F(AppexposTest, HandToMouthMovesAShareToTheOralRoute) {
  row().HandToMouthFlag = 1;
  row().HandToMouthType[6] = -1;
  row().HandToMouthParam[6][1] = 25;
  call.PeriodDays = 1;
  days1();
  EXPECT_EQ(last.OccupantExposure, (std::array<float, 4>{6, 0, 4.5f, 1.5f}));
  // A population without an entry: all to the dermal route.
  row().HandToMouthType[6] = 0;
  draws = {{0.5f, 0.5f, 0.5f, 0.0f, 0.0f}};
  plat::PrintWriter trace;
  days1(&trace);
  EXPECT_EQ(last.OccupantExposure, (std::array<float, 4>{6, 0, 6, 0}));
  EXPECT_NE(trace.contents().find(" 701  1  0 \r\n"), std::string::npos);
}

TEST_F(AppexposTest, ComputationErrorsEndTheCall) {
  row().scenarios[1].ResidueScenarioType = 5;
  days1();
  EXPECT_EQ(last.Status, 1);
  EXPECT_EQ(last.error.code, 6);
  // A linked first file without a group letter of the alphabet: Error @ 33.
  row().scenarios[1].ResidueScenarioType = 3;
  links[1].LinkCode = "?";
  tolv10::ClassifyLinkCodes(links);
  days1();
  EXPECT_EQ(last.Status, 1);
  EXPECT_EQ(last.error.text(""), "Error @ 33");
}

// The first file of an iteration decides the same whatever the previous iteration left.
TEST_F(AppexposTest, EveryIterationStartsFromAResetState) {
  links[1].LinkCode = "2";
  links[1].LinkPercent = 100;
  tolv10::ClassifyLinkCodes(links);
  state.ApplicationMode = 1;
  state.ScheduleIndex = 1;
  days1();
  const std::size_t first = draws.taken;
  const float exposure = last.OccupantExposure[0];
  state.ApplicationMode = 2;
  draws = {{0.5f, 0.5f, 0.5f, 0.0f, 0.0f}};
  days1();
  EXPECT_EQ(draws.taken, first);
  EXPECT_EQ(last.OccupantExposure[0], exposure);
}

TEST_F(AppexposTest, TracingChangesNothing) {
  row().WeekendSplitFlag = 1;
  call.ApplicatorFlag = 1;
  lib.residueType(1, 1) = 1;
  lib.residueParam(1, 1, 2) = 4;
  std::vector<float> plain, traced;
  draws.draws = {0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
  plain = days1();
  const std::size_t taken = draws.taken;
  plat::PrintWriter trace;
  draws.taken = 0;
  traced = days1(&trace);
  EXPECT_EQ(plain, traced);
  EXPECT_EQ(draws.taken, taken);
  // The first day's lines: day, usage, use and mode draws, the application block and the day.
  const std::string t = trace.contents();
  EXPECT_EQ(t.substr(0, t.find("COMPUTEC")),
            " 1 \r\n, 0  0 \r\n 19 \r\n 17 \r\n .5  18 \r\n .5 SA\r\n 5 \r\n .5  1  0  1  0  1 \r\n 20 \r\n 0  1 \r\n"
            " 0  1  1 \r\n 22 \r\n 1 \r\n 24 \r\n 1 \r\n 2599  0 \r\n 2 \r\n 101 \r\n 103  1 \r\n 104 \r\n 0  1  3  0  1 \r\n");
}

TEST_F(AppexposTest, TwoApplicationsOfADayShareOneContactEvaluation) {
  // Weekly, two applications a year: days 1 and 8; the previous year's second
  // application (day 359) is active to day 3 of this year.
  row().SaApplicationsPerYear[1] = 2;
  row().SaApplicationOffset[1][2] = 7;
  row().scenarios[1].PersistenceDays = 10;
  row().scenarios[1].ResidueColumnByDay.assign(10, 1);
  call.PeriodDays = 8;
  lib.contactType(1, 1) = 1;  // uniform 3..3: one draw per contact evaluation
  lib.contactParam(1, 1, 2) = 3;
  plat::PrintWriter trace;
  EXPECT_EQ(days1(&trace), (std::vector<float>{12, 12, 12, 6, 6, 6, 6, 12}));
  EXPECT_EQ(draws.taken, 5u + 8u);
  EXPECT_NE(trace.contents().find(" 202  3 \r\n"), std::string::npos);
}

TEST_F(AppexposTest, AContactRecordOfZeroStillDrawsTheResidue) {
  row().ContactAssignment[1][6][1] = 0;
  lib.residueType(1, 1) = 1;
  lib.residueParam(1, 1, 2) = 4;
  call.PeriodDays = 2;
  EXPECT_EQ(days1(), (std::vector<float>{0, 0}));
  EXPECT_EQ(exposed, (std::vector<int16_t>{1, 1}));
  EXPECT_EQ(draws.taken, 5u + 2u);
}

// Timekeeping: the dermal route claims time in the first pass and takes the ratio in the
// second; the inhalation route scales by the available time in both.
TEST_F(AppexposTest, TimeCorrectionOfTheContactAmount) {
  keepTime();
  call.PeriodDays = 1;
  days1();
  EXPECT_EQ(last.OccupantExposure[0], 6.0f);
  EXPECT_EQ(time.claimedIn[2][1], 3.0f);
  call.SecondPass = 1;
  time.ratioIn[1][2] = 0.8f;
  draws.taken = 0;
  days1();
  EXPECT_EQ(last.OccupantExposure[0], 3.0f * 0.8f * 2.0f);
  time.ratioIn[1][2] = -1;
  draws.taken = 0;
  days1();
  EXPECT_EQ(last.OccupantExposure[0], 6.0f);
  // Inhalation: 2 hours in of 12 available: six times the amount, in both passes.
  row().RowRouteCode = 1;
  call.Route = 1;
  lib.contactParam(1, 1, 1) = 2;
  for (const int16_t pass : {0, 1}) {
    call.SecondPass = pass;
    draws.taken = 0;
    days1();
    EXPECT_EQ(last.OccupantExposure[1], 2.0f * 12.0f / 2.0f * 2.0f);
  }
}

// A contact amount that the time scaled and a body factor then adjusts: the trace gives the
// scaled amount as the computation held it (code 222) before 220, where the CONTACTCALCS block
// holds the record's.  An amount the time left alone (the first pass, which only claims the
// hours; a day without a ratio; a row without time records) has no such line.
TEST_F(AppexposTest, TheAmountTheTimeScaledIsTracedBeforeTheBodyFactor) {
  keepTime();
  row().ContactUnitCode = 1;
  run.body = {80, 180};
  call.PeriodDays = 1;
  const auto traced = [&] {
    plat::PrintWriter trace;
    draws.taken = 0;
    days1(&trace);
    EXPECT_EQ(last.Status, 0);
    return trace.contents();
  };
  const auto printed = [](float amount) {
    plat::PrintWriter w;
    w.num(amount);
    return w.contents();
  };
  struct Case {
    const char* what;
    int route;
    int16_t pass;
    float ratio;
    bool tagged;
    std::string timed;  // the 222 line, or "" for none
  };
  const Case cases[] = {
      {"dermal, second pass, ratio 0.8", 2, 1, 0.8f, true, " 222 " + printed(3.0f * 0.8f) + "\r\n"},
      {"dermal, second pass, no ratio for the day", 2, 1, -1, true, ""},
      {"dermal, first pass", 2, 0, 0.8f, true, ""},
      {"inhalation, 3 hours claimed of 12", 1, 0, -1, true, " 222 " + printed(3.0f * 12.0f / 3.0f) + "\r\n"},
      {"a row without time records", 2, 1, 0.8f, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    row().RowRouteCode = c.route;
    call.Route = c.route;
    call.SecondPass = c.pass;
    time.ratioIn[1][2] = c.ratio;
    lib.g_RowHasTimeTags[1] = c.tagged ? 1 : 0;
    const std::string trace = traced();
    const std::size_t body = trace.find(" 220 \r\n");
    ASSERT_NE(body, std::string::npos) << trace;
    const std::size_t contact = trace.rfind("411 ", body);
    ASSERT_NE(contact, std::string::npos);
    EXPECT_EQ(trace.substr(contact, trace.find("\r\n", contact) + 2 - contact), "411  1 -1     3 \r\n");
    const std::size_t after = trace.find("\r\n", contact) + 2;
    EXPECT_EQ(trace.substr(after, body - after), c.timed);
  }
}

// The trace lines of a call, case by case: each small scenario changes the fixture's one
// and writes the trace of its days, which must equal its golden file.
struct TraceCase {
  const char* name;
  std::function<void(AppexposTest&)> change;
  std::vector<float> draws;
};

class AppexposTraceTest : public AppexposTest, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(AppexposTraceTest, LinesEqualTheGoldenFile) {
  const TraceCase& c = GetParam();
  c.change(*this);
  draws.draws = c.draws;
  plat::PrintWriter trace;
  days1(&trace);
  // The same days without tracing take the same draws.
  const std::size_t traced = draws.taken;
  draws.taken = 0;
  days1();
  EXPECT_EQ(draws.taken, traced);
  plat::testing::ExpectGoldenFile(trace.contents(), TOLV10_TEST_DATA "/residential", std::string("trace_") + c.name + ".txt");
}

// use, mode, schedule, week, weekday unless said otherwise.
const std::vector<float> kFirstDayDraws = {0.5f, 0.5f, 0.5f, 0.0f, 0.0f};

// A scenario of type 4 (one residue column) whose residue degrades by the given assignment
// and parameter over a persistence of 10 days, traced over the given days.
std::function<void(AppexposTest&)> degradation(int assignment, int parameter, int days) {
  return [=](AppexposTest& t) {
    tolv10::AgxResidueScenario& sc = t.row().scenarios[1];
    sc.ResidueScenarioType = 4;
    sc.ResidueColumnByDay = {1};
    sc.ResidueAssignment[2] = assignment;
    sc.DegradationParameter = parameter;
    sc.PersistenceDays = 10;
    t.call.PeriodDays = days;
  };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppexposTraceTest,
    ::testing::Values(
        // The independent file's use draw fails: the day line and the usage lines only.
        TraceCase{"not_used", [](AppexposTest& t) { t.row().HouseholdUseProbability.fill(0.25f); }, kFirstDayDraws},
        // Self application on a weekend day 1 with a split: contact set 2, the applicator
        // block on the application day, 111 on the later days.
        TraceCase{"self_applicator_weekend",
                  [](AppexposTest& t) {
                    t.row().WeekendSplitFlag = 1;
                    t.row().ApplicatorContactAssignment[2][1] = 3;
                    t.call.ApplicatorFlag = 1;
                    t.call.PeriodDays = 3;
                  },
                  kFirstDayDraws},
        // Professional application, seasonal, one application in week 52 whose period of
        // 20 days reaches 12 days into the year: code 2, 27 with its carried date, and the
        // previous year's application active (131) until day 12, then 130.
        TraceCase{"professional_seasonal_previous_year",
                  [](AppexposTest& t) {
                    tolv10::AgxRowTables& r = t.row();
                    r.SelfApplicationProbability = 0;
                    r.PaScheduleModel = 2;
                    r.ScheduleTimeUnit[2] = 1;
                    for (int w = 1; w <= 52; ++w) r.FirstWeekCumProbability[static_cast<std::size_t>(w)][2] = w == 52 ? 1.0f : 0.0f;
                    r.scenarios[1].PersistenceDays = 20;
                    r.scenarios[1].ResidueColumnByDay.assign(20, 1);
                    t.call.PeriodStartDay = 11;
                    t.call.PeriodDays = 3;
                  },
                  {0.5f, 0.9f, 0.5f, 0.5f, 0.0f}},
        // A seasonal schedule of three applications from week 52 that wraps past day 365.
        TraceCase{"seasonal_wrapping",
                  [](AppexposTest& t) {
                    tolv10::AgxRowTables& r = t.row();
                    r.SaScheduleModel = 2;
                    r.ScheduleTimeUnit[1] = 1;
                    r.SaApplicationsPerYear[1] = 3;
                    r.SaApplicationOffset[1][2] = 10;
                    r.SaApplicationOffset[1][3] = 20;
                    for (int w = 1; w <= 52; ++w) r.FirstWeekCumProbability[static_cast<std::size_t>(w)][1] = w == 52 ? 1.0f : 0.0f;
                    t.call.PeriodStartDay = 4;
                    t.call.PeriodDays = 3;
                  },
                  kFirstDayDraws},
        // The year is over on the first day (2299); the second day finds the done flag (100).
        TraceCase{"expired_year",
                  [](AppexposTest& t) {
                    t.call.PeriodStartDay = 10;
                    t.call.PeriodDays = 2;
                  },
                  kFirstDayDraws},
        // Weekly, two applications (days 1 and 8) and the previous year's second one
        // active to day 3: 23, the 2599 count, 121/122, the shared contact (202).
        TraceCase{"two_applications_and_previous_year",
                  [](AppexposTest& t) {
                    t.row().SaApplicationsPerYear[1] = 2;
                    t.row().SaApplicationOffset[1][2] = 7;
                    t.row().scenarios[1].PersistenceDays = 10;
                    t.row().scenarios[1].ResidueColumnByDay.assign(10, 1);
                    t.call.PeriodDays = 2;
                  },
                  kFirstDayDraws},
        // No contact record for the population (211 and an amount of 0); a residue column
        // without a record on day 2 (403).
        TraceCase{"zero_contact_and_zero_residue",
                  [](AppexposTest& t) {
                    t.row().ContactAssignment[1][6][1] = 0;
                    t.row().scenarios[1].ResidueColumnByDay = {1, 0, 1, 1, 1};
                    t.call.PeriodDays = 2;
                  },
                  kFirstDayDraws},
        // Contact periods ending in week 1: from day 8 no contact (207), and the applicator
        // on the application day gets nothing either (3101).
        TraceCase{"after_the_contact_weeks",
                  [](AppexposTest& t) {
                    t.row().ContactPeriodLastWeek[1][1] = 1;
                    t.call.ApplicatorFlag = 1;
                    t.call.PeriodStartDay = 8;
                    t.call.PeriodDays = 1;
                  },
                  {0.5f, 0.5f, 0.5f, 0.03f, 0.0f}},
        // Degradation: half-life on days 0 and 2 (205 without DEGRADATION, then 206 and 301),
        // a straight line (302), no parameter (304).
        TraceCase{"degradation_half_life", degradation(1, 2, 3), kFirstDayDraws},
        TraceCase{"degradation_straight_line", degradation(2, 4, 2), kFirstDayDraws},
        TraceCase{"degradation_none", degradation(1, 0, 2), kFirstDayDraws},
        // Timekeeping in the second pass: day 1's ratio scales the contact amount (222) before
        // the body factor adjusts it; day 2 has no ratio.
        TraceCase{"timekept_body_factor",
                  [](AppexposTest& t) {
                    t.keepTime();
                    t.time.ratioIn[1][2] = 0.8f;
                    t.call.SecondPass = 1;
                    t.row().ContactUnitCode = 1;
                    t.run.body = {80, 180};
                    t.call.PeriodDays = 2;
                  },
                  kFirstDayDraws},
        // Hand-to-mouth: a quarter of the dermal exposure to the oral route (701).
        TraceCase{"hand_to_mouth",
                  [](AppexposTest& t) {
                    t.row().HandToMouthFlag = 1;
                    t.row().HandToMouthType[6] = -1;
                    t.row().HandToMouthParam[6][1] = 25;
                    t.call.PeriodDays = 1;
                  },
                  kFirstDayDraws}),
    [](const ::testing::TestParamInfo<TraceCase>& i) { return std::string(i.param.name); });

// Two routes of one file sharing their libraries on a day: the second route takes the
// values the first drew (410) and draws nothing more.
TEST_F(AppexposTest, TheSecondRouteOfADayReusesTheSharedValues) {
  copyRowOneToTwo();
  tables.rows[2].RowRouteCode = 1;
  lib.contactType(1, 1) = lib.contactType(2, 1) = 1;  // uniform 0..4 and 0..4: one draw each
  lib.contactParam(1, 1, 2) = lib.contactParam(2, 1, 2) = 4;
  lib.residueType(1, 1) = lib.residueType(2, 1) = 1;
  lib.residueParam(1, 1, 2) = lib.residueParam(2, 1, 2) = 4;
  links.resize(3);
  tolv10::ClassifyLinkCodes(links);
  run.links = links;
  tolv10::ResetAppexposState(state);
  residues.clear();
  state.ResidueScenarioByRoute.fill(0);
  call.ResidueRouteSharing = call.ContactRouteSharing = 1;
  call.DayIndex = 1;
  call.PeriodDays = 1;
  draws.draws = {0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.25f, 0.75f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f};
  plat::PrintWriter trace;
  call.trace = &trace;
  tolv10::ClearSharedRouteValues(shared);
  int route = 2;
  for (int row : {1, 2}) {
    call.RouteRow = row;
    call.Route = route;
    call.FirstRouteOfDay = row == 1;
    trace.text(" ROUTE=").num(short(route)).endl();
    AppexposResult out;
    tolv10::Appexpos(run, call, state, residues, work, out, draws);
    EXPECT_EQ(out.Status, 0);
    EXPECT_EQ(out.OccupantExposure[0], 3.25f * 3.5f) << route;  // uniform 3..4 at .25, 2..4 at .75
    route = 1;
  }
  plat::testing::ExpectGoldenFile(trace.contents(), TOLV10_TEST_DATA "/residential", "trace_shared_routes.txt");
}

// Two scenario files in AGM order over the period, as the driver calls them: every day of
// file 1, then every day of file 2; the day lists are emptied before a file whose link code
// is not a number.  Row 2 starts as a copy of row 1.
class TwoFileTest : public AppexposTest {
 protected:
  TwoFileTest() { copyRowOneToTwo(); }
  // The traces of file 2's calls by day (file 1's in firstFile).
  std::vector<std::string> firstFile;
  std::vector<std::string> runFiles() {
    std::vector<std::string> second;
    firstFile.clear();
    tolv10::ClassifyLinkCodes(links);
    tolv10::ResetAppexposState(state);
    for (int f = 1; f <= 2; ++f) {
      residues.clear();
      state.ResidueScenarioByRoute.fill(0);
      for (int d = 1; d <= call.PeriodDays; ++d) {
        if (d == 1 && !links[static_cast<std::size_t>(f)].numeric()) {
          state.ApplicationDays.fill(0);
          state.CarryOverDays.fill(0);
        }
        plat::PrintWriter trace;
        call.trace = &trace;
        call.RouteRow = f;
        call.DayIndex = d;
        call.FirstRouteOfDay = true;
        AppexposResult out;
        tolv10::Appexpos(run, call, state, residues, work, out, draws);
        (f == 2 ? second : firstFile).push_back(trace.contents());
        last = out;
        if (out.Status != 0 || state.ApplicationMode == 0) break;
      }
    }
    return second;
  }
};

// A file linked "4" whose year is over on the decision day: the done flag is cleared at
// the end of the call, so the later days go through the file's own (expired) dates.
TEST_F(TwoFileTest, LinkedFileWhoseYearIsOverOnTheFirstDay) {
  links[2].LinkCode = "4";
  links[2].LinkPercent = 100;
  call.PeriodStartDay = 300;
  call.PeriodDays = 3;
  tables.rows[1].scenarios[1].PersistenceDays = 10;
  tables.rows[1].scenarios[1].ResidueColumnByDay.assign(10, 1);
  tables.rows[2].scenarios[1].PersistenceDays = 10;
  // File 1: week 43 (day 295), active to day 304.  File 2: week 1 (day 1), over.
  draws.draws = {0.5f, 0.5f, 0.5f, 0.82f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f};
  const std::vector<std::string> days = runFiles();
  ASSERT_EQ(days.size(), 3u);
  EXPECT_NE(days[0].find(" 2299 \r\n 0  11 \r\n"), std::string::npos);
  EXPECT_EQ(state.ApplicationDays[0], 0);
  for (std::size_t d = 1; d < 3; ++d) EXPECT_NE(days[d].find(" 101 \r\n 103  1 \r\n 105 \r\n"), std::string::npos) << days[d];
  EXPECT_EQ(last.OccupantExposure[0], 0.0f);
  EXPECT_EQ(last.ExposedToday, 0);
}

// A file linked "1" whose schedule has more applications than the file above built: the
// dates 2 and 3 that nobody built (0, emptied by the driver) are no applications, so the
// file gives the exposure of its one real application, not three on day 0.
TEST_F(TwoFileTest, LinkedFileWithMoreApplicationsThanTheFileAbove) {
  links[2].LinkCode = "1";
  tables.rows[2].SaApplicationsPerYear[1] = 3;
  call.PeriodDays = 1;
  const std::vector<std::string> days = runFiles();
  ASSERT_EQ(days.size(), 1u);
  EXPECT_NE(days[0].find(" 103  1 \r\n 104 \r\n"), std::string::npos);
  EXPECT_NE(days[0].find(" 102  0 \r\n"), std::string::npos) << days[0];
  EXPECT_EQ(days[0].find(" 103  0 \r\n"), std::string::npos) << days[0];
  EXPECT_EQ(last.OccupantExposure[0], 6.0f);
}

// The second file's lines when it follows the first through a link: "1" continues the
// first file's use with its dates (usage result 1), "3" takes the first file's kind and
// first date with a schedule of its own (result 4, code 21), "2" with a professional first
// file continues professional use (result 2), and a kept schedule that no residue scenario
// of the second file serves ends the call (result -1).
TEST_F(TwoFileTest, LinkedFilesTraceTheirUsage) {
  struct Case {
    const char* name;
    const char* code;
    float selfProbability;
    int serves;  // the schedule the second file's scenario serves (-1 every one)
  };
  for (const Case& c : {Case{"linked_1", "1", 1, tolv10::kAllSchedules}, Case{"linked_3", "3", 1, tolv10::kAllSchedules},
                        Case{"linked_2_professional", "2", 0, tolv10::kAllSchedules},
                        Case{"linked_1_no_scenario", "1", 1, 2}}) {
    links[2].LinkCode = c.code;
    links[2].LinkPercent = 100;
    tables.rows[1].SelfApplicationProbability = tables.rows[2].SelfApplicationProbability = c.selfProbability;
    tables.rows[2].scenarios[1].SaScheduleList[1] = tables.rows[2].scenarios[1].PaScheduleList[1] =
        static_cast<int16_t>(c.serves);
    call.PeriodDays = 2;
    draws = {{0.5f, 0.5f, 0.5f, 0.0f, 0.0f}};
    std::string lines;
    for (const std::string& day : runFiles()) lines += day;
    plat::testing::ExpectGoldenFile(lines, TOLV10_TEST_DATA "/residential", std::string("trace_") + c.name + ".txt");
  }
}

// A file linked "1" below a file whose year is over on the first day: the kept done flag
// gives code 100 on the first day, for self and for professional application.  And a second
// file without link code (19, then its own regional test): both files' traces are kept.
TEST_F(TwoFileTest, TracesOfNoApplicationAndOfASecondFileWithoutLink) {
  struct Case {
    const char* name;
    const char* code;
    float selfProbability;
    int start;
  };
  for (const Case& c : {Case{"linked_1_year_over", "1", 1, 10}, Case{"linked_1_year_over_professional", "1", 0, 10},
                        Case{"two_files_second_without_link", "", 1, 1}}) {
    links[2].LinkCode = c.code;
    links[2].LinkPercent = 100;
    tables.rows[1].SelfApplicationProbability = tables.rows[2].SelfApplicationProbability = c.selfProbability;
    call.PeriodStartDay = c.start;
    call.PeriodDays = 2;
    draws = {{0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f}};
    const std::vector<std::string> second = runFiles();
    std::string lines, above;
    for (const std::string& day : second) lines += day;
    for (const std::string& day : firstFile) above += day;
    plat::testing::ExpectGoldenFile(lines, TOLV10_TEST_DATA "/residential", std::string("trace_") + c.name + ".txt");
    if (std::string(c.code).empty())
      plat::testing::ExpectGoldenFile(above, TOLV10_TEST_DATA "/residential", std::string("trace_") + c.name + "_above.txt");
  }
}

}  // namespace
