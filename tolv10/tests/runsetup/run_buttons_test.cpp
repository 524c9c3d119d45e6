// The analysis form's action buttons without a window: Start Analysis with the type-10
// include rule and each run status, the population-size count, the check list, the saving
// and the recall of run parameters, and the start of the maximum-exposure program.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/folder_lock.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/textio.h"
#include "testing/temp_dir.h"
#include "tolv10/core/runsetup/run_buttons.h"
#include "tolv10/core/runsetup/run_parameters.h"
#include "tolv10/core/startup/startup.h"

namespace tolv10 {
namespace {

using plat::Answer;
using plat::Icon;

// The form and the procedures behind the buttons: statuses scripted, every call logged
// with the number of messages shown before it.
struct FakeButtons : AnalysisButtonServices {
  plat::ScriptedUi& ui;
  std::map<std::string, int> boxes{{"chkNonDietary", 1}, {"chkIncludeOral", 1}, {"chkIncludeDermal", 1},
                                   {"chkIncludeInhal", 1}};
  int checkStatus = 0, runStatus = 0, saveStatus = 0, reportStatus = 0;
  std::function<void()> writeReport;  // what WriteRunParameterReport does
  std::vector<std::string> log;
  explicit FakeButtons(plat::ScriptedUi& u) : ui(u) {}

