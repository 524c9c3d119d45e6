#pragma once
// The critical exposure contributor (CEC) analysis of an acute run: the records of the
// person-days whose exposure lies in the CEC interval (cec1.tmp), each population's
// records (cec2.tmp), the saved bins (expos.tmp), the sorted records with their food
// summaries (cec3.tmp), the chemical split of a cumulative run (cumul.tmp, cec3b.tmp),
// and the report (cec4.tmp, copied under the run's CEC file name); and "Redo Last CEC",
// which rebuilds the report from those work files with narrower bounds.
//
// The engine calls these steps through AcuteCecSteps (engine.h); MakeAcuteCecSteps gives
// the program's implementation.  A record file of the run, cecrun.tmp, carries the mark
// of the run that left the work files (AcuteRunState::CecRunMark).
#include <cstdint>
#include <memory>
#include <vector>

#include "peakrun40/core/engine.h"

namespace peakrun40 {

struct AcuteEngineRun;

std::unique_ptr<AcuteCecSteps> MakeAcuteCecSteps();

// Orders index(1..count) so that values(index(1)) <= ... <= values(index(count)).  The
// index holds positions into values; callers fill it with 1..count.  A quicksort with
// an explicit stack: not stable, and the order it leaves equal values in is part of the
// report (five equal values end as 1, 5, 4, 2, 3).  Entry 0 of both vectors is unused.
void SortIndexBySingle(int32_t count, std::vector<int32_t>& index, const std::vector<float>& values);

// Iterations of the CEC sizing pass for a run of N iterations.
int CecSizingIterations(bool monteCarlo, int iterations);
// The record estimate of a CEC run by amounts: windowCount x N / n, halves to even.
long long CecRecordEstimate(long long windowCount, int iterations, int sizingIterations);
// The iteration limit candidate of one population: 40,000 records over the expected
// person-days per iteration inside the percentile band (a very large value when none).
long long CecIterationLimitCandidate(double personDays, int sizingIterations, float lowTailPercent,
                                     float highTailPercent);

}  // namespace peakrun40
