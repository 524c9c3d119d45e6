#pragma once
// The period's part of the exposure report for analysis types 1 to 9: header, the
// distribution section of every reported slice, the population block and the summary
// table of per-capita means and percentiles with their margins of exposure or percents of
// the RfD; for a sequential analysis with a comma-separated summary also the period's
// lines of the two summary files.
#include <string>
#include <vector>

#include "platform/core/textio.h"
#include "tolv10/core/reports/csv_summaries.h"
#include "tolv10/core/reports/distribution_report.h"
#include "tolv10/core/reports/period_results.h"
#include "tolv10/core/reports/report_context.h"
#include "tolv10/core/reports/report_sections.h"

namespace tolv10 {

// The aggregate MOE at each report percentile from the period's aggregate-MOE histogram,
// for users ([0], over WeightedUsers) and per capita ([1], over WeightedPopulation): -1
// where the percentile falls in the weight outside the histogram; every entry -1 when
// there are no users; 0 for a kind without histogram weight.
AggregateMoeTable AggregateMoePercentiles(const PeriodResults& results, const std::vector<float>& ReportPercentiles,
                                          int PercentileCount);

// The period's report into out (the run's exposure report).  slices is cleared and
// refilled; PercentUsers is the driver's variable that every section writes.
void WriteSummaryTables(plat::PrintWriter& out, const ReportContext& ctx, int& LineCount, PopulationInputs& population,
                        const PeriodResults& results, const std::vector<float>& ReportPercentiles,
                        int PercentileCount, const ExtraPercentiles& extra, SliceSelection& slices,
                        float& PercentUsers, CsvFiles& csv);

}  // namespace tolv10
