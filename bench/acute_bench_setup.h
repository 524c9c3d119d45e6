#pragma once
// Set-up of the acute engine benchmark: a Monte Carlo run (residue file, RDF values,
// report specification, pass file) prepared on a generated survey.  The benchmark then
// runs the engine from the folder and its pass file (LoadAcuteRunFromFolder).
#include <string>

#include "platform/core/ui.h"

namespace acutebench {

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
