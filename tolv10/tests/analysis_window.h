#pragma once
// A test fixture of the analysis form: the program started on a generated suite, its
// working folder a temporary folder of its own, the analysis form opened from the main
// menu, the calls to the Ui so far cleared.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/scripted_ui.h"
#include "platform/qt/qt_text.h"
#include "testing/temp_dir.h"
#include "tolv10/forms/frmDoRu.h"
#include "tolv10/forms/frmSetUp.h"
#include "tolv10/forms/frmStartUp.h"
#include "tolv10/forms/tolv_app.h"
#include "tolv10/tests/fixture.h"

namespace tolv10::testing {

struct AnalysisWindow : ::testing::Test {
  GeneratedSuite suite{20};
  plat::testing::TempFolder work{"tolv10"};
  TolvState state;
  plat::ScriptedUi ui;
  TolvApp app{state, ui};

  void SetUp() override {
    ASSERT_TRUE(suite.ok()) << suite.error();
    app.endProgram = [] {};
    ASSERT_TRUE(app.StartProgram(suite.path()));
    state.setup.g_WorkingFolder = work.folder();
    app.frmStartUp->mnuCompute_Click();
    ASSERT_TRUE(app.frmDoRu.isLoaded());
    ui.clearCalls();
  }
  void TearDown() override { app.ExitProgram(); }
  frmDoRu& f() { return *app.frmDoRu; }
  // Ticks a box without its file dialogs, as a recall does.
  void tickQuietly(plat::qt::CheckBox* box) {
    state.RecallInProgress = 1;
    box->setValue(1);
    state.RecallInProgress = 0;
  }

  // A residue file in the working folder with the format tag and the commodity records
  // given after its header.
  std::string residueFile(const std::string& name, const std::string& tag, const std::string& body = "") {
    return work.write(name, "\"Permethrin\"\r\n .005 \r\n" + tag + ", .01 \r\nNOEL,  5  10  0 \r\n" +
                                "09-26-2014/15:45:27\r\n 999  0 \r\n" + body);
  }
  // One of the suite's format code with one commodity.
  std::string dietaryResidueFile(const std::string& name = "diet.R10") {
    return residueFile(name, state.support.g_MakeCode + "NH2",
                       " 101 \"0101000000\",\"01\", .5  1  1  0 \"N\", \"\"\r\n");
  }
  // A dietary analysis of type 1 that passes the check.
  void dietarySetUp() {
    const std::string residue = dietaryResidueFile();
    f().txtAnalysis->setText("dietary");
    plat::qt::setControlText(f().txtResFile, residue);
    tickQuietly(f().chkDietary);
  }
  // The working folder made and saved through File | Set Up of the main menu, as a user does.
  void saveWorkingFolderBySetUp(const std::string& folder) {
    std::filesystem::create_directories(folder);
    plat::qt::ScriptedModalHost host;
    plat::qt::ScopedModalHost scope(host);
    host.expectForm<frmSetUp>([&](frmSetUp& s) {
      plat::qt::setControlText(s.txtResFiles, folder);
      s.cmdOkay_Click();
    });
    app.frmStartUp->mnuSetup_Click();
    EXPECT_EQ(state.setup.g_WorkingFolder, folder);
  }
};

}  // namespace tolv10::testing
