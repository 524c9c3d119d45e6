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

// Before a full run: the support list, folders, residue file names, the options taken at
// launch, the report specification and the open residue file (FillResidueFileState).
void FillEngineState(const AcuteSetupState& s, const EngineControls& controls, AcuteRunState& run);
// The open residue file: its commodity names and distribution list, the statistics of its
// RDF files once they have been read, with the cumulative tables (lines before the
// value rows, chemicals per file and where each run chemical stands in it) and the run's
// chemicals.  The headless benchmark fills its state with it too.
void FillResidueFileState(const AcuteSetupState& s, AcuteRunState& run);
// Before Redo Last CEC: the report specification (its minimum contribution may have been
// changed since the run) and a cleared cancel flag.  Everything else stays as the last
// run left it: the redo rebuilds that run's CEC report (its custom population names, its
// distribution list and chemicals).
void FillRedoState(const AcuteSetupState& s, AcuteRunState& run);
// After a full run: Redo Last CEC is available exactly when the run left CEC work files
// for it; the Monte Carlo flag of the run.  True when "Red&o Last CEC " is to be shown.
bool TakeEngineResults(AcuteRunState& run, AcuteSetupState& s);

}  // namespace peakrun40
