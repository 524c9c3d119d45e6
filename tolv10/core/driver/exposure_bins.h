#pragma once
// The period's exposure distributions as the iterations build them: every final
// IterationExposure value goes, with the participant's statistical weight, into the
// moments, the maximum and a geometric bin of its kind and category; on the NOEL basis with
// two or more routes in the total, the combined margin of exposure of each kind goes into a
// decade histogram.  The arrays are those of PeriodResults, which the report writers read.
//
// Bin k (1 to BinCount) holds scale x 1.01^(k-1) <= e < scale x 1.01^k; bin 1 also takes
// the positive exposures below the scale, bin 0 the zeros and bin BinCount + 1 everything
// above the last bin (with the cell's overflow flag).  Counters are 64-bit sums of weights.
#include <array>
#include <bit>
#include <cstdint>

#include "tolv10/core/driver/exposure_sources.h"
#include "tolv10/core/reports/period_results.h"

namespace tolv10 {

// The scale a cell takes when its estimated maximum is 0 in a pass that fills bins: the
// analysis form's default estimate (100) over 1,000,000.
inline constexpr double kFallbackBinScale = 100.0 / 1000000.0;

// The bin scales at the start of a pass.  A route's scale is its estimated maximum / 1e6
// (kind 0: category 1 inhalation, 2 dermal, 3 to 6 oral; kinds 1 and 2 the same for their
// categories); category 0 takes the largest scale of the routes in the total (0 when none
// is).  In the calibration pass categories 1 to 6 take 1.0 and category 0 stays 0 (the pass
// fills no bin).
// Outside it, a cell left at 0 takes kFallbackBinScale so that no exposure meets a zero scale.
void SetBinScales(PeriodResults& results, const ExposureSources& sources, float maxExpInhal, float maxExpDermal,
                  float maxExpOral, bool calibrationPass);

// The bin of e of (kind, category): 0 for a zero, BinCount + 1 beyond the last bin; -1 in
// the calibration pass, which fills no bin.  A slice that has binned many exposures finds
// their bins in its cells (results.BinCellsData), the same bins without a logarithm; the
// cells looked up here, anything else (the cells' upkeep, the formula) out of line.
int ExposureBinWorkedOut(PeriodResults& results, int kind, int category, float e, bool calibrationPass);
// The bin of a positive e in cells worked out for binCount bins.
inline int CellBin(const BinCells& c, int binCount, float e) {
  const uint32_t bits = std::bit_cast<uint32_t>(e);
  const uint32_t cell = (bits >> BinCells::kShift) - c.first;  // wraps below the first cell
  if (cell < c.cells.size()) {
    const BinCells::Cell& x = c.cells[cell];
    return x.bin + (e >= x.split ? 1 : 0);
  }
  return bits < (c.first << BinCells::kShift) ? 1 : binCount + 1;
}
inline int ExposureBinOf(PeriodResults& results, int kind, int category, float e, bool calibrationPass) {
  const auto kk = static_cast<std::size_t>(kind), cc = static_cast<std::size_t>(category);
  const BinCells& c = results.BinCellsData[kk][cc];
  if (!calibrationPass && e > 0.0f && !c.cells.empty() && c.scale == results.BinScale[kk][cc] &&
      c.binCount == results.BinCount)
    return CellBin(c, results.BinCount, e);
  return ExposureBinWorkedOut(results, kind, category, e, calibrationPass);
}

// Adds e of (kind, category) with weight w and its bin (ExposureBinOf): moments (double),
// strict maximum and, with a bin (not -1), the bin's weight.
inline void AddBinnedExposure(PeriodResults& results, int kind, int category, float e, int bin, int32_t w) {
  const std::size_t kk = static_cast<std::size_t>(kind), cc = static_cast<std::size_t>(category);
  const double ed = static_cast<double>(e);
  results.ExposureSums[1][kk][cc] += ed * w;
  results.ExposureSums[2][kk][cc] += ed * ed * w;
  if (e > results.HighestExposure[kk][cc]) results.HighestExposure[kk][cc] = e;
  if (bin < 0) return;
  if (bin > results.BinCount) results.BinOverflow[kk][cc] = 1;
  results.BinWeights(kind, category, bin) += w;
}

// Both in one (a sweep on several threads finds the bins on its workers and adds in sweep
// order).
inline void AddToExposureBins(PeriodResults& results, int kind, int category, float e, int32_t w, bool calibrationPass) {
  AddBinnedExposure(results, kind, category, e, ExposureBinOf(results, kind, category, e, calibrationPass), w);
}

// Adds one combined margin of exposure m of kind with weight w (m capped at 1,000,000).
void AddToMoeHistogram(PeriodResults& results, float m, int kind, int32_t w);

// Whether the combined margin of exposure is computed for the run: residential exposure on
// the NOEL basis with at least two routes in the total.
bool CombinedMoeApplies(const ExposureSources& sources);

// The risk sums of the three kinds from the final IterationExposure values (zero when the
// step does not apply); entries 0 to 2.
std::array<float, 3> ComputeRiskSums(const ExposureSources& sources, const IterationExposureTable& x);

// The margin-of-exposure step of an iteration: outside the second critical-exposure pass
// (cecPass < 2) and when CombinedMoeApplies, fills RiskSum and adds 1 / RiskSum(kind) (or
// 1,000,000 for a risk sum of at most 0.000001) for every kind whose risk sum is not 0.
// Returns whether RiskSum was computed (the maximum-exposure record then carries it).
bool AddCombinedMarginOfExposure(PeriodResults& results, const ExposureSources& sources,
                                 const IterationExposureTable& x, int32_t w, int cecPass,
                                 std::array<float, 3>& RiskSum);
// Its margins without the additions: Margins(kind) the margin to add, 0 for none.
bool CombinedMarginsOfExposure(const ExposureSources& sources, const IterationExposureTable& x, int cecPass,
                               std::array<float, 3>& RiskSum, std::array<float, 3>& Margins);

}  // namespace tolv10
