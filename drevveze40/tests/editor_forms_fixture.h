#pragma once
// The editor's windows on the tiny suite, driven through their handlers with the
// scripted Ui (which records the reports shown) and the scripted modal host (which answers
// the output chooser).
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "common/core/output_choice.h"
#include "drevveze40/forms/editor_windows.h"
#include "drevveze40/forms/frmResidueNH.h"
#include "drevveze40/tests/fixture.h"
#include "platform/core/scripted_ui.h"
#include "platform/qt/form.h"

namespace drevtest {

class EditorFormsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  drevveze40::frmResidueNH& editor() { return *w->frmResidueNH; }
  // New file name.R10 in the test folder with a chemical name; no questions left over.
  void newFile(const std::string& name = "n.R10", const std::string& chemical = "Chem");
  // Opens a copy of the example residue file (commodities 549 and 550 with residues).
  void openExample(const std::string& name = "example.R10");
  // Titles of the message boxes shown since the last clearCalls.
  std::vector<std::string> titles() const;
  std::string lastText() const { return ui.lastMessage() ? ui.lastMessage()->text : std::string(); }
  std::string lastTitle() const { return ui.lastMessage() ? ui.lastMessage()->title : std::string(); }
  // Lets deferred deletions and queued calls run.
  static void settle();

  struct ShownReport {
    std::string caption, text;
    bool modal;
  };
  // The reports shown in the viewer since the last clearCalls.
  std::vector<ShownReport> reports() const;
  // Answers the next output chooser: records its caption and presses the button of the
  // destination (3: Disk File, the save dialog answering diskFile).
  void answerChooser(int destination, const std::string& diskFile = "");

  plat::testing::TempFolder dir;
  drevveze40::DrevState s;
  plat::ScriptedUi ui;
  plat::qt::ScriptedModalHost modal;
  std::unique_ptr<plat::qt::ScopedModalHost> modalScope;
  std::unique_ptr<drevveze40::EditorWindows> w;
  std::vector<std::string> chooserCaptions;
  std::string savedFolder;
};

}  // namespace drevtest
