// The editor's windows and the launcher keep their layout whole in every state the user
// brings them to, fit the smallest common laptop screen and give each access key once: on
// the generated suite, whose 82 crop groups carry names of their real length.
#include <gtest/gtest.h>

#include "drevveze40/core/startup.h"
#include "drevveze40/tests/window_states.h"
#include "platform/core/paths.h"
#include "testing/generated_suite.h"

namespace {

class WindowStates : public drevtest::EditorWindowsTest, public ::testing::WithParamInterface<drevtest::EditorWalk> {
 protected:
  std::string start() override {
    EXPECT_TRUE(suite.ok) << suite.error;
    EXPECT_TRUE(plat::setCurrentFolder(suite.path()));
    EXPECT_EQ(drevveze40::RunStartup(s, ui, "4.02"), drevveze40::StartupOutcome::Ready);
    EXPECT_EQ(s.model.CropGroupCount, 82);
    return plat::withSeparator(s.setup.SetupResidueFolder) + "layout.R10";
  }
  plat::testing::GeneratedSuite suite{plat::testing::suiteOptions(2, 10), "drevlayout"};
};

TEST_P(WindowStates, KeepsOneLayout) { EXPECT_EQ(walk(GetParam()), ""); }

INSTANTIATE_TEST_SUITE_P(Windows, WindowStates, ::testing::ValuesIn(drevtest::editorWalks()),
                         [](const auto& info) { return std::string(info.param.window); });

TEST(LauncherStates, TheLauncherComesBackToItsLayoutAfterTheSetUp) {
  plat::testing::GeneratedSuite suite{plat::testing::suiteOptions(2, 10), "drevlayout"};
  ASSERT_TRUE(suite.ok) << suite.error;
  ASSERT_TRUE(plat::setCurrentFolder(suite.path()));
  drevveze40::DrevState s;
  plat::ScriptedUi ui;
  drevveze40::frmStartUp f(s, ui);
  ASSERT_TRUE(f.Form_Load());
  EXPECT_EQ(drevtest::launcherStates(f), "");
}

}  // namespace
