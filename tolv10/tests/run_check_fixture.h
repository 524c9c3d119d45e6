#pragma once
// The fixture of the run check's tests (run_check_test.cpp: the run settings and the
// population choice; run_setup_test.cpp: the run set-up and the pass file): a program
// state in a temporary working folder, a window that passes as it stands, and services
// that record what the check does to the windows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"
#include "tolv10/core/runsetup/analysis_types.h"
#include "tolv10/core/runsetup/run_check.h"
#include "tolv10/tests/agm_testing.h"

namespace tolv10::testing {

// Records what the check does to the windows.
struct RecordingServices : RunCheckServices {
  std::vector<std::string> focused;
  std::vector<std::pair<std::string, std::string>> texts;
  std::vector<std::pair<std::string, int>> checks;
  int individualHidden = 0, progressUnloaded = 0, enabled = 0, shown = 0;
  void focus(const std::string& control) override { focused.push_back(control); }
  void setText(const std::string& control, const std::string& text) override { texts.emplace_back(control, text); }
  void setCheck(const std::string& control, int value) override { checks.emplace_back(control, value); }
  void hideIndividualRecs() override { ++individualHidden; }
  void unloadProgress() override { ++progressUnloaded; }
  void enableAnalysisForm(bool on) override { enabled += on ? 1 : 0; }
  void showAnalysisForm() override { ++shown; }
  std::string lastFocus() const { return focused.empty() ? "" : focused.back(); }
};

// The title the run check's messages carry unless they name their own.
inline const std::string kDefault = kRunCheckTitle;

// A point-estimate residue file (no distribution list).
inline const std::string kPointR10 =
    "\"Permethrin\"\r\n .005 \r\n05-10-cNH2, .01 \r\nNOEL,          5  10  0 \r\n09-26-2014/15:45:27\r\n 999  0 \r\n";

class RunCheck : public ::testing::Test {
 protected:
  RunCheck() {
    state.setup.g_WorkingFolder = dir.folder();
    state.support.g_NRegions = 9;
    for (const char* name : kAgeGroupNames) state.AgeGroupNames.push_back(name);
    state.run.g_AnalysisType = 1;
    // A window that passes: a residential run of type 1 with every endpoint 1.
    w.txtAnalysis = "test run";
    w.chkNonDietary = 1;
    w.txtApplicatorAge = "18";
    w.txtMOEOral = w.txtMOEDerm = w.txtMOEInhal = "1";
    w.chkIncludeOral = w.chkIncludeInhal = w.chkIncludeDermal = 1;
    // One dermal scenario file with its libraries.
    state.g_ProgramFolder = dir.path();
    // Every population group, so that any age range finds its scenarios.
    w.txtAGM = writeScenarioSetForEveryGroup(dir.folder());
  }

  int check(CheckMode mode = CheckMode::Run, long participant = 0, int populationSizeOnly = 0) {
    int error = 0;
    RunSettings& r = state.run;
    CheckRunParameters(state, w, svc, ui, participant, 0, r.g_FirstPeriod, r.g_LastPeriod,
                               r.g_CombinedWeeks, mode, populationSizeOnly, error);
    return error;
  }
  void type(int t) { state.run.g_AnalysisType = t; }
  void periods(const std::string& w1, const std::string& w2, const std::string& n) {
    w.txtWeek1 = w1;
    w.txtWeek2 = w2;
    w.txtSlide = n;
  }
  std::string lastMessage() const { return ui.lastMessage() ? ui.lastMessage()->text : ""; }

  plat::testing::TempFolder dir{"runcheck"};
  TolvState state;
  RunCheckWindow w;
  RecordingServices svc;
  plat::ScriptedUi ui;
};

}  // namespace tolv10::testing
