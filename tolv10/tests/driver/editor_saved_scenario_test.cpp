// A scenario as the scenario editor saves it runs: the generated set's PETS.AGX opened in the
// editor, given regular schedules of .96, .03, .01 and a fourth of 0 % through the schedule
// editor's Return (the probabilities add up to just under 1 in single precision), its dermal
// residue scenario serving the first three only, and saved through File Save.  The run check
// accepts it and the whole run goes through: the schedule of 0 % is never drawn and needs no
// residue scenario.  So do a seasonal set's first-application weeks and a day-of-week line
// that add up to just under 1: a draw above the total takes the last week, or day, with a
// probability above 0.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/textio.h"
#include "skedit10/core/schedule_checks.h"
#include "skedit10/tests/main_fixture.h"
#include "tolv10/tests/generated_run.h"

namespace tolv10 {
namespace {

class EditorSavedScenario : public testing::GeneratedRun<> {
 protected:
  void SetUp() override {
    testing::GeneratedRun<>::SetUp();
    residential();
  }
};

TEST_F(EditorSavedScenario, AScheduleOfZeroPercentThatNoScenarioServesRuns) {
  skedit10test::Main editor;
  const std::string file = scenarioSet.folder + "PETS.AGX";
  editor.open(file);
  ASSERT_EQ(editor.st.Session.FileOpen, 1);
  EXPECT_TRUE(editor.ui.messages().empty()) << editor.ui.messages().front().text;

  skedit10::GridTexts grid = skedit10::EmptyGridTexts(22, 4);
  const char* rows[][3] = {{"Regular program", "4", "96"}, {"", "8", "3"}, {"", "13", "1"}, {"", "26", "0"}};
  for (std::size_t k = 0; k < 4; ++k)
    for (std::size_t col = 1; col <= 3; ++col) grid[k + 2][col] = rows[k][col - 1];
  skedit10::ScheduleEditorInput days;
  days.days = {"20", "10", "10", "10", "10", "10", "30"};
  skedit10::CheckFocus focus;
  agx::ApplicationScheduleSet& set = editor.st.Scenario.ScheduleSets[agx::kSA];
  ASSERT_TRUE(skedit10::ReturnModel1(days, grid, set, editor.ui, focus));
  ASSERT_LT(set.Schedules[1].ScheduleProbability + set.Schedules[2].ScheduleProbability +
                set.Schedules[3].ScheduleProbability,
            1.0f);
  // The route screen's store of the scenario with boxes 1 to 3 ticked.
  agx::ResidueScenario& dermal = editor.st.Scenario.Routes[2].ResidueScenarios[1];
  dermal.SaScheduleCount = 3;
  dermal.SaSchedules = {0, 1, 2, 3};

  editor.ui.clearCalls();
  editor.main.mnuSave_Click();
  ASSERT_EQ(editor.ui.messages().size(), 1u);
  ASSERT_EQ(editor.ui.lastMessage()->text, "File " + file + " has been saved.");
  std::string saved;
  ASSERT_TRUE(plat::readWholeFile(file, saved));
  ASSERT_NE(saved.find(" 4  26  0  0 \r\n"), std::string::npos);

  ui.clearCalls();
  EXPECT_EQ(run(), 0) << lastMessage();
}

// The residential step of the garden's first route row (the seasonal self-application of
// GARDEN.AGX) on the first day of a participant-iteration, with the run's built-in generator
// set, before the call, to a state whose draws give the largest value (1 - 2^-24) as the
// first-week draw, and in the second call as the weekday draw: the first date each of the
// two forced calls set.
struct ForcedFirstDates : testing::PassingSteps {
  std::vector<int> firstDays;
  void appexpos(AppexposRun& run, const AppexposCall& call, AppexposState& state, InitialResidueTable& residues,
                AppexposCallState& work, AppexposResult& out, IterationGenerator& g) override {
    const bool garden = call.DayIndex == 1 && call.FirstRouteOfDay && firstDays.size() < 2 && g.rngType() == 0 &&
                        run.eval.scenarios->texts[static_cast<std::size_t>(call.RouteRow)].TreatmentName ==
                            "Vegetable garden";
    if (garden) g.builtin().standAt(StateBefore(firstDays.empty() ? 4 : 5));
    PassingSteps::appexpos(run, call, state, residues, work, out, g);
    if (garden) firstDays.push_back(state.ApplicationDays[1]);
  }
  // The state from which draw n is the largest value; the draws go: the household, self or
  // professional application, the schedule, the first week (4), the weekday (5).
  static uint32_t StateBefore(int n) {
    uint32_t x = 0;
    do {
      plat::BuiltinRng r;
      r.standAt(x);
      for (int k = 1; k < n; ++k) r.next();
      if (r.next() == 0.99999994f) return x;
    } while (++x < 0x1000000u);
    return 0;
  }
};

struct ForcedSteps : DriverRunSteps {
  ForcedFirstDates watch;
  ForcedSteps() { threads = 1; }
  IterationSteps& participantSteps(DriverRun& run, const SweptParticipant& p) override {
    watch.next = &DriverRunSteps::participantSteps(run, p);
    return watch;
  }
};

class EditorSavedSeasonalScenario : public testing::GeneratedRun<ForcedSteps> {
 protected:
  void SetUp() override {
    testing::GeneratedRun<ForcedSteps>::SetUp();
    residential();
    w.optRNGMS = true;  // the built-in generator
    w.optRNGMT = w.optRNGMT2 = false;
  }
};

// GARDEN.AGX opened in the editor, used by every household and given, through the seasonal
// schedule editor's Return, applications on Monday to Wednesday only (96, 3 and 1 %) beside
// its first-application weeks (30 % through week 40, 100 % through week 50), then saved
// through File Save: as a run reads them, both add up to just under 1 in single precision.
// Through the whole run, the largest first-week draw takes week 50 (not week 52, which the
// file gives no probability), and the largest weekday draw a Wednesday (not a Saturday).
TEST_F(EditorSavedSeasonalScenario, ADrawAboveTheTotalTakesTheLastWeekAndWeekdayWithAProbability) {
  skedit10test::Main editor;
  const std::string file = scenarioSet.folder + "GARDEN.AGX";
  editor.open(file);
  ASSERT_EQ(editor.st.Session.FileOpen, 1);
  EXPECT_TRUE(editor.ui.messages().empty()) << editor.ui.messages().front().text;

  skedit10::GridTexts grid = skedit10::EmptyGridTexts(22, 55), weeks = skedit10::EmptyGridTexts(54, 2);
  const std::vector<std::vector<std::string>> rows = {{"Seasonal program", "50", "4", "30", "30", "30"},
                                                      {"", "50", "2", "60"}};
  for (std::size_t k = 0; k < rows.size(); ++k)
    for (std::size_t col = 0; col < rows[k].size(); ++col) grid[k + 2][col + 1] = rows[k][col];
  weeks[2] = {"40", "30"};
  weeks[3] = {"50", "100"};
  skedit10::ScheduleEditorInput in;
  in.days = {"0", "96", "3", "1", "0", "0", "0"};
  in.unitDays = true;
  skedit10::CheckFocus focus;
  agx::AgxScenario& sc = editor.st.Scenario;
  ASSERT_TRUE(skedit10::ReturnModel2(in, grid, weeks, sc.ScheduleSets[agx::kSA], sc.WeekTables[agx::kSA], editor.ui,
                                     focus));
  editor.view.setText(skedit10::regionBox(0), "100");
  editor.ui.clearCalls();
  editor.main.mnuSave_Click();
  ASSERT_EQ(editor.ui.messages().size(), 1u);
  ASSERT_EQ(editor.ui.lastMessage()->text, "File " + file + " has been saved.");
  std::string saved;
  ASSERT_TRUE(plat::readWholeFile(file, saved));
  ASSERT_NE(saved.find("Vegetable garden\r\n 100 \r\n"), std::string::npos);
  ASSERT_NE(saved.find("DAYS\r\n 0  .96  .03  .01  0  0  0 \r\n"), std::string::npos);
  ASSERT_NE(saved.find("WEEKS.SA\r\n 2 \r\n 40  .3 \r\n 50  1 \r\n"), std::string::npos);

  ui.clearCalls();
  EXPECT_EQ(run(), 0) << lastMessage();
  const std::vector<int>& first = steps.watch.firstDays;
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ((first[0] - 1) / 7 + 1, 50) << "the first week of day " << first[0];
  EXPECT_EQ((first[1] - 1) % 7 + 1, 4) << "the weekday of day " << first[1];
}

}  // namespace
}  // namespace tolv10
