#pragma once
// The exposure distribution section of the exposure report for one slice (result kind and
// exposure category) of a period: means, standard deviations and risk of the means, bin
// warnings and the percentile tables of users and per-capita days, read off the geometric
// exposure bins.  The per-capita percentiles and their risk values are handed back for the
// period summaries.
#include <array>
#include <string>
#include <vector>

#include "platform/core/textio.h"
#include "tolv10/core/reports/period_results.h"
#include "tolv10/core/reports/report_context.h"

namespace tolv10 {

inline constexpr int kPercentileCount = 15;
inline constexpr int kMaxExtraPercentiles = 10;

// Percents exceeding, indices 0 to 16: 100, 90, ... 10, 5, 2.5, 1, 0.5, 0.25, 0.1, then 0.
void FillReportPercentiles(std::vector<float>& Percentiles);

// The aggregate MOE at each report percentile: [0] users, [1] per capita; (kind, percentile
// index 0 to 16).
using AggregateMoeTable = std::array<std::array<std::array<float, kPercentileCount + 2>, kResultKinds>, 2>;

// What the section hands back for the period summaries.  Filled only when the section
// reaches its percentile computation; otherwise the caller's values stay.
struct DistributionOutputs {
  SliceArray<std::array<float, 4>> SummaryExposure{};  // [1..3]: 95th, 99th, 99.9th percentile
  SliceArray<std::array<float, 4>> SummaryRisk{};
  SliceArray<std::array<float, kMaxExtraPercentiles + 1>> ExtraExposure{};  // [1..n]
  SliceArray<std::array<float, kMaxExtraPercentiles + 1>> ExtraRisk{};
};

// The extra percentiles the period summaries want (indices into the report percentiles).
struct ExtraPercentiles {
  int ExtraPercentilesWanted = 0;
  int ExtraPercentileCount = kMaxExtraPercentiles;
  std::array<int, kMaxExtraPercentiles + 1> ExtraPercentileIndex = {0, 1, 3, 5, 7, 9, 10, 11, 12, 13, 15};
};

// The section of slice (KindIndex, CategoryIndex).  Analysis types 1, 2, 4 and 8 to 10
// print it; the sequential types 3, 5, 6 and 7 print only the bin warnings and still hand
// back their values.  PercentUsers is always set first; a slice without users or with a
// per-user mean of 0 ends there.
void WriteDistributionReport(plat::PrintWriter& out, const ReportContext& ctx, int KindIndex, int CategoryIndex,
                             int& LineCount, const PeriodResults& results, const std::vector<float>& Percentiles,
                             int PercentileCount, const AggregateMoeTable& AggregateMoePercentiles,
                             const ExtraPercentiles& extra, float& PercentUsers, DistributionOutputs& outputs);

// One two-column percentile table: exposures and risk values indexed like Percentiles.
// ExposureNotApplicable prints "    n/a" in every exposure cell.
void PrintPercentileTable(plat::PrintWriter& out, const ReportContext& ctx, const std::vector<double>& exposures,
                          const std::vector<float>& risks, const std::vector<float>& Percentiles, int PercentileCount,
                          int& LineCount, bool ExposureNotApplicable);

}  // namespace tolv10
