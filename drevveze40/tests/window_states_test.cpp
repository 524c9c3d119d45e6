// The editor's windows and the launcher keep their layout whole in every state the user
// brings them to, fit the smallest common laptop screen and give each access key once: on
// the generated suite, whose 82 crop groups carry names of their real length.
#include <gtest/gtest.h>

#include <memory>

#include "drevveze40/core/startup.h"
#include "drevveze40/tests/window_states.h"
#include "platform/core/paths.h"
#include "platform/qt/form.h"
#include "testing/generated_suite.h"

namespace {

class WindowStates : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(suite.ok) << suite.error;
    ASSERT_TRUE(plat::setCurrentFolder(suite.path()));
    ASSERT_EQ(drevveze40::RunStartup(s, ui, "4.02"), drevveze40::StartupOutcome::Ready);
    ASSERT_EQ(s.model.CropGroupCount, 82);
    modalScope = std::make_unique<plat::qt::ScopedModalHost>(modal);
    w = std::make_unique<drevveze40::EditorWindows>(s, ui, nullptr);
    w->showEditor();
  }
  void TearDown() override {
    if (w) w->closeAllWindows();
    w.reset();
  }
  std::string newFile() const { return plat::withSeparator(s.setup.SetupResidueFolder) + "layout.R10"; }
  // A new file open in the editor.
  void openNewFile() {
    ui.answerFile(newFile());
    w->editorWindow().mnuNew_Click();
    ASSERT_EQ(s.FileOpen, 1);
    s.model.ChemicalName = "Chem";
  }

  plat::testing::GeneratedSuite suite{plat::testing::suiteOptions(2, 10), "drevlayout"};
  drevveze40::DrevState s;
  plat::ScriptedUi ui;
  plat::qt::ScriptedModalHost modal;
  std::unique_ptr<plat::qt::ScopedModalHost> modalScope;
  std::unique_ptr<drevveze40::EditorWindows> w;
};

TEST_F(WindowStates, TheEditorWindowKeepsOneLayout) { EXPECT_EQ(drevtest::editorWindowStates(*w, ui, newFile()), ""); }

TEST_F(WindowStates, TheCropGroupWindowKeepsOneLayoutForAddAndDrop) {
  openNewFile();
  EXPECT_EQ(drevtest::cropGroupWindowStates(*w), "");
}

TEST_F(WindowStates, TheGridKeepsOneLayoutInEitherOrder) {
  openNewFile();
  EXPECT_EQ(drevtest::gridWindowStates(*w), "");
}

TEST_F(WindowStates, TheDistributionListKeepsOneLayoutWhileRenumbering) {
  openNewFile();
  EXPECT_EQ(drevtest::distributionListStates(*w, ui), "");
}

TEST_F(WindowStates, TheLauncherComesBackToItsLayoutAfterTheSetUp) {
  drevveze40::frmStartUp f(s, ui);
  ASSERT_TRUE(f.Form_Load());
  EXPECT_EQ(drevtest::launcherStates(f), "");
}

}  // namespace
