#pragma once
// The phases of a full run as the driver's own modules supply them, plugged into the run
// frame (run_driver.h): the driver's set-up (setup_driver.h), whose tables the sweep then
// reads, and the passes and periods (setup_passes.h).
//
//   DriverRunSteps steps;
//   RunAggregateAnalysis(state, ui, host, steps, pid, iteration, popSize, status);
#include "tolv10/core/driver/run_driver.h"
#include "tolv10/core/driver/run_outputs.h"
#include "tolv10/core/driver/setup_driver.h"
#include "tolv10/core/driver/setup_passes.h"

namespace tolv10 {

class DriverRunSteps : public RunSteps, public RunOutputs {
 public:
  DriverRunSteps() { attachSetup(setup); }
  // The set-up; a failing step has shown its message and ends the run with status 1.
  void SetUpDriver(DriverRun& run) override;
  // The calibration and normal passes over the analysis periods (setup_passes.h), with
  // this object's PassSteps for the run's outputs (RunOutputs) and each period's start.
  void RunAnalysis(DriverRun& run) override;

  DriverSetup setup;    // the run-wide tables of the set-up, until the run ends
  DriverPasses passes;  // the passes' and periods' state and the period's results
};

}  // namespace tolv10
