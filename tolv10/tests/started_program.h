#pragma once
// The program started on a generated suite, as the run tests start from:
//   ASSERT_TRUE(tolv10::testing::startProgram(suite, state, ui));
#include <gtest/gtest.h>

#include "platform/core/scripted_ui.h"
#include "tolv10/core/program_state.h"
#include "tolv10/core/startup/height_model.h"
#include "tolv10/core/startup/startup.h"
#include "tolv10/tests/fixture.h"

namespace tolv10::testing {

// The suite made without error, the start-up ready in it and the height tables read (the
// first estimate reads them); the calls to the Ui so far are left for the caller.
inline ::testing::AssertionResult startProgram(const GeneratedSuite& suite, TolvState& state, plat::ScriptedUi& ui) {
  if (!suite.ok()) return ::testing::AssertionFailure() << "suite: " << suite.error();
  if (StartProgram(state, ui, suite.path()) != StartupOutcome::Ready)
    return ::testing::AssertionFailure() << "start-up not ready"
                                         << (ui.lastMessage() ? ": " + ui.lastMessage()->text : std::string());
  float unused = 0;
  EstimateHeight(state.height, 0, 0, 0, 0, 0, unused, 1);
  return ::testing::AssertionSuccess();
}

}  // namespace tolv10::testing
