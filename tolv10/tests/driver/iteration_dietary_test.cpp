// The dietary and drinking-water step of an iteration: residues and their draws, water
// groups, the water series, dietary matching files and the step's faults.
#include <gtest/gtest.h>

#include <vector>

#include "tolv10/core/driver/iteration_dietary.h"
#include "tolv10/tests/iteration_fixture.h"
#include "tolv10/tests/scripted_draws.h"

namespace tolv10 {
namespace {

using testing::DietaryFixture;
using testing::ScriptedDraws;

// A participant whose survey days are given (day 2 empty unless given).
struct Eater {
  SurveyDayTables days;
  DietaryParticipant who;
  Eater(const DietaryFixture& fx, const std::vector<IntakeEntry>& day1, const std::vector<IntakeEntry>& day2 = {},
        int nWaterYears = 0) {
    LoadParticipantDays(days, testing::Eating(day1, day2), fx.forms, nWaterYears);
    who.PID = 12;
    who.BodyWeight = 20;
    who.OwnDays = &days;
  }
};

struct Result {
  DietaryStop stop;
  DietaryResults out;
  DailyExposureTables daily;
  std::size_t draws = 0;
};

Result Eat(DietaryFixture& fx, const Eater& e, std::vector<float> draws, int days = 1, int firstDay = 1,
           int waterYear = 1) {
  Result r;
  fx.run.KeepDailyValues = true;
  r.daily.resize(days);
  r.out.resetMemo(fx.forms.WaterGroupSlots);
  ScriptedDraws g{std::move(draws)};
  r.stop = ComputeDietaryExposure(g, fx.run, e.who, firstDay, days, waterYear, r.out, &r.daily, nullptr);
  r.draws = g.taken;
  return r;
}

TEST(DietaryStep, PointResidueAddsWithoutADraw) {
  DietaryFixture fx;
  Eater e(fx, {{1, 100}});
  const Result r = Eat(fx, e, {0.1f});  // the survey-day draw only
  ASSERT_FALSE(r.stop);
  EXPECT_EQ(r.draws, 1u);
  EXPECT_NEAR(r.out.DietarySum, 0.3f, 1e-6f);
  EXPECT_EQ(r.out.HasDietaryRecords, 1);
  EXPECT_EQ(r.daily.dietary(1), r.out.DietarySum);
}

TEST(DietaryStep, PointerColumnByStrictCumulativeRatio) {
  struct Case {
    float u;
    float residue;  // column 1 points to constant 5, column 2 to constant 7
  };
  for (const Case c : {Case{0.3f, 7}, Case{0.29f, 5}, Case{0.0f, 5}, Case{0.9999999f, 7}}) {
    DietaryFixture fx;
    Eater e(fx, {{3, 100}});
    const Result r = Eat(fx, e, {0.1f, c.u, 0.5f});
    ASSERT_FALSE(r.stop);
    EXPECT_EQ(r.draws, 3u);  // survey day, column, residue
    EXPECT_FLOAT_EQ(r.out.DietarySum, 0.001f * 100 * c.residue) << c.u;
  }
  // Ratios summed in single precision may stop short of 1: the last column with a
  // ratio takes a draw above them; with no column to take it the run stops.
  DietaryFixture fx;
  fx.forms.ratio(3, 2) = 0.9999f;
  Eater e(fx, {{3, 100}});
  EXPECT_FLOAT_EQ(Eat(fx, e, {0.1f, 0.99995f, 0.5f}).out.DietarySum, 0.7f);
  fx.forms.ratio(3, 2) = 0.3f;  // column 2 carries no ratio: column 1 takes the draw
  EXPECT_FLOAT_EQ(Eat(fx, e, {0.1f, 0.5f, 0.5f}).out.DietarySum, 0.5f);
  fx.forms.pointer(3, 1) = 0;
  const Result stop = Eat(fx, e, {0.1f, 0.5f, 0.5f});
  EXPECT_EQ(stop.stop.fault, DietaryFault::NoColumn);
  EXPECT_EQ(DietaryStopText(stop.stop, fx.run, 12).substr(0, 18), "Error selecting ii");
}

TEST(DietaryStep, ListResidueByEntryType) {
  DietaryFixture fx;
  struct Case {
    int ii;
    float u;
    float residue;
  };
  const Case cases[] = {
      {3, 0.42f, 0.25f},  // k = 9: the LOD residue
      {3, 0.5f, 0.0f},    // k = 11: a zero
      {3, 0.05f, 2.0f},   // k = 2: the second stored value
      {3, 0.0f, 1.0f},
      {1, 0.7f, 5.0f},    // constant
      {2, 0.25f, 2.5f},   // uniform
      {4, 0.1f, 0.0f},    // triangular -1, 0, 1 samples below 0: 0
      {4, 0.9f, 0.5527864f},
  };
  for (const Case& c : cases) {
    float residue = -9;
    ASSERT_TRUE(ListResidue(fx.rdl, &fx.rdf, c.ii, c.u, residue)) << c.ii;
    EXPECT_FLOAT_EQ(residue, c.residue) << c.ii << " " << c.u;
  }
  // Types the step cannot sample stop the run ("Error @ 26").
  float residue = 0;
  for (int ii : {5, 7, 0, 501}) EXPECT_FALSE(ListResidue(fx.rdl, &fx.rdf, ii, 0.5f, residue)) << ii;
  fx.forms.pointer(3, 2) = 5;
  Eater e(fx, {{3, 100}});
  const Result r = Eat(fx, e, {0.1f, 0.5f, 0.5f});
  EXPECT_EQ(r.stop.fault, DietaryFault::BadListEntry);
  EXPECT_EQ(DietaryStopText(r.stop, fx.run, 12).substr(0, 10), "Error @ 26");
}

TEST(DietaryStep, OneWaterGroupDrawServesTheIteration) {
  DietaryFixture fx;
  // Day 1 (survey day 1): form 4; day 3 (survey day 2): form 5 of the same group.
  Eater e(fx, {{4, 100}}, {{5, 200}});
  // Day 1: survey day .1 -> 1, column, residue .25 -> 2.5; day 2: survey day .1, column,
  // no residue draw; day 3: survey day .9 -> 2, column, no residue draw.
  const Result r = Eat(fx, e, {0.1f, 0.5f, 0.25f, 0.1f, 0.5f, 0.9f, 0.5f}, 3);
  ASSERT_FALSE(r.stop);
  EXPECT_EQ(r.draws, 7u);
  EXPECT_FLOAT_EQ(r.daily.dietary(1), 0.001f * 100 * 2.5f);
  EXPECT_FLOAT_EQ(r.daily.dietary(3), 0.001f * 200 * 2.5f);
  EXPECT_FLOAT_EQ(r.out.WaterMemoValue[1], 2.5f);
}

TEST(DietaryStep, SeriesWaterReadsTheYearsRecordWithoutADraw) {
  DietaryFixture fx(3);
  Eater e(fx, {{6, 100}, {7, 10}, {1, 100}}, {}, 3);
  const Result r = Eat(fx, e, {0.1f}, 1, 10, 3);
  ASSERT_FALSE(r.stop);
  EXPECT_EQ(r.draws, 1u);
  EXPECT_FLOAT_EQ(r.out.WaterSum, 0.001f * 100 * 740);  // record 2 x 365 + 10
  EXPECT_FLOAT_EQ(r.daily.water(1), r.out.WaterSum);
  // Bottled water keeps its point residue in the dietary sum.
  EXPECT_FLOAT_EQ(r.out.DietarySum, 0.003f * 10 + 0.003f * 100);
}

TEST(DietaryStep, QuarterFlagsOfTypeTen) {
  DietaryFixture fx;
  const std::array<int, 366> quarters = [] {
    std::array<int, 366> q{};
    for (int d = 1; d <= 365; ++d) q[static_cast<std::size_t>(d)] = d <= 91 ? 1 : d <= 182 ? 2 : d <= 273 ? 3 : 4;
    return q;
  }();
  fx.run.AnalysisType = 10;
  fx.run.QuarterOfDay = &quarters;
  Eater e(fx, {{1, 10}});  // survey day 2 is empty
  // Days 90 to 93: survey days 1, 2, 2, 2.
  const Result r = Eat(fx, e, {0.1f, 0.9f, 0.9f, 0.9f}, 4, 90);
  EXPECT_EQ(r.out.QuarterDietFlag, (std::array<int, 5>{0, 1, 0, 0, 0}));
  const Result none = Eat(fx, e, {0.9f, 0.9f}, 2, 90);
  EXPECT_EQ(none.out.HasDietaryRecords, 0);
  EXPECT_EQ(none.out.DietarySum, 0.0f);
}

TEST(DietaryStep, MatchingFileReadsTheMatchedPersonsDay) {
  DietaryFixture fx;
  std::vector<ParticipantIntake> people(60);
  const std::vector<IntakeEntry> day1 = {{7, 1000}}, day2 = {{1, 100}, {2, 50}};
  people[57].Found = true;
  people[57].BodyWeight = 40;
  people[57].Day[1] = day1;
  people[57].Day[2] = day2;
  people[58].Found = true;  // no body weight
  people[58].Day[2] = day2;
  fx.run.DmfInUse = true;
  fx.run.g_DmfFile = "C:\\Work\\match.dmfn";
  fx.run.Participants = people;
  std::vector<int16_t> record(366, 0);
  record[200] = -57;
  record[201] = 57;
  record[202] = 59;
  record[203] = -58;
  record[204] = 61;
  Eater e(fx, {});
  e.who.MatchingEntries = record;

  const Result r = Eat(fx, e, {}, 2, 200);
  ASSERT_FALSE(r.stop);
  EXPECT_EQ(r.draws, 0u);
  // Day 200: participant 57's second day, 100 g scaled by 20 / 40.
  EXPECT_FLOAT_EQ(r.daily.dietary(1), 0.003f * 50);
  // Day 201: participant 57's first day, 1000 g as 500 g.
  EXPECT_FLOAT_EQ(r.daily.dietary(2), 0.003f * 500);

  struct Case {
    int firstDay;
    DietaryFault fault;
    const char* text;
  };
  const Case cases[] = {
      {199, DietaryFault::NoMatch, "Error reading DMF file C:\\Work\\match.dmfn"},
      {202, DietaryFault::MatchedNotFound,
       "Error reading DMF file C:\\Work\\match.dmfn\r\nParticipant 12, day of year 202: matched participant 59 is "
       "not in the participant look-up file."},
      {203, DietaryFault::MatchedNoWeight,
       "Error reading DMF file C:\\Work\\match.dmfn\r\nParticipant 12, day of year 203: matched participant 58 has "
       "no body weight."},
      {204, DietaryFault::MatchedNotFound, nullptr},
  };
  for (const Case& c : cases) {
    const Result f = Eat(fx, e, {}, 1, c.firstDay);
    EXPECT_EQ(f.stop.fault, c.fault) << c.firstDay;
    if (c.text) { EXPECT_EQ(DietaryStopText(f.stop, fx.run, 12), c.text); }
  }
}

namespace planned {

// A residue file with one pointer column: forms 1 to 5 draw rows of types 1 to 5, form 6
// carries a point residue, form 7 is a water form (its group's draw serves the iteration)
// and form 8 points to a constant row: days with forms 7 or 8 are taken entry by entry.
struct OneColumnFixture {
  DietaryFormTables forms;
  RdlTables rdl;
  DistributionSet rdf;
  DietaryRun run;
  OneColumnFixture() {
    forms.resize(10, 1, 2);
    for (int ff = 1; ff <= 8; ++ff) {
      forms.FormMultiplier[static_cast<std::size_t>(ff)] = 0.001f * static_cast<float>(ff) + 0.0007f;
      forms.FormResidue[static_cast<std::size_t>(ff)] = 1.3f;
      if (ff == 6) continue;
      forms.pointer(ff, 1) = static_cast<int16_t>(ff == 7 ? 3 : ff);
      forms.ratio(ff, 1) = 1.0f;
    }
    forms.WaterForm[7] = 1;
    forms.WaterGroup[7] = 1;
    rdl.recreate();
    const auto row = [&](int i, int type, float p1, float p2 = 0, float p3 = 0) {
      rdl.RdlTypes[static_cast<std::size_t>(i)] = type;
      rdl.RdlParams[static_cast<std::size_t>(i)] = {0, p1, p2, p3};
    };
    row(1, 1, 0, 10);
    row(2, 4, 3, 1);
    row(3, 5, 2, 1.5f);
    row(4, 2, 0.5f, 3);
    row(5, 3, 0, 1, 4);
    row(8, -1, 6);
    rdl.RdlHighIndex = 8;
    run.forms = &forms;
    run.rdl = &rdl;
    run.rdf = &rdf;
    run.KeepDailyValues = true;
  }
};

struct Outcome {
  DietaryStop stop;
  float sum = 0;
  std::vector<float> days;
  std::size_t draws = 0;
  std::string trace;
  bool day1Planned = false;
};

Outcome EatAYear(OneColumnFixture& fx, bool plans, const std::vector<IntakeEntry>& day1,
                 const std::vector<IntakeEntry>& day2, bool traced = true, int days = 365) {
  fx.forms.Plans = plans ? FormPlansOf(fx.forms, fx.rdl, 0) : std::vector<DietaryFormPlan>{};
  const std::vector<common::LognormalShape> shapes = RowShapesOf(fx.rdl);
  fx.run.RowShapes = shapes;
  SurveyDayTables tables;
  LoadParticipantDays(tables, testing::Eating(day1, day2), fx.forms, 0);
  DietaryParticipant who;
  who.PID = 7;
  who.BodyWeight = 20;
  who.OwnDays = &tables;
  DietaryResults out;
  out.resetMemo(fx.forms.WaterGroupSlots);
  DailyExposureTables daily;
  daily.resize(days);
  common::EngineGenerators engine;
  engine.seedPass(false, 25, 0);
  ScriptedDraws g{{}, 0, &engine};
  plat::PrintWriter trace;
  Outcome o;
  o.stop = ComputeDietaryExposure(g, fx.run, who, 1, days, 1, out, &daily, traced ? &trace : nullptr);
  o.sum = out.DietarySum;
  for (int a = 1; a <= days; ++a) o.days.push_back(daily.dietary(a));
  o.draws = g.taken;
  o.trace = trace.contents();
  o.day1Planned = tables.DayPlanned[1];
  return o;
}

// Working out what each form does once, and drawing a planned day's residues without
// looking at its entries, gives the sums, days, draws and trace of the entry-by-entry way,
// bit for bit, over a year (several batches of days in hand) and up to a stop.  Without a
// trace the planned days of a survey day are added up side by side: the same sums and days.
TEST(DietaryStep, PlannedDaysAddUpAsEntryByEntry) {
  const std::vector<IntakeEntry> planned = {{1, 90}, {2, 40}, {6, 70}, {3, 15}, {4, 25}, {5, 60}, {3, 5}, {6, 1}};
  const std::vector<IntakeEntry> mixed = {{2, 30}, {7, 200}, {6, 20}, {8, 10}, {3, 45}, {7, 50}};
  struct Case {
    const char* name;
    std::vector<IntakeEntry> day1, day2;
  };
  const Case cases[] = {
      {"both days planned", planned, planned},
      {"one day entry by entry", planned, mixed},
      {"a long day", std::vector<IntakeEntry>(1500, IntakeEntry{3, 2}), planned},
  };
  for (const Case& c : cases) {
    OneColumnFixture fx;
    const Outcome byPlan = EatAYear(fx, true, c.day1, c.day2);
    const Outcome byEntry = EatAYear(fx, false, c.day1, c.day2);
    ASSERT_FALSE(byPlan.stop) << c.name;
    EXPECT_TRUE(byPlan.day1Planned && !byEntry.day1Planned) << c.name;
    EXPECT_GT(byPlan.sum, 0.0f) << c.name;
    EXPECT_EQ(byPlan.sum, byEntry.sum) << c.name;
    EXPECT_EQ(byPlan.days, byEntry.days) << c.name;
    EXPECT_EQ(byPlan.draws, byEntry.draws) << c.name;
    EXPECT_EQ(byPlan.trace, byEntry.trace) << c.name;
    const Outcome quiet = EatAYear(fx, true, c.day1, c.day2, false);
    EXPECT_EQ(quiet.sum, byEntry.sum) << c.name;
    EXPECT_EQ(quiet.days, byEntry.days) << c.name;
    EXPECT_EQ(quiet.draws, byEntry.draws) << c.name;
  }
  // A row the step cannot sample, met on day 2 after planned days: the trace up to it.
  OneColumnFixture fx;
  fx.rdl.RdlTypes[8] = 7;
  const Outcome byPlan = EatAYear(fx, true, planned, mixed);
  const Outcome byEntry = EatAYear(fx, false, planned, mixed);
  EXPECT_EQ(byPlan.stop.fault, DietaryFault::BadListEntry);
  EXPECT_EQ(byPlan.stop.DayOfYear, byEntry.stop.DayOfYear);
  EXPECT_EQ(byPlan.draws, byEntry.draws);
  EXPECT_EQ(byPlan.trace, byEntry.trace);
}

}  // namespace planned

}  // namespace
}  // namespace tolv10
