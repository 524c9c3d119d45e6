#pragma once
// A whole run from a pass file the test writes itself: the program started on a generated
// suite, everyone selected, non-dietary exposure in, seed 7, 3 iterations, applicators
// from 18 and the route maxima at 100.  The test sets the analysis type and what it needs,
// then runs RunAggregateAnalysis through the steps it gives.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/scripted_ui.h"
#include "tolv10/core/driver/run_driver.h"
#include "tolv10/core/program_state.h"
#include "tolv10/core/runsetup/pass_file.h"
#include "tolv10/tests/fixture.h"
#include "tolv10/tests/started_program.h"
#include "tools/sampledata/run_population.h"

namespace tolv10::testing {

class PassFileRun : public ::testing::Test {
 protected:
  // A suite of `people` participants in 3 sets.
  explicit PassFileRun(int people) : suite{people, 3} {}
  void SetUp() override {
    ASSERT_TRUE(startProgram(suite, state, ui));
    ui.clearCalls();
    RunSettings& r = state.run;
    r.g_IncludeNonDietary = "Y";
    sampledata::SelectEveryone(r);
    r.g_NIterations = 3;
    r.g_Seed = 7;
    r.g_MinApplicatorAge = 18;
    r.g_MaxExpOral = r.g_MaxExpDermal = r.g_MaxExpInhal = 100;
  }
  void type(int t, int F, int L, int C) {
    state.run.g_AnalysisType = t;
    state.run.g_FirstPeriod = F;
    state.run.g_LastPeriod = L;
    state.run.g_CombinedWeeks = C;
  }
  // Writes the pass file of the settings and runs it; returns the run status.
  int runWith(RunHost& host, RunSteps& steps, int cecBox = 0, long long participant = 0, int iteration = 0) {
    EXPECT_TRUE(WritePassFile(suite.file("doru2.tmp"), state.run, state.inputs, 0, cecBox, false));
    int pop = 0, status = -1;
    RunAggregateAnalysis(state, ui, host, steps, participant, iteration, pop, status);
    return status;
  }
  std::string lastMessage() const { return ui.lastMessage() ? ui.lastMessage()->text : ""; }

  GeneratedSuite suite;
  plat::ScriptedUi ui;
  TolvState state;
};

}  // namespace tolv10::testing
