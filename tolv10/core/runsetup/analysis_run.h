#pragma once
// The analysis run as the analysis form's buttons start it: RunAggregateAnalysis with the
// driver's own steps and the windows' RunHost.  (The steps' headers stay out of the forms.)
#include "platform/core/ui.h"
#include "tolv10/core/driver/run_driver.h"

namespace tolv10 {

void RunAnalysisWithDriverSteps(TolvState& s, plat::Ui& ui, RunHost& host, long long& participantId,
                                int& targetIteration, int& populationSizeOnly, int& status);

}  // namespace tolv10
