#pragma once
// The acute program's report writers: the acute and DWLOC reports (acute.tmp, dwloc.tmp),
// their percentile tables and summary blocks, the plot files (plot.tmp, DWPlot.tmp), and
// the header and footnote routines that every text output of a run shares.
//
// Every writer appends to a plat::PrintWriter that its caller owns (the report channel)
// and shares the engine's working state, AcuteEngineRun: the report populations, the
// totals and bins of the computing pass, the run settings and the report state
// (ReportLineCount, ReportPageNumber, ReportHeaderKind).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "peakrun40/core/engine.h"

namespace plat {
class PrintWriter;
}

namespace peakrun40 {

struct AcuteEngineRun;
struct PopulationTotals;

// Header kinds (ReportHeaderKind).
inline constexpr int16_t kAcuteReportHeader = 2;
inline constexpr int16_t kAcutePlotHeader = 3;
inline constexpr int16_t kDwlocReportHeader = 4;
inline constexpr int16_t kDwlocPlotHeader = 5;

// Percentile levels of a table: levels 1 .. 15 are printed, level 16 is the largest value.
inline constexpr int kPercentileLevels = 17;
inline constexpr int kPrintedPercentiles = 15;

// The engine's report steps: mode 0 writes the report, modes 1 and 2 set the CEC bounds;
// the plot file follows mode 0.  The program and acute_run use these by default.
std::unique_ptr<AcuteReportSteps> MakeAcuteReportSteps();

// --- Header, footnotes, population description ------------------------------------------

// The header block of every text output.  j: the report population the header stands for
// (0: all populations, as in the summary blocks and plot files); kind: ReportHeaderKind.
// Advances lineCount.
void WriteAcuteReportHeader(AcuteEngineRun& run, plat::PrintWriter& out, int j, int16_t& lineCount,
                            int16_t kind);
// The footnotes (when first) and the page end: with HeaderEveryPopulation set, blank lines
// up to SetupLinesPerPage - 3, then the page number (when pageNumber > 0 after it was
// advanced; -1 numbers no pages) and a form feed unless last, when the set-up file asks for
// page breaks, else one blank line.  Sets lineCount to 1.
void WriteAcuteFootnotes(AcuteEngineRun& run, plat::PrintWriter& out, bool first, int16_t& pageNumber,
                         int16_t& lineCount, bool last);
// The demographic description of custom report population j (after its name line).
void WriteCustomPopulationDescription(const AcuteEngineRun& run, plat::PrintWriter& out, int j,
                                      int16_t& lineCount);

// The dose that percents of report population j are taken of: its aPAD when the endpoint
// code works with population-adjusted doses ("P", "NP") and the population has an aPAD
// above 0; otherwise the aRfD.  j = 0 has no aPAD.
struct PopulationDose {
  float Dose = 0;
  bool IsPad = false;
};
PopulationDose DoseOfPopulation(const AcuteEngineRun& run, int j);
// The population's aPAD as entered (0 for j = 0 or a number without one).
float PadOfPopulation(const AcuteEngineRun& run, int j);
// Name of report population j.
std::string ReportPopulationName(const AcuteEngineRun& run, int j);

// --- Statistics, cumulative distributions and percentiles -------------------------------

struct PopulationStatistics {
  float UserPercent = 0;                // percent of person-day weight on user-days
  float MeanUser = 0, MeanCapita = 0;
  double SdUser = -1, SeUser = -1;      // -1: not available ("n/a")
  double SdCapita = -1, SeCapita = -1;
};
PopulationStatistics ComputePopulationStatistics(const PopulationTotals& totals, int p);

// Acute: the highest bin holding weight (0 when none).  A largest value above the last
// regular bound (or weight in bin 1476) makes bin 1476 end at it; a top bound above the
// largest value is lowered to it.  bounds/weights: one population's 1477 bins.
int16_t RaiseTopBin(float* bounds, const double* weights, float largest);
// Acute: percent of the user weight (user) and of all person-day weight (capita) above the
// upper bound of each bin 0 .. top; non-users count as zero exposures.  Entries above top
// are left as they are.
void BuildAcuteExceedance(const double* weights, int top, double weightUsers, double weightAll, double* user,
                          double* capita);
// DWLOC: cumulative percent of the user weight in bins 0 .. k, for every k.
void BuildDwlocCumulative(const double* weights, double weightUsers, double* cumulative);
// Values at levels 1 .. 15 (upper-tail percents `levels`) by interpolation inside the bin
// that holds each; out[16] is left to the caller.
void AcutePercentiles(const float* bounds, const double* exceedance, int top,
                      const std::array<float, kPercentileLevels>& levels, double* out);
void DwlocPercentiles(const float* bounds, const double* cumulative,
                      const std::array<float, kPercentileLevels>& levels, double* out);

// Margin of exposure at value v: 1,000,000 for v <= 0 or NOEL / v above it.
int32_t PercentileMargin(float noel, double v);
// Percent of dose at value v; +infinity (shown capped) when the dose is not above 0.
float PercentOfDose(double v, float dose);

// --- Blocks of the report body -----------------------------------------------------------

// The statistics block of report population i (title, means, spread, margin of exposure,
// percent of dose, percent of users), with its line count.
void WriteStatisticsBlock(AcuteEngineRun& run, plat::PrintWriter& out, int i, int16_t& lineCount);
// The percentile table of population j: values at levels 0 .. 16, margins and percents at
// levels 1 .. 15.  order: 1 percentile labels (falling below), 0 upper-tail labels.
void WriteAcutePercentileTable(AcuteEngineRun& run, plat::PrintWriter& out, int j, const double* values,
                               const int32_t* margins, const float* percents, int count, int16_t& lineCount,
                               int order);
// The summary block of all report populations at the three chosen percentiles.
// exposures: [p * 17 + level]; users: the user (1) or per-capita (0) distribution.
void WriteAcuteExposureSummary(AcuteEngineRun& run, plat::PrintWriter& out, bool users, int16_t& lineCount,
                               int16_t kind, const std::vector<double>& exposures, int order);

// --- Steps ------------------------------------------------------------------------------

// The report step: mode 0 writes acute.tmp or dwloc.tmp; modes 1 and 2 convert the CEC
// percentiles into exposure windows (1) or final bounds (2).  Failed after a message.
StepStatus WriteAcutePopulationReports(AcuteEngineRun& run, int mode);
// plot.tmp or DWPlot.tmp and its copy under the run's plot name.
StepStatus WriteAcutePlotFileStep(AcuteEngineRun& run);

// The two warnings of the final CEC bounds of population slot p (mode 2 and the redo of
// the last CEC analysis).
void WarnCecBoundsPartlyCovered(AcuteEngineRun& run, int p);
void WarnCecBoundsNotCovered(AcuteEngineRun& run, int p);

}  // namespace peakrun40
