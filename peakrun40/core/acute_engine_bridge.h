#pragma once
// What the window hands the exposure engine beside the pass file, and what it takes
// back: the engine keeps its own run state (AcuteRunState); the window fills it from its
// state and its controls just before ComputeAcuteExposure.
#include "peakrun40/core/acute_run_state.h"
#include "peakrun40/core/acute_setup_state.h"

namespace peakrun40 {

// Control values the engine reads from the window.
struct EngineControls {
  bool optMT = false;      // "Mersenne Twister" selected (else the built-in generator)
  bool chkQA = false;      // "QA DWLOC"
  bool chkSaveCEC = false; // "Save CEC File"
};

// The support list, folders, residue file names, the options taken at launch and the
// report specification.
void FillEngineState(const AcuteSetupState& s, const EngineControls& controls, AcuteRunState& run);
// After a full run: Redo Last CEC becomes available when the run kept its CEC data; the
// Monte Carlo flag of the run.  True when "Red&o Last CEC " is to be shown.
bool TakeEngineResults(AcuteRunState& run, AcuteSetupState& s);

}  // namespace peakrun40
