/*
 * Creates a new DriverRunSteps for each call and hands the caller's references straight through,
 * so results and status come back in the caller's own variables.
 */
#include "tolv10/core/runsetup/analysis_run.h"

#include "tolv10/core/driver/run_driver_steps.h"

namespace tolv10 {

void RunAnalysisWithDriverSteps(TolvState& s, plat::Ui& ui, RunHost& host, long long& participantId,
                                int& targetIteration, int& populationSizeOnly, int& status) {
  DriverRunSteps steps;
  RunAggregateAnalysis(s, ui, host, steps, participantId, targetIteration, populationSizeOnly, status);
}

}  // namespace tolv10
