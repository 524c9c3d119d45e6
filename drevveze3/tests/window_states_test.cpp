// The older build's windows keep their layout whole in every state the user brings them to,
// fit the smallest common laptop screen and give each access key once, with each
// database's profile on its generated suite: the agency window of 38 boxes (captioned only
// by the crop-group views) and its dialog, the NH window of 72 boxes, the grid and its
// distribution list, and the launcher with its Pelmar row.
#include <gtest/gtest.h>

#include <memory>

#include "drevveze3/forms/frmStartUp.h"
#include "drevveze3/tests/older_suite.h"
#include "drevveze40/tests/window_states.h"
#include "platform/core/paths.h"
#include "platform/qt/form.h"

namespace {

const char* const kExtension[] = {".R98", ".R1D", ".R2D"};

class OlderWindowStates : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(drev3test::startOlder(suite, s, ui));
    ASSERT_EQ(s.profile.ConsumptionDatabase, GetParam());
    modalScope = std::make_unique<plat::qt::ScopedModalHost>(modal);
    w = std::make_unique<drevveze40::EditorWindows>(s, ui, nullptr);
    w->showEditor();
  }
  void TearDown() override {
    if (w) w->closeAllWindows();
    w.reset();
  }
  std::string newFile() const {
    return plat::withSeparator(s.setup.SetupResidueFolder) + "layout" + kExtension[GetParam()];
  }
  void openNewFile() {
    ui.answerFile(newFile());
    w->editorWindow().mnuNew_Click();
    ASSERT_EQ(s.FileOpen, 1);
    s.model.ChemicalName = "Chem";
  }

  plat::testing::GeneratedSuite suite{drev3test::olderSuite(GetParam(), 10), "drev3layout"};
  drevveze40::DrevState s;
  plat::ScriptedUi ui;
  plat::qt::ScriptedModalHost modal;
  std::unique_ptr<plat::qt::ScopedModalHost> modalScope;
  std::unique_ptr<drevveze40::EditorWindows> w;
};

TEST_P(OlderWindowStates, TheEditorWindowKeepsOneLayout) {
  EXPECT_EQ(drevtest::editorWindowStates(*w, ui, newFile()), "");
}

TEST_P(OlderWindowStates, TheCropGroupWindowKeepsOneLayoutForAddAndDrop) {
  openNewFile();
  EXPECT_EQ(drevtest::cropGroupWindowStates(*w), "");
}

TEST_P(OlderWindowStates, TheGridKeepsOneLayoutInEitherOrder) {
  openNewFile();
  EXPECT_EQ(drevtest::gridWindowStates(*w), "");
}

TEST_P(OlderWindowStates, TheDistributionListKeepsOneLayoutWhileRenumbering) {
  openNewFile();
  EXPECT_EQ(drevtest::distributionListStates(*w, ui), "");
}

TEST_P(OlderWindowStates, TheLauncherComesBackToItsLayoutAfterTheSetUp) {
  drevveze40::DrevState fresh;
  drev3test::olderState(fresh);
  drevveze3::frmStartUp f(fresh, ui);
  ASSERT_TRUE(f.Form_Load());
  EXPECT_EQ(drevtest::launcherStates(f), "");
}

INSTANTIATE_TEST_SUITE_P(Databases, OlderWindowStates, ::testing::Values(0, 1, 2));

}  // namespace
