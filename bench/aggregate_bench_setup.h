#pragma once
// Set-up of the aggregate run benchmark: a generated survey with the aggregate program's
// files, a residue file of point residues and lognormal, normal and uniform distributions
// on the survey's commodities, and the analysis settings of a dietary-only run filled
// headless.  The benchmark then writes the pass file and runs the driver as the program
// does.
#include <string>

#include "platform/core/ui.h"
#include "tolv10/core/program_state.h"

namespace aggregatebench {

struct PrepareOptions {
  int participants = 0;   // 0: sampledata::kLargeParticipants
  int seed = 25;
};

// Generates the suite into folder, starts the program on it (state) and fills the run
// settings and residue list of a dietary-only run.  False with error set.
bool PrepareDietaryRun(const std::string& folder, const PrepareOptions& options, tolv10::TolvState& state,
                       plat::Ui& ui, std::string& error);

}  // namespace aggregatebench
