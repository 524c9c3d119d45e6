#pragma once
// The editor's windows and the launcher brought through the states a user brings them to
// (a file open, the print options and the crop-group panel alone and together, Add and
// Drop, the grid's sort orders and crop-group view, the distribution list's renumbering,
// the set-up frame): what is wrong with each window in each state, one line each, empty
// when it fits the screen, gives each access key once and keeps its layout whole (it
// neither grows nor leaves an empty band, and its controls stay where they were).  Both
// builds drive their windows through these, each with its own profiles and suites.
//   EXPECT_EQ(drevtest::editorWindowStates(w, ui, folder + "n.R10"), "");
// or, in a test of EditorWindowsTest, over the table of every window's walk:
//   EXPECT_EQ(walk(GetParam()), "");
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "drevveze40/core/state.h"
#include "drevveze40/forms/editor_windows.h"
#include "drevveze40/forms/frmCropGroupNH.h"
#include "drevveze40/forms/frmRDL.h"
#include "drevveze40/forms/frmResGrid.h"
#include "drevveze40/forms/frmResidueNH.h"
#include "drevveze40/forms/frmStartUp.h"
#include "platform/core/scripted_ui.h"
#include "platform/qt/form.h"
#include "testing/window_checks.h"

namespace drevtest {

using plat::qt::test::walkStates;

// A new file (named newFile) open in the editor, its chemical named: "" when it opened.
inline std::string openNewFile(drevveze40::EditorWindows& w, plat::ScriptedUi& ui, const std::string& newFile) {
  ui.answerFile(newFile);
  w.editorWindow().mnuNew_Click();
  w.s.model.ChemicalName = "Chem";
  return w.s.FileOpen == 1 ? "" : "the new file " + newFile + " did not open\n";
}

// The editor window from no file open: a new file (named newFile), the print options, the
// crop-group panel over them, the panel alone with every box ticked, the panel of the
// file's groups, and the file closed.
inline std::string editorWindowStates(drevveze40::EditorWindows& w, plat::ScriptedUi& ui, const std::string& newFile) {
  drevveze40::frmResidueNH& e = w.editorWindow();
  std::string opened;
  const std::string found = walkStates(
      e, {{"a new file", [&] { opened = openNewFile(w, ui, newFile); }},
          {"the print options", [&] { e.mnuPrintAllTAS_Click(); }},
          {"the crop-group panel under the print options", [&] { e.mnuFoodSelCrop_Click(); }},
          {"every crop group ticked",
           [&] {
             e.cmdCancelPrint_Click();
             e.chkCG[0]->setValue(1);
           }},
          {"the panel cancelled", [&] { e.cmdCancel_Click(); }},
          {"the panel of the file's groups", [&] { e.mnuFoodIncCG_Click(); }},
          {"the file closed", [&] {
             e.cmdCancel_Click();
             ui.answerMessage(plat::Answer::No);
             e.mnuClose_Click();
           }}});
  return opened + found;
}

// The crop-group window of a new file: Add, then Drop, Add again with a group ticked and its
// residue, and Drop after a Cancel.
inline std::string cropGroupWindowStates(drevveze40::EditorWindows& w, plat::ScriptedUi& ui, const std::string& newFile) {
  if (std::string failed = openNewFile(w, ui, newFile); !failed.empty()) return failed;
  drevveze40::frmResidueNH& e = w.editorWindow();
  e.mnuCGAdd_Click();
  drevveze40::frmCropGroupNH& cg = w.cropGroupDialog();
  return walkStates(cg, {{"Drop", [&] { e.mnuCGDrop_Click(); }},
                         {"Add again", [&] { e.mnuCGAdd_Click(); }},
                         {"a group ticked", [&] { cg.chkCategory[0]->setValue(1); }},
                         {"Drop after a Cancel", [&] {
                            cg.cmdcategorycancel_Click();
                            e.mnuCGDrop_Click();
                          }}});
}

// The residue grid of a new file: alphabetic order and back, and more pointer columns.  In
// alphabetic order the order button and Close share their key C ("Resort to &Code Order",
// "&Close (Exit)"), as the grid has always had them: Alt+C moves the focus between the two.
// That one pair is no fault; every other shared key is.
inline std::string gridWindowStates(drevveze40::EditorWindows& w, plat::ScriptedUi& ui, const std::string& newFile) {
  if (std::string failed = openNewFile(w, ui, newFile); !failed.empty()) return failed;
  w.editorWindow().mnuFoodSelTAS_Click();
  drevveze40::frmResGrid& g = *w.frmResGrid;
  std::string problems = walkStates(g, {{"alphabetic order", [&] { g.cmdsort1_Click(); }},
                                        {"code order", [&] { g.cmdsort1_Click(); }},
                                        {"three pointer columns", [&] { g.cmbNIndices->setText("3"); }}});
  const std::string sharedC = "alphabetic order: frmResGrid: 'Resort to &Code Order' and '&Close (Exit)'\n";
  if (const size_t at = problems.find(sharedC); at != std::string::npos) problems.erase(at, sharedC.size());
  return problems;
}

// The distribution list of a new file's residue grid: the From and To boxes in the place
// of Del Unused Rows, back, and a renumbering done.
inline std::string distributionListStates(drevveze40::EditorWindows& w, plat::ScriptedUi& ui,
                                          const std::string& newFile) {
  if (std::string failed = openNewFile(w, ui, newFile); !failed.empty()) return failed;
  w.editorWindow().mnuFoodSelTAS_Click();
  w.frmResGrid->cmdShowDist_Click();
  auto* rdl = qobject_cast<drevveze40::frmRDL*>(w.frmResGrid->rdlEditor());
  if (!rdl) return "the distribution list did not open\n";
  return walkStates(*rdl, {{"From and To", [&] { rdl->cmdRenumber_Click(); }},
                           {"Del Unused Rows again", [&] { rdl->cmdRenumber_Click(); }},
                           {"a renumbering done", [&] {
                              rdl->cmdRenumber_Click();
                              rdl->txtFrom->setText("1");
                              rdl->txtTo->setText("2");
                              ui.answerMessage(plat::Answer::Yes);
                              rdl->cmdRenumber_Click();
                            }}});
}

// The walks of the editor's windows, one per window.
struct EditorWalk {
  const char* window;
  std::string (*walk)(drevveze40::EditorWindows&, plat::ScriptedUi&, const std::string& newFile);
};
inline void PrintTo(const EditorWalk& walk, std::ostream* os) { *os << walk.window; }
inline const std::vector<EditorWalk>& editorWalks() {
  static const std::vector<EditorWalk> walks = {{"EditorWindow", &editorWindowStates},
                                                {"CropGroupWindow", &cropGroupWindowStates},
                                                {"Grid", &gridWindowStates},
                                                {"DistributionList", &distributionListStates}};
  return walks;
}

// The editor's windows, shown, on the program state that start() starts (it gives the name
// of a new file in the residue folder), with the scripted host answering the modal forms.
class EditorWindowsTest : public ::testing::Test {
 protected:
  virtual std::string start() = 0;
  void SetUp() override {
    newFile = start();
    if (HasFatalFailure()) return;
    modalScope = std::make_unique<plat::qt::ScopedModalHost>(modal);
    w = std::make_unique<drevveze40::EditorWindows>(s, ui, nullptr);
    w->showEditor();
  }
  void TearDown() override {
    if (w) w->closeAllWindows();
    w.reset();
  }
  std::string walk(const EditorWalk& walk) { return walk.walk(*w, ui, newFile); }

  drevveze40::DrevState s;
  plat::ScriptedUi ui;
  plat::qt::ScriptedModalHost modal;
  std::unique_ptr<plat::qt::ScopedModalHost> modalScope;
  std::unique_ptr<drevveze40::EditorWindows> w;
  std::string newFile;
};

// The launcher: the set-up frame shown (the window grows to show it), cancelled, refused
// (it stays) and saved: without the frame the window is as it was.
inline std::string launcherStates(drevveze40::frmStartUp& f) {
  return walkStates(f, {{"the set-up frame", [&] { f.mnudefaultdir_Click(); }, false},
                        {"the set-up cancelled", [&] { f.cmdCancel_Click(); }},
                        {"the set-up refused",
                         [&] {
                           f.mnudefaultdir_Click();
                           f.txtNLines->setText("5");
                           f.cmdOkay_Click();
                         },
                         false},
                        {"the set-up saved", [&] {
                           f.txtNLines->setText("60");
                           f.cmdOkay_Click();
                         }}});
}

}  // namespace drevtest
