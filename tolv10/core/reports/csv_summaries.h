#pragma once
// The comma-separated summaries of a sequential analysis (types 3, 5, 6, 7): per period one
// line of per-capita exposures at ten percentiles in the exposure summary, and one of the
// margins of exposure or percents of the RfD at the same percentiles in the risk summary.
#include <string>

#include "platform/core/textio.h"
#include "tolv10/core/reports/distribution_report.h"
#include "tolv10/core/reports/report_context.h"
#include "tolv10/core/reports/report_sections.h"

namespace tolv10 {

// The two summary files of a series: built from the first period on, saved by the driver
// after the last (SaveCsvFiles).  CsvPeriodCount: 0 without summaries; the driver sets it
// to 1 at the start of a sequential analysis with a summary file name; n + 1 after n
// period lines.
struct CsvFiles {
  int CsvPeriodCount = 0;
  plat::PrintWriter exposure;  // CsvFileName
  plat::PrintWriter risk;      // RiskCsvFileName
};

// Writes both files under the run's names as a pair (writeFilePair): both replaced, or,
// when either cannot be written, neither (lastWriteFailure says why and what the disk holds).
bool SaveCsvFiles(const CsvFiles& csv, const ReportSettings& run);

// The header block of one summary file: report header of ReportKind (3 or 7), population
// block, and the lines naming the column groups, the percentiles and a rule.  An empty
// title of the combined category of a residential run is replaced in slices.
void WriteSequentialCsvLines(plat::PrintWriter& out, const ReportContext& ctx, int& LineCount, int ReportKind,
                             const std::string& PeriodLabel, const std::vector<float>& ReportPercentiles,
                             const ExtraPercentiles& extra, PopulationInputs& population, SliceSelection& slices);

// The period step of the summary tables: at the first period the two headers, then the
// period's line in both files.
void WriteCsvPeriodLines(CsvFiles& csv, const ReportContext& ctx, int& LineCount, const std::vector<float>& ReportPercentiles,
                         const ExtraPercentiles& extra, PopulationInputs& population, SliceSelection& slices,
                         const DistributionOutputs& outputs);

}  // namespace tolv10
