#pragma once
// The phases of a full run as the driver's own modules supply them, plugged into the run
// frame (run_driver.h): the driver's set-up (setup_driver.h), whose tables the sweep then
// reads, the passes and periods (setup_passes.h), and each swept participant's survey
// days and Monte Carlo iterations (iteration_frame.h).
//
//   DriverRunSteps steps;
//   RunAggregateAnalysis(state, ui, host, steps, pid, iteration, popSize, status);
#include <memory>
#include <string>
#include <vector>

#include "tolv10/core/driver/iteration.h"
#include "tolv10/core/driver/iteration_frame.h"
#include "tolv10/core/driver/iteration_matching.h"
#include "tolv10/core/driver/run_driver.h"
#include "tolv10/core/driver/run_outputs.h"
#include "tolv10/core/driver/setup_driver.h"
#include "tolv10/core/driver/setup_passes.h"
#include "tolv10/core/driver/sweep_threads.h"

namespace tolv10 {

class DriverRunSteps : public RunSteps, public RunOutputs {
 public:
  DriverRunSteps() { attachSetup(setup); }
  // The set-up; a failing step has shown its message and ends the run with status 1.
  // Then the iterations take the set-up's tables and, with a dietary matching file, that
  // file and the participant look-up file (either unreadable ends the run).
  void SetUpDriver(DriverRun& run) override;
  // The calibration and normal passes over the analysis periods (setup_passes.h), with
  // this object's PassSteps for the run's outputs (RunOutputs) and each period's start.
  void RunAnalysis(DriverRun& run) override;
  // The run's finish (RunOutputs::finishRun).
  void FinishRun(DriverRun& run) override { finishRun(run, passes); }
  // The participant's own survey days (runs without a matching file); a food form outside
  // the tables ends the run after its message.
  void LoadParticipantDays(DriverRun& run, const SweptParticipant& p) override;
  // The participant's iterations in the period the passes stand at; a step that stops
  // ends the run with its status.  A single individual's trace file is closed after them.
  void SimulateParticipant(DriverRun& run, const SweptParticipant& p) override;
  // The period's sweep on the threads it may use (sweep_threads.h), else in order through
  // LoadParticipantDays and SimulateParticipant.  A sweep on several threads calls the
  // run's own iteration steps on its workers: steps that watch the participants one by one
  // set threads to 1.
  void Sweep(DriverRun& run) override;

  // A sweep on several threads: n lanes prepared like the run's iterations (kept for the run).
  void prepareLanes(DriverRun& run, int n);
  SweepLane& lane(int k) { return *lanes_[static_cast<std::size_t>(k)]; }

  // The steps the participant's iterations hand their values to: the run's outputs
  // (RunOutputs::iterationSteps) for the period the passes stand at.
  virtual IterationSteps& participantSteps(DriverRun& run, const SweptParticipant& p) {
    return iterationSteps(run, passes, p, runner.state, runner.iterations.residentialWork);
  }

  // The threads the population sweep may use; 0: one for every core.  The reports and
  // work files are the same for any number.
  int threads = 0;
  // What the last run's iterations came to, and the most threads one of its sweeps used.
  const RunCounts& counts() const { return runner.counts; }
  int usedThreads() const { return usedThreads_; }

  DriverSetup setup;       // the run-wide tables of the set-up, until the run ends
  DriverPasses passes;     // the passes' and periods' state and the period's results
  IterationRunner runner;  // the participants' iterations

 private:
  DietaryMatchingFile matching_;
  const DietaryMatchingFile* matchingInUse_ = nullptr;
  std::string lookupBytes_;
  std::vector<std::unique_ptr<SweepLane>> lanes_;
  int usedThreads_ = 1;
};

}  // namespace tolv10
