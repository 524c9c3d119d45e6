#pragma once
// Set-up of the acute engine benchmark: the program state as the acute window fills it,
// and a Monte Carlo run (residue file, RDF values, report specification, pass file)
// prepared on a generated survey.
#include <string>

#include "peakrun40/core/acute_engine_bridge.h"
#include "peakrun40/core/acute_run_state.h"
#include "platform/core/ui.h"

namespace acutebench {

// Fills the window's state and the engine's from the suite folder with the acute
// window's own code: its start-up (DrevSupport.txt), AcutSpec.txt (defaults when it is
// missing), and from the pass file the run kind and the residue file or batch; for a run
// with "Save CEC File" (controls.chkSaveCEC) the residue file is read as the window reads
// it, and for a cumulative CEC run (s.CumulativeCec) its RDF files too; then the window's
// hand-over to the engine (FillEngineState).  The caller has set the window-only options
// in s (two-day average, held residues, reversal, cumulative CEC) and controls.  False
// with a message in error (messages of the readers go to ui).
bool LoadSuiteState(const std::string& folder, peakrun40::AcuteSetupState& s, const peakrun40::EngineControls& controls,
                    peakrun40::AcuteRunState& state, plat::Ui& ui, std::string& error);

struct PrepareOptions {
  int iterations = 1000;
  int seed = 25;
  int distributedCommodities = 24;  // the most eaten commodities get a distribution
  int fixedCommodities = 60;        // the next ones a fixed residue
};

// Writes bench.r10, rdfacute.tmp, AcutSpec.txt and drevpass.tmp into the suite folder:
// lognormal, normal, uniform and RDF distributions on the most eaten commodities of the
// survey, every standard population selected.
bool PrepareMonteCarloRun(const std::string& folder, const PrepareOptions& options, plat::Ui& ui, std::string& error);

}  // namespace acutebench
