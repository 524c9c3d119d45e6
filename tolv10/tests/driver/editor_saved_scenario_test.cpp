// A scenario as the scenario editor saves it runs: the generated set's PETS.AGX opened in the
// editor, given regular schedules of .96, .03, .01 and a fourth of 0 % through the schedule
// editor's Return (the probabilities add up to just under 1 in single precision), its dermal
// residue scenario serving the first three only, and saved through File Save.  The run check
// accepts it and the whole run goes through: the schedule of 0 % is never drawn and needs no
// residue scenario.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace tolv10
