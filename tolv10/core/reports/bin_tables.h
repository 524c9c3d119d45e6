#pragma once
// The geometric exposure bins as the run's plot files show them: the bin scale of a route
// from its calibrated maximum, the bin table of the slices that share one scale, and the
// plot file of analysis types 1, 2, 4, 8 and 9.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/textio.h"
#include "tolv10/core/reports/period_results.h"
#include "tolv10/core/reports/report_context.h"
#include "tolv10/core/reports/report_sections.h"

namespace tolv10 {

// The maximum-exposure setting for a calibrated maximum: two decades above the decade of
// the maximum (a power of ten belongs to the step above it), from 0.000001 to 10000.
float ComputeBinScale(float Maximum);

// Bin boundaries B(0) = 0 and B(i) = 1.01^i x scale, i = 1 to binCount, as singles.
std::vector<float> BinBoundaries(double scale, int binCount);

// The bin index of e (> 0) against scale, before clamping: Int(Ln(e / scale) / Ln(1.01)) + 1,
// in double precision, held to the 16-bit range (a value that is not positive, or a
// negative scale, gives the lowest; a zero scale gives the highest).
int ComputeBinIndex(double e, double scale);

// One row of a bin table: bin i's lower and upper boundaries (bin 0: 0 and 0), then the
// weight of each column from column 34 on, 16 columns apart, each followed by ", ".
void WriteBinRow(plat::PrintWriter& out, const std::vector<float>& B, int bin, std::span<const int64_t> weights);

// The bin table of the reported slices whose bin scale (as a single) is CurrentScale.
void WriteBinTable(plat::PrintWriter& out, const ReportContext& ctx, const SliceSelection& slices,
                   const PeriodResults& results, float CurrentScale);

// The plot file: header (kind 4), population block, totals and the bin tables grouped by
// the route scales sD, sO, sI (settings / 1,000,000).
void WritePlotFile(plat::PrintWriter& out, const ReportContext& ctx, int& LineCount, PopulationInputs& population,
                   const SliceSelection& slices, const PeriodResults& results, double sD, double sO, double sI);

}  // namespace tolv10
