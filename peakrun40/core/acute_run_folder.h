#pragma once
// A run of the acute engine from a suite folder and its pass file alone, without the
// window: the benchmark, the tests and batch runs from the command line start here.
//
//   peakrun40::AcuteRunState s;
//   std::string error;
//   if (!peakrun40::LoadAcuteRunFromFolder(folder, s, ui, error)) ...;
//   s.TwoDayAverage = 1;                 // the options the pass file does not carry
//   peakrun40::ComputeAcuteExposure(s, ui, 0, failed);
#include <string>

#include "peakrun40/core/acute_run_state.h"
#include "platform/core/ui.h"

namespace peakrun40 {

// Fills the program state from the folder as a launch leaves it for the engine: the
// start-up (DrevSupport.txt and the checks that go with it), the report specification
// (AcutSpec.txt, the specification window's defaults when it is missing), and from
// drevpass.tmp the run kind, the residue folder and the residue file or batch; for a run
// with CEC output the residue file as the window reads it, and for a cumulative CEC run
// its RDF files too (rdfacute.tmp is written again).  The window-only options the pass
// file does not carry (two-day average, held residues, reversal and its half-life, the
// generator, the QA trace, Save CEC File) keep what the caller set.  False with a
// message in error (messages of the readers go to ui).
bool LoadAcuteRunFromFolder(const std::string& folder, AcuteRunState& s, plat::Ui& ui, std::string& error);

}  // namespace peakrun40
