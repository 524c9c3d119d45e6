// The scenarios the suite ships (tools/sampledata, as tools/assemble-suite.sh puts them into a
// suite folder) in the aggregate program: the AGM editor reads every shipped scenario, and
// the residential list and a list of the sample scenario go through the run's readers (the
// AGM reader, the set-up passes with their library reads, the run-time reader with the
// library loaders) without a message.
#include <gtest/gtest.h>

#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "testing/shipped_suite.h"
#include "tolv10/core/agm/agm_editor.h"
#include "tolv10/tests/scenario_set_run.h"

namespace {

using plat::testing::firstMessage;

TEST(ShippedScenarios, TheAgmEditorReadsEveryScenario) {
  const plat::testing::ShippedSuite suite;
  ASSERT_TRUE(suite.ok) << suite.error;
  const std::vector<std::string> files = suite.files({"AGX"});
  ASSERT_EQ(files.size(), 13u);
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    plat::ScriptedUi ui;
    const tolv10::AgxFileRoutes routes = tolv10::ReadAgxRoutes(plat::filePart(path), plat::folderPart(path), ui);
    EXPECT_EQ(routes.status, 0);
    EXPECT_EQ(firstMessage(ui), "");
  }
}

TEST(ShippedScenarios, TheRunsReadersTakeTheListsOfThem) {
  const plat::testing::ShippedSuite suite;
  ASSERT_TRUE(suite.ok) << suite.error;
  {
    tolv10::testing::LoadedScenarioSet set;
    EXPECT_EQ(set.load(suite.set.folder, suite.set.list), "");
    EXPECT_EQ(firstMessage(set.ui), "");
    EXPECT_EQ(set.list.Count, 12);
  }
  // The sample scenario in a list of its own, saved by the AGM editor.
  const std::string folder = suite.summary.scenarioFolder;
  tolv10::AgmGrid grid;
  plat::ScriptedUi ui;
  tolv10::AgmGridRow& row = grid.rows[1];
  row.cell[tolv10::kAgmNameCol] = suite.summary.sampleScenario;
  const tolv10::AgxFileRoutes routes = tolv10::ReadAgxRoutes(suite.summary.sampleScenario, folder, ui);
  ASSERT_EQ(routes.status, 0);
  for (std::size_t r = 1; r <= 3; ++r) {
    row.routeActive[r] = routes.routeActive[r];
    row.cell[tolv10::kAgmPercentCol + r] = routes.routeActive[r] ? "1" : "";
  }
  tolv10::AgmList list;
  std::vector<std::string> documentation;
  ASSERT_EQ(tolv10::WriteAGMfl(grid, folder + "sample.agm", folder, list, documentation, ui).status, 0);
  EXPECT_EQ(firstMessage(ui), "");
  tolv10::testing::LoadedScenarioSet sample;
  EXPECT_EQ(sample.load(folder, "sample.agm"), "");
  EXPECT_EQ(firstMessage(sample.ui), "");
  EXPECT_EQ(sample.rows.size() - 1, 2u) << "route rows";
}

}  // namespace
