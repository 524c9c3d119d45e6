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

}  // namespace
}  // namespace tolv10
