#pragma once
// The front matter of every output of an aggregate run: the header block (version, title,
// analysis date, period, inputs, risk basis, run details) and the population block.
//
// Both write into an output the caller has open and advance the caller's running line
// count (LineCount).  The file dates after "Last saved: " are looked up when the header is
// written; a file that no longer exists shows "date not available".
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/textio.h"
#include "tolv10/core/reports/report_context.h"

namespace tolv10 {

// Output kinds of the header (the title line's text).
enum ReportKind : int {
  kQuarterlyReport = 0,   // exposure report of analysis type 10: no title line
  kExposureReport = 2,    // exposure report of types 1 to 9
  kCsvSummary = 3,
  kPlotFile = 4,
  kCecReport = 5,
  kCecRecords = 6,
  kRiskCsv = 7,           // the MOE or %RfD file
  kOneDayMaximum = 8,     // the maximum-exposure files of types 8 and 9
  kWindowMaximum = 9,
  kDataDump = 11,
};

inline constexpr const char* kDateNotAvailable = "date not available";

// The header block.  RunDetails 1 writes the run-detail lines (and, for kind 2, the analyst
// comments); analysis type 10 always gets the run-detail lines.  mainChannel: the output
// is the run's exposure report (the period line then names the current period of a series).
void WriteReportHeader(plat::PrintWriter& out, const ReportContext& ctx, int RunDetails, int& LineCount,
                       int Iterations, int Seed, const std::vector<std::string>& CommentLines, int ReportKind,
                       bool mainChannel);

// The population block.  PopulationLabels (elements 1 to 6; 1 is read) receives the season,
// region, sex, race and nursing texts in elements 2 to 6 (6 only with the nursing line).
// AgeRangeMode: 1 a standard age group, 2 a custom age range.
void WritePopulationParameters(plat::PrintWriter& out, int& LineCount, std::vector<std::string>& PopulationLabels,
                               const PopulationFilterTable& PopulationFilter,
                               const std::vector<std::string>& RegionNames, int RegionCount, int AgeRangeMode);

// "Last saved: " date of a file: its last change, or kDateNotAvailable when it is missing.
std::string LastSavedText(const std::string& path);

}  // namespace tolv10