  void note(const std::string& what) { log.push_back(what + " @" + std::to_string(ui.messages().size())); }
  int box(const std::string& c) override { return boxes.at(c); }
  void setBox(const std::string& c, int v) override {
    boxes.at(c) = v;
    note("set " + c);
  }
  void CheckRunParameters(long pid, int it, CheckMode mode, int popSize, int& status) override {
    note("check " + std::to_string(pid) + " " + std::to_string(it) + " mode " +
         std::to_string(static_cast<int>(mode)) + " pop " + std::to_string(popSize));
    status = checkStatus;
  }
  void RunAggregateAnalysis(long long& pid, int& it, int& popSize, int& status) override {
    note("run " + std::to_string(pid) + " " + std::to_string(it) + " pop " + std::to_string(popSize));
    status = runStatus;
  }
  void closeAllFiles() override { note("close"); }
  void unloadProgress() override { note("unload progress"); }
  void showAnalysisForm() override { note("show form"); }
  void WriteRunParameterReport(int& status) override {
    note("report");
    if (writeReport) writeReport();
    if (reportStatus != 0) status = reportStatus;
  }
  void SaveRunParameterFile(int& status) override {
    note("save");
    status = saveStatus;
  }
  void RecallRunParameterFile(int&) override { note("recall"); }
  void setPrinterMessageVisible(bool v) override { note(v ? "label on" : "label off"); }
};

struct RunButtons : ::testing::Test {
  plat::testing::TempFolder program{"runbuttons"};
  TolvState s;
  plat::ScriptedUi ui;
  FakeButtons svc{ui};
  void SetUp() override {
    s.g_ProgramFolder = program.path();
    s.run.g_AnalysisType = 1;
  }
  using Log = std::vector<std::string>;
};

// Type 10 with non-dietary exposure and a route left out of the total: the message, then
// all three boxes checked, before the check.
TEST_F(RunButtons, TypeTenChecksAllIncludeBoxesBeforeTheCheck) {
  s.run.g_AnalysisType = 10;
  svc.boxes["chkIncludeOral"] = 0;
  StartAnalysis(s, svc, ui);
  ASSERT_GE(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Tolvane Analysis");
  EXPECT_EQ(ui.messages()[0].text,
            "'Include in total exposure calc' check boxes' will all be checked for type 10 analysis");
  EXPECT_EQ(ui.messages()[0].icon, Icon::Information);
  EXPECT_EQ(svc.log, (Log{"set chkIncludeOral @1", "set chkIncludeDermal @1", "set chkIncludeInhal @1",
                          "check 0 0 mode 0 pop 0 @1", "run 0 0 pop 0 @1"}));
  EXPECT_EQ(svc.boxes["chkIncludeOral"], 1);

  // Without non-dietary exposure, or with all boxes on, or another type: no message.
  for (auto [type, nonDietary] : {std::pair{10, 0}, {9, 1}}) {
    ui.clearCalls();
    svc.log.clear();
    s.run.g_AnalysisType = type;
    svc.boxes["chkNonDietary"] = nonDietary;
    svc.boxes["chkIncludeDermal"] = 0;
    StartAnalysis(s, svc, ui);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(svc.log.front(), "check 0 0 mode 0 pop 0 @0");
  }
}

TEST_F(RunButtons, EachRunStatus) {
  struct Case {
    int check, run;
    Log log;
    const char* message;
  };
  const std::vector<Case> cases = {
      {0, 0, {"check 0 0 mode 0 pop 0 @0", "run 0 0 pop 0 @0"}, ""},
      {0, 3, {"check 0 0 mode 0 pop 0 @0", "run 0 0 pop 0 @0", "close @0", "unload progress @0", "show form @0"}, ""},
      {0, 1, {"check 0 0 mode 0 pop 0 @0", "run 0 0 pop 0 @0", "close @1", "unload progress @1", "show form @1"},
       "Exposure analysis was not completed."},
      {1, 0, {"check 0 0 mode 0 pop 0 @0", "unload progress @0", "show form @0"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.check) + "/" + std::to_string(c.run));
    ui.clearCalls();
    svc.log.clear();
    svc.checkStatus = c.check;
    svc.runStatus = c.run;
    StartAnalysis(s, svc, ui);
    EXPECT_EQ(svc.log, c.log);
    if (*c.message) {
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].text, c.message);
      EXPECT_EQ(ui.messages()[0].title, "Tolvane");
      EXPECT_EQ(ui.messages()[0].icon, Icon::Exclamation);
    } else {
      EXPECT_TRUE(ui.messages().empty());
    }
  }
}

TEST_F(RunButtons, PopulationSizeCountsOnlyAfterAPassedCheck) {
  ComputePopulationSize(s, svc, ui);
  EXPECT_EQ(svc.log, (Log{"check 0 0 mode 0 pop 1 @0", "run 0 0 pop 1 @0"}));
  svc.log.clear();
  svc.checkStatus = 1;
  ComputePopulationSize(s, svc, ui);
  EXPECT_EQ(svc.log, (Log{"check 0 0 mode 0 pop 1 @0"}));
}

// While another run holds the program folder neither button checks nor runs: the message
// naming the folder under the analysis title, and Start Analysis shows the form again.
TEST_F(RunButtons, NothingRunsWhileAnotherRunHoldsTheFolder) {
  plat::FolderLock other;
  ASSERT_EQ(other.acquire(program.path()), plat::FolderLockResult::Taken);
  StartAnalysis(s, svc, ui);
  EXPECT_EQ(svc.log, (Log{"unload progress @1", "show form @1"}));
  ComputePopulationSize(s, svc, ui);
  EXPECT_EQ(svc.log.size(), 2u);
  ASSERT_EQ(ui.messages().size(), 2u);
  for (const plat::UiCall& m : ui.messages()) {
    EXPECT_NE(m.text.find("running in the folder " + program.path() + "."), std::string::npos) << m.text;
    EXPECT_EQ(m.title, "Tolvane Analysis");
  }
}

TEST_F(RunButtons, TheCheckListIsPrintedOrShown) {
  svc.writeReport = [&] { program.write(kRunParameterReportName, "Parameters specified\r\n"); };
  s.g_ReportFont = "Lucida Console";
  ui.answerMessage(Answer::Yes);
  PrintCheckList(s, svc, ui);
  // The printer's label goes as the printing ends, before the box that says where it went.
  EXPECT_EQ(svc.log, (Log{"check 0 0 mode 1 pop 0 @0", "report @0", "label on @1", "label off @1"}));
  for (const plat::UiCall& c : ui.calls()) {
    if (c.kind != plat::UiCall::Kind::Print) continue;
    EXPECT_EQ(c.printJob.fontName, "Lucida Console");
    EXPECT_EQ(c.printJob.fontSize, 8);
  }
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].title, "Generate Check List");
  EXPECT_EQ(ui.messages()[0].text, "Send this check list to printer? If no, it will be displayed to the screen.");
  EXPECT_EQ(ui.messages()[0].buttons, plat::Buttons::YesNo);
  EXPECT_EQ(ui.messages()[0].icon, Icon::Question);
  EXPECT_EQ(ui.messages()[0].defaultButton, 2);
  EXPECT_EQ(ui.messages()[1].text, "Check list sent to printer.");
  EXPECT_EQ(ui.messages()[1].title, "Tolvane");

  ui.clearCalls();
  ui.answerMessage(Answer::No);
  PrintCheckList(s, svc, ui);
  ASSERT_NE(ui.lastShownText(), nullptr);
  EXPECT_EQ(ui.lastShownText()->view.caption, "Analysis check list");
  EXPECT_FALSE(ui.lastShownText()->view.modal);
  EXPECT_EQ(ui.lastShownText()->contents, "Parameters specified\r\n");

  // A failed print is no "sent to printer".
  ui.clearCalls();
  ui.setPrintResult(false);
  ui.answerMessage(Answer::Yes);
  PrintCheckList(s, svc, ui);
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[1].text,
            "The check list could not be printed. It is kept in " + program.file(kRunParameterReportName) + ".");

  // No list written: "No file available to show."; a failed check: nothing.
  ui.clearCalls();
  program.remove(kRunParameterReportName);
  svc.writeReport = nullptr;
  PrintCheckList(s, svc, ui);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Sorry");
  EXPECT_EQ(ui.messages()[0].text, "No file available to show.");

  // A list that could not be written, where the list of an earlier check is still there (it
  // could not be removed): none to show, with the reason; the old list is neither shown
  // nor printed.
  ui.clearCalls();
  program.write(kRunParameterReportName, "Parameters of an earlier check\r\n");
  svc.reportStatus = 1;
  svc.writeReport = [] { plat::setWriteFailure(ENOSPC, "/suite/TolvRunP.fil"); };
  PrintCheckList(s, svc, ui);
  ASSERT_EQ(ui.calls().size(), 1u);  // no question, no printout, no window
  EXPECT_EQ(ui.calls()[0].kind, plat::UiCall::Kind::Message);
  EXPECT_EQ(ui.calls()[0].title, "Sorry");
  EXPECT_EQ(ui.calls()[0].text, "No file available to show.\r\nThere is no room left on the disk.");
  svc.reportStatus = 0;
  svc.writeReport = nullptr;
  program.remove(kRunParameterReportName);
  ui.clearCalls();
  svc.log.clear();
  svc.checkStatus = 1;
  PrintCheckList(s, svc, ui);
  EXPECT_EQ(svc.log, (Log{"check 0 0 mode 1 pop 0 @0"}));
  EXPECT_TRUE(ui.calls().empty());
}

