// Two runs in one folder.  A run is refused while another run of the suite holds the program
// folder (another process, or another lock in this one): its message names the folder,
// nothing of the folder is written and the analysis form is usable again; the lock covers
// the run from the check to its end, and the folder is free once the holder ends, also
// when it was killed.  And the quarterly work file of a type 10 run cut short by whole
// records is refused as damaged, not reported as "no exposure".
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

#include "platform/core/folder_lock.h"
#include "platform/core/numforms.h"
#include "platform/core/textio.h"
#include "testing/lock_holder.h"
#include "tolv10/core/driver/run_driver.h"
#include "tolv10/core/driver/run_finish.h"
#include "tolv10/core/reports/quarterly_reports.h"
#include "tolv10/core/runsetup/pass_file.h"
#include "tolv10/core/runsetup/run_buttons.h"
#include "tolv10/tests/generated_run.h"

namespace tolv10 {
namespace {

using plat::testing::FolderFiles;
using plat::testing::FolderFree;

// The analysis form's buttons over the fixture's run check and run, with what the run
// found of the folder's lock while it went.
template <class Fixture>
struct FixtureButtons : AnalysisButtonServices {
  Fixture& f;
  std::vector<std::string> log;
  std::vector<bool> freeDuring;  // the folder free for another lock at the check and at the run
  explicit FixtureButtons(Fixture& fx) : f(fx) {}
  int box(const std::string&) override { return 1; }
  void setBox(const std::string&, int) override {}
  void CheckRunParameters(long pid, int it, CheckMode mode, int popSize, int& status) override {
    log.push_back("check");
    freeDuring.push_back(FolderFree(f.suite.path()));
    RunSettings& r = f.state.run;
    ::tolv10::CheckRunParameters(f.state, f.w, f.services, f.ui, pid, it, r.g_FirstPeriod, r.g_LastPeriod,
                                 r.g_CombinedWeeks, mode, popSize, status);
  }
  void RunAggregateAnalysis(long long& pid, int& it, int& popSize, int& status) override {
    log.push_back("run");
    freeDuring.push_back(FolderFree(f.suite.path()));
    ::tolv10::RunAggregateAnalysis(f.state, f.ui, f.host, f.steps, pid, it, popSize, status);
    log.push_back("status " + std::to_string(status));
  }
  void closeAllFiles() override {}
  void unloadProgress() override { log.push_back("unload progress"); }
  void showAnalysisForm() override { log.push_back("show form"); }
  void WriteRunParameterReport(int&) override {}
  void SaveRunParameterFile(int&) override {}
  void RecallRunParameterFile(int&) override {}
  void setPrinterMessageVisible(bool) override {}
};

class TwoRuns : public testing::GeneratedRun<> {
 protected:
  void SetUp() override {
    GeneratedRun::SetUp();
    if (HasFatalFailure()) return;
    writeResidueFile(false);
  }
  std::string busyText() const {
    return "Another analysis of the suite is running in the folder " + suite.path() +
           ". Only one analysis at a time can run in a folder: wait until it has ended, or start this one from "
           "another folder.";
  }
  void expectRefused(const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(ui.messages().size(), 1u) << lastMessage();
    EXPECT_EQ(ui.messages()[0].text, busyText());
    EXPECT_EQ(ui.messages()[0].title, AnalysisTitle(state));
    EXPECT_EQ(ui.lastShownText(), nullptr);
  }

