#pragma once
// The main window of a test: the real frmAGXmain over a fresh program state whose program
// and working folders are a temporary folder, with a scripted Ui.
#include <string>

#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "testing/shipped_suite.h"
#include "testing/temp_dir.h"
#include "skedit10/forms/frmAGXmain.h"

namespace skedit10test {

struct MainWindowFixture {
  plat::testing::TempFolder dir{"skedit10"};
  plat::ScriptedUi ui;
  skedit10::EditorState st;
  skedit10::frmAGXmain w{st, ui};

  MainWindowFixture() {
    skedit10::ResetScenarioArrays(st);
    st.Session.ProgramFolder = dir.path();
    st.Session.WorkingFolder = dir.path();
  }
  // lawn.agx named and a header that readmain accepts (Pet / Chem X, New England 10 %,
  // adults, SA 25 / PA 75), entered through the controls; the saved flag 1.
  void nameFileWithHeader() {
    st.Session.FileOpen = 1;
    st.Session.ScenarioPath = dir.file("lawn.agx");
    skedit10::MainView& v = w;
    v.setText(skedit10::Ctl::cmbTreatment, "Pet");
    v.setText(skedit10::Ctl::txtChemName, "Chem X");
    v.setText(skedit10::regionBox(1), "10");
    v.setValue(skedit10::popBox(5), true);
    v.setText(skedit10::Ctl::txtPrSA, "25");
    v.setText(skedit10::Ctl::txtPrPA, "75");
    st.Session.FileSaved = 1;
  }
};

// The shipped LAWN.AGX of a generated suite folder (self-application in model 1 every 2 or 4
// weeks at 50 % each, professional application in model 2 at 60 and 40 %); "" when missing.
inline std::string shippedLawn(const plat::testing::ShippedSuite& suite) {
  for (const std::string& path : suite.files({"AGX"}))
    if (plat::filePart(path) == "LAWN.AGX") return path;
  return "";
}

}  // namespace skedit10test
