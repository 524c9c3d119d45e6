// The older build's windows keep their layout whole in every state the user brings them to,
// fit the smallest common laptop screen and give each access key once, with each
// database's profile on its generated suite: the agency window of 38 boxes (captioned only
// by the crop-group views) and its dialog, the NH window of 72 boxes, the grid and its
// distribution list, and the launcher with its Pelmar row.
#include <gtest/gtest.h>

#include <tuple>

#include "drevveze3/forms/frmStartUp.h"
#include "drevveze3/tests/older_suite.h"
#include "drevveze40/tests/window_states.h"
#include "platform/core/paths.h"

namespace {

const char* const kExtension[] = {".R98", ".R1D", ".R2D"};

class OlderWindowStates : public drevtest::EditorWindowsTest,
                          public ::testing::WithParamInterface<std::tuple<int, drevtest::EditorWalk>> {
 protected:
  int database() const { return std::get<0>(GetParam()); }
  std::string start() override {
    EXPECT_TRUE(drev3test::startOlder(suite, s, ui));
    EXPECT_EQ(s.profile.ConsumptionDatabase, database());
    return plat::withSeparator(s.setup.SetupResidueFolder) + "layout" + kExtension[database()];
  }
  plat::testing::GeneratedSuite suite{drev3test::olderSuite(database(), 10), "drev3layout"};
};

TEST_P(OlderWindowStates, KeepsOneLayout) { EXPECT_EQ(walk(std::get<1>(GetParam())), ""); }

INSTANTIATE_TEST_SUITE_P(Windows, OlderWindowStates,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::ValuesIn(drevtest::editorWalks())),
                         [](const auto& info) {
                           return std::string(std::get<1>(info.param).window) + "OfDatabase" +
                                  std::to_string(std::get<0>(info.param));
                         });

class OlderLauncherStates : public ::testing::TestWithParam<int> {};

TEST_P(OlderLauncherStates, TheLauncherComesBackToItsLayoutAfterTheSetUp) {
  plat::testing::GeneratedSuite suite{drev3test::olderSuite(GetParam(), 10), "drev3layout"};
  drevveze40::DrevState s;
  plat::ScriptedUi ui;
  ASSERT_TRUE(suite.ok) << suite.error;
  ASSERT_TRUE(plat::setCurrentFolder(suite.path()));
  drev3test::olderState(s);
  drevveze3::frmStartUp f(s, ui);
  ASSERT_TRUE(f.Form_Load());
  EXPECT_EQ(drevtest::launcherStates(f), "");
}

INSTANTIATE_TEST_SUITE_P(Databases, OlderLauncherStates, ::testing::Values(0, 1, 2));

}  // namespace