 public:
  using GeneratedRun::host;
  using GeneratedRun::services;
  using GeneratedRun::state;
  using GeneratedRun::steps;
  using GeneratedRun::suite;
  using GeneratedRun::ui;
  using GeneratedRun::w;
};

// Start Analysis while another process runs in the folder: refused before the check, the
// folder as it was, the analysis form shown again.  Once that process is killed the same
// button runs, holding the folder from the check to the run's end.
TEST_F(TwoRuns, StartAnalysisWaitsForTheFolderHeldByAnotherProcess) {
  plat::testing::LockHolder other;
  ASSERT_TRUE(other.start(suite.path()));
  const auto before = FolderFiles(suite.path());
  FixtureButtons<TwoRuns> buttons(*this);
  StartAnalysis(state, buttons, ui);
  expectRefused("held by another process");
  EXPECT_EQ(buttons.log, (std::vector<std::string>{"unload progress", "show form"}));
  EXPECT_EQ(FolderFiles(suite.path()), before) << "nothing of the folder written";

  other.end(SIGKILL);
  ui.clearCalls();
  buttons.log.clear();
  StartAnalysis(state, buttons, ui);
  EXPECT_EQ(buttons.log, (std::vector<std::string>{"check", "run", "status 0"})) << lastMessage();
  EXPECT_EQ(buttons.freeDuring, (std::vector<bool>{false, false}));
  EXPECT_NE(ui.lastShownText(), nullptr);
  EXPECT_TRUE(suite.exists(kExposureReportTemp));
  EXPECT_TRUE(FolderFree(suite.path())) << "released at the run's end";
}

// The population-size count while another lock of this process holds the folder: refused,
// nothing written; once that lock is let go the count runs.
TEST_F(TwoRuns, PopulationSizeWaitsForAnotherLockInThisProcess) {
  plat::FolderLock other;
  ASSERT_EQ(other.acquire(suite.path()), plat::FolderLockResult::Taken);
  const auto before = FolderFiles(suite.path());
  FixtureButtons<TwoRuns> buttons(*this);
  ComputePopulationSize(state, buttons, ui);
  expectRefused("held by another lock");
  EXPECT_TRUE(buttons.log.empty());
  EXPECT_EQ(FolderFiles(suite.path()), before);

  other.release();
  ui.clearCalls();
  ComputePopulationSize(state, buttons, ui);
  EXPECT_EQ(buttons.log, (std::vector<std::string>{"check", "run", "status 0"})) << lastMessage();
  EXPECT_TRUE(suite.exists(kPopSizeFileName));
  EXPECT_TRUE(FolderFree(suite.path()));
}

// The run started headless from its pass file takes the lock itself: refused with status 1
// and nothing written while the folder is held, the windows put back; a run that fails
// lets the folder go as a finished one does.
TEST_F(TwoRuns, TheHeadlessRunTakesTheLockItself) {
  struct Windows : RunHost {
    int shown = 0;
    void showAnalysisForm() override { ++shown; }
  };
  ASSERT_EQ(check(), 0) << lastMessage();
  ui.clearCalls();
  Windows windows;
  {
    plat::testing::LockHolder other;
    ASSERT_TRUE(other.start(suite.path()));
    const auto before = FolderFiles(suite.path());
    long long pid = 0;
    int iteration = 0, popSize = 0, status = -1;
    RunAggregateAnalysis(state, ui, windows, steps, pid, iteration, popSize, status);
    EXPECT_EQ(status, 1);
    expectRefused("headless");
    EXPECT_EQ(windows.shown, 1);
    EXPECT_EQ(FolderFiles(suite.path()), before);
  }  // the other process ends
  ui.clearCalls();
  suite.write(kPassFileName, "not a pass file\r\n");
  EXPECT_EQ(analyse(), 1);
  EXPECT_TRUE(FolderFree(suite.path()));
  ASSERT_EQ(check(), 0) << lastMessage();
  ui.clearCalls();
  EXPECT_EQ(analyse(), 0) << lastMessage();
  EXPECT_TRUE(FolderFree(suite.path()));
}

// The run steps with QuartMax.tmp cut by whole records once the run has closed it (as a
// second run writing the same file in the folder would leave it).
struct CuttingSteps : DriverRunSteps {
  int keepRecords = -1;  // -1: the file as written
  long long written = 0;
  void closeQuarterlyFile(DriverRun& run, DriverPasses& p) override {
    DriverRunSteps::closeQuarterlyFile(run, p);
    const std::string path = run.programPath(kQuarterlyWorkFileName);
    std::string text;
    if (p.SelfCalibrate != 0 || keepRecords < 0 || !plat::readWholeFile(path, text)) return;
    std::size_t at = 0;
    long long lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n' && ++lines == static_cast<long long>(keepRecords) * kQuarterlyRecordLines) at = i + 1;
    written = lines / kQuarterlyRecordLines;
    ASSERT_TRUE(plat::writeFileAtomic(path, text.substr(0, at)));
  }
};

class QuarterlyRun : public testing::GeneratedRun<CuttingSteps> {
 protected:
  void SetUp() override {
    GeneratedRun::SetUp();
    if (HasFatalFailure()) return;
    writeResidueFile(false);
    state.run.g_AnalysisType = 10;
    w.txtWeek1 = "";
  }
};

TEST_F(QuarterlyRun, AWorkFileCutByWholeRecordsIsRefusedAsDamaged) {
  for (const int keep : {0, 5}) {
    SCOPED_TRACE(keep);
    ui.clearCalls();
    steps.keepRecords = keep;
    EXPECT_EQ(run(), 1);
    ASSERT_GT(steps.written, keep);
    ASSERT_EQ(ui.messages().size(), 1u) << lastMessage();
    EXPECT_EQ(ui.messages()[0].text, "File " + suite.file(kQuarterlyWorkFileName) +
                                         " is damaged or incomplete: it holds" + plat::strForm(keep) +
                                         " records where the run wrote" + plat::strForm(steps.written) +
                                         ". The quarterly exposure report cannot be completed.");
    EXPECT_EQ(ui.lastShownText(), nullptr) << "no report of a run that failed";
  }
  // Whole, the same run reports.
  ui.clearCalls();
  steps.keepRecords = -1;
  EXPECT_EQ(run(), 0) << lastMessage();
  EXPECT_NE(ui.lastShownText(), nullptr);
}

}  // namespace
}  // namespace tolv10
