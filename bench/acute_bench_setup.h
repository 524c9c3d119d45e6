#pragma once
// Set-up of the acute engine benchmark: the program state as the acute window fills it,
// and a Monte Carlo run (residue file, RDF values, report specification, pass file)
// prepared on a generated survey.
#include <string>

#include "peakrun40/core/acute_run_state.h"
#include "platform/core/ui.h"

namespace acutebench {

// Fills state from the suite folder as the acute window does at start-up and launch:
// the support list DrevSupport.txt, AcutSpec.txt (defaults when missing), and from the
// pass file the run kind, the residue file names (batch entries too) and the
// distribution list with its RDF statistics.  False with a message in error (messages of
// the pass-file reader go to ui).
bool LoadSuiteState(const std::string& folder, peakrun40::AcuteRunState& state, plat::Ui& ui, std::string& error);

struct PrepareOptions {
  int iterations = 1000;
  int seed = 25;
  int distributedCommodities = 24;  // the most eaten commodities get a distribution
  int fixedCommodities = 60;        // the next ones a fixed residue
};

// Writes bench.r10, rdfacute.tmp, AcutSpec.txt and drevpass.tmp into the suite folder:
// lognormal, normal, uniform and RDF distributions on the most eaten commodities of the
// survey, every standard population selected.
bool PrepareMonteCarloRun(const std::string& folder, const PrepareOptions& options, std::string& error);

}  // namespace acutebench