TEST_F(RunButtons, SaveAndRecall) {
  SaveRunParameters(svc, ui);
  EXPECT_EQ(svc.log, (Log{"check 0 0 mode 2 pop 0 @0", "save @0"}));
  EXPECT_TRUE(ui.messages().empty());

  svc.saveStatus = 1;
  SaveRunParameters(svc, ui);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Save Run Parameters");
  EXPECT_EQ(ui.messages()[0].text, "The file of current settings from this screen could not be saved.");
  EXPECT_EQ(ui.messages()[0].icon, Icon::Information);

  ui.clearCalls();
  svc.log.clear();
  svc.checkStatus = 1;
  SaveRunParameters(svc, ui);
  EXPECT_EQ(svc.log, (Log{"check 0 0 mode 2 pop 0 @0"}));
  EXPECT_TRUE(ui.messages().empty());

  svc.log.clear();
  ui.answerMessage(Answer::No);
  RecallRunParameters(svc, ui);
  EXPECT_TRUE(svc.log.empty());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Read Run Parameter File and Set up Run Parameters");
  EXPECT_EQ(ui.messages()[0].text,
            "Are you sure you want to replace the current set of run parameters with the run parameters from a "
            "previous run?");
  EXPECT_EQ(ui.messages()[0].buttons, plat::Buttons::YesNo);
  ui.answerMessage(Answer::Yes);
  RecallRunParameters(svc, ui);
  EXPECT_EQ(svc.log, (Log{"recall @2"}));
}

// The maximum-exposure program is started by its absolute path in the program folder; a
// missing one gets its message.
TEST_F(RunButtons, TheMaximumExposureProgram) {
  EXPECT_FALSE(startSuiteProgram(s, ui, SuiteProgram::MaximumExposure));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Run Zenithcalc");
  EXPECT_EQ(ui.messages()[0].text, "Program Zenithcalc.exe is not available in the Tolvane Folder");
  EXPECT_EQ(ui.messages()[0].icon, Icon::Information);

  ui.clearCalls();
  const std::string exe = program.write("Zenithcalc", "#!/bin/sh\n");
  std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
  EXPECT_TRUE(startSuiteProgram(s, ui, SuiteProgram::MaximumExposure));
  ASSERT_EQ(ui.calls().size(), 1u);
  EXPECT_EQ(ui.calls()[0].kind, plat::UiCall::Kind::Start);
  EXPECT_EQ(ui.calls()[0].text, exe);
}

}  // namespace
}  // namespace tolv10
