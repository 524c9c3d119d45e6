// The iterations inside the run frame: the runner built from the run and the set-up's
// tables, one swept participant simulated, and the dietary matching file's records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "tolv10/core/driver/iteration_frame.h"
#include "tolv10/core/driver/iteration_matching.h"

namespace tolv10 {
namespace {

struct Seen : IterationSteps {
  std::vector<float> dietarySums;
  std::vector<int> surveyDays;
  int dataDumpRows(IterationState& st, const IterationParticipant&) override {
    dietarySums.push_back(st.diet.DietarySum);
    surveyDays.push_back(st.diet.LastSurveyDay);
    return 0;
  }
};

// A dietary run of type 2 over one participant: 100 g of form 1 on survey day 1, 50 g on
// day 2, form 1 a point residue with factor product 0.003.
struct FramedRun {
  TolvState state;
  plat::ScriptedUi ui;
  RunHost host;
  RunSteps noSteps;
  DriverRun run{state, ui, host, noSteps};
  DriverSetup setup;
  DriverPasses passes;
  IterationRunner runner;
  Seen seen;

  FramedRun() {
    RunSettings& s = run.pass.run;
    s.g_IncludeDietary = "Y";
    s.g_AnalysisType = 2;
    s.g_NIterations = 6;
    s.g_Seed = 7;
    s.g_RngType = 2;
    run.values.NIterations = s.g_NIterations;  // as the pass file's reading sets them
    run.values.Seed = s.g_Seed;
    s.g_Regions = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    s.g_Seasons = {1, 0, 0, 0, 0};
    run.values.regions = ComputeRegionShares(s.g_Regions);
    IntakeParticipant p;
    p.Set = 1;
    p.HasDays = true;
    p.BodyWeight = 60;
    p.FoodEntryCount = {0, 1, 1};
    run.survey.Participants.push_back(p);
    run.survey.Entries = {{1, 100}, {1, 50}};
    run.sweep.StatisticalWeight = 250;
    run.sweep.body.BodyWeightKg = 60;
    setup.dietaryForms.resize(5, 1, 1);
    setup.dietaryForms.FormMultiplier[1] = 0.003f;
    setup.dietaryForms.FormResidue[1] = 2;
  }
  int simulate() {
    runner.prepare(run, setup, "", nullptr);
    passes.PeriodFirstDay = 40;
    passes.DaysInPeriod = 1;
    passes.results = PeriodResults{};
    const SweptParticipant swept{&run.survey.Participants[0], 1, 30};
    if (const int status = runner.loadDays(run, swept)) return status;
    return runner.simulate(run, passes, swept, seen, nullptr);
  }
};

TEST(IterationRunner, SimulatesASweptParticipantWithTheSetUpsTables) {
  FramedRun r;
  ASSERT_EQ(r.simulate(), 0);
  ASSERT_EQ(r.seen.dietarySums.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_FLOAT_EQ(r.seen.dietarySums[i], r.seen.surveyDays[i] == 1 ? 0.3f : 0.15f) << i;
  EXPECT_DOUBLE_EQ(r.passes.results.WeightedUsers, 6 * 250);
  EXPECT_DOUBLE_EQ(r.passes.results.UnweightedUsers, 6);
  // The generator is the program's: a second run from the same seed draws the same days.
  const std::vector<int> first = r.seen.surveyDays;
  r.seen.surveyDays.clear();
  ASSERT_EQ(r.simulate(), 0);
  EXPECT_EQ(r.seen.surveyDays, first);

  // A food form outside the tables stops the run with a message naming the participant.
  r.run.survey.Entries[1].FoodForm = 9;
  EXPECT_EQ(r.simulate(), 1);
  EXPECT_EQ(r.ui.calls().back().text, "Participant 1: food form index 9 lies outside 0 to 5.");
}

TEST(IterationRunner, TypeOneCarriesItsRandomDayToTheNextParticipant) {
  FramedRun r;
  r.run.pass.run.g_AnalysisType = 1;
  r.run.values.NIterations = 1;
  ASSERT_EQ(r.simulate(), 0);
  EXPECT_GE(r.passes.PeriodFirstDay, 1);
  EXPECT_LE(r.passes.PeriodFirstDay, 365);
  // A calibration pass's iterations are taken at each participant.
  r.run.values.NIterations = 3;
  r.seen.dietarySums.clear();
  const SweptParticipant swept{&r.run.survey.Participants[0], 1, 30};
  ASSERT_EQ(r.runner.simulate(r.run, r.passes, swept, r.seen, nullptr), 0);
  EXPECT_EQ(r.seen.dietarySums.size(), 3u);
}

TEST(IterationRunner, AResidentialRunTakesItsFilesAndRows) {
  FramedRun r;
  RunSettings& s = r.run.pass.run;
  s.g_IncludeNonDietary = "Y";
  r.run.pass.routeRows.resize(3);
  r.run.pass.routeRows[1].g_AgxFiles = "/w/home.agx";
  r.run.pass.routeRows[1].g_RowPotency = {0, 0.5f, 0, 0};
  r.run.pass.routeRows[2].g_AgxFiles = "/w/home.agx";
  r.run.pass.routeRows[2].g_RowLinkCode = "1";
  r.state.inputs.g_NAGXFiles = 1;
  r.state.inputs.RouteRowIndex = {{0, 0, 0, 0}, {0, 1, 2, 0}};
  r.state.agmList.Count = 1;
  r.state.agmList.Rows[1].ListedName = "home.agx";
  r.setup.scenarios.resize(2, 1);
  r.setup.scenarios.texts[1].ChemicalName = "Permethrin";
  r.setup.SharedResidueLibrary = {0, 1};
  r.setup.SharedContactLibrary = {0, 0};
  r.runner.prepare(r.run, r.setup, "", nullptr);
  const ResidentialRun& home = r.runner.home;
  ASSERT_EQ(home.files_count(), 1);
  EXPECT_EQ(home.files[1].RouteRow, (std::array<int, 4>{0, 1, 2, 0}));
  EXPECT_EQ(home.files[1].ListName, "home.agx");
  EXPECT_EQ(home.files[1].AgxPath, "/w/home.agx");
  EXPECT_EQ(home.files[1].ChemicalName, "Permethrin");
  EXPECT_EQ(home.files[1].SharedResidueLibrary, 1);
  EXPECT_EQ(home.RowPotency[1][1], 0.5f);
  EXPECT_TRUE(home.model->links[2].numeric());
  EXPECT_FALSE(home.model->links[1].numeric());
  // Without a timekeeper file the weekdays still hold: day 1 a weekend day, day 2 a weekday.
  EXPECT_EQ(home.model->days->DayIsWeekday[1], 0);
  EXPECT_EQ(home.model->days->DayIsWeekday[2], 1);
  EXPECT_EQ(r.runner.iterations.residential, &r.runner.home);
}

TEST(DietaryMatchingFile, EntriesByRecordAndZerosPastTheEnd) {
  DietaryMatchingFile file;
  file.bytes.assign(2 * kMatchingRecordLength - 300, '\0');
  const auto put = [&](long long pid, int day, int16_t v) {
    const std::size_t at = static_cast<std::size_t>(pid - 1) * kMatchingRecordLength + 50 + 2 * static_cast<std::size_t>(day - 1);
    file.bytes[at] = static_cast<char>(v & 0xFF);
    file.bytes[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  put(1, 1, 3);
  put(1, 200, -57);
  put(1, 365, 32767);
  put(2, 100, -1);
  MatchingEntries e;
  file.entriesOf(1, e);
  EXPECT_EQ(e[0], 0);
  EXPECT_EQ(e[1], 3);
  EXPECT_EQ(e[200], -57);
  EXPECT_EQ(e[365], 32767);
  // Record 2 stops short of its end: the days past it read 0.
  file.entriesOf(2, e);
  EXPECT_EQ(e[100], -1);
  EXPECT_EQ(e[365], 0);
  for (long long pid : {0LL, 3LL, -4LL}) {
    file.entriesOf(pid, e);
    EXPECT_EQ(e, MatchingEntries{}) << pid;
  }
}

}  // namespace
}  // namespace tolv10
