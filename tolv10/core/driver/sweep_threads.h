#pragma once
// A period's population sweep on several threads, with the reports and work files of the
// one-thread sweep, byte for byte.
//
// Each participant-iteration is seeded by itself (generators 0 and 2), so its draws do not
// depend on the iterations before it, with two exceptions that the sweep carries over:
//   - the census region is the iteration's first draw, taken from the generator as the
//     iteration before left it (only the number of draws of that iteration matters, as
//     every iteration is seeded afresh);
//   - analysis type 1 seeds an iteration with the random day of the iteration before.
// The run's thread walks the survey as the one-thread sweep does (population tests, the
// participants' attributes and bodies, the progress texts; for type 1 the chain of random
// days, a few draws per iteration) and cuts the participant-iterations into blocks; the
// workers compute the blocks in any order, each block's first census region from a guess.
// The blocks are then folded in sweep order by whichever worker finds it to do: an
// iteration whose census region differs from the one the generator state of the iteration
// before gives is computed again, with that state, until an iteration draws the region it
// was computed with (from there on the block's own chain is the run's); a run whose
// scenario files give every chosen region the same household probabilities never needs it.
// The fold adds each iteration's values to the period's results and its records to the
// work files in sweep order (the floating sums are the same chain of additions as on one
// thread), and shows a failure met by a worker for the iteration where the one-thread sweep
// meets it.  Only the blocks in flight are held (a ring of them).
//
// The run's thread shows the progress texts as the blocks are folded, turns the event loop
// and watches the cancel flag as the one-thread sweep does.
#include "common/core/mtrng.h"
#include "platform/core/builtin_rng.h"
#include "tolv10/core/driver/deferred_ui.h"
#include "tolv10/core/driver/iteration_frame.h"
#include "tolv10/core/driver/run_driver.h"
#include "tolv10/core/driver/run_outputs.h"

namespace tolv10 {

class DriverRunSteps;

// A worker's tables: the run's iterations prepared as the run's own (its work tables, its
// generators, its steps writing to the block it computes), kept for the run.
struct SweepLane {
  IterationRunner runner;
  plat::BuiltinRng builtin;
  common::MTRNG mt;
  IterationOutputs outputs;
  DeferredUi ui;
  PeriodResults scales;                         // the pass's bin scales (no bins)
  const IntakeParticipant* daysOf = nullptr;    // whose survey days the runner holds
};

// The threads of a run: requested when above 0, else one for every core.
int ResolveRunThreads(int requested);

// The threads the period's sweep may use: 1 where it must run in order (a single
// individual, generator 1 with its one sequence for the run, type 1 keeping time, a first
// scenario file linked to the one before it), else threads.
int SweepThreadCount(const DriverRun& run, const DriverRunSteps& steps, int threads);

// The period's sweep on `threads` threads (at least 2).
void SweepOnThreads(DriverRun& run, DriverRunSteps& steps, int threads);

}  // namespace tolv10
