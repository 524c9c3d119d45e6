#pragma once
// The passes and periods of a run inside the run frame (RunSteps::RunAnalysis): the
// calibration pass when the run calibrates itself (its maxima then set the estimated
// maximum exposures), the normal pass, and for each pass the bin scales and the analysis
// periods of the run's analysis type, each of which starts its results afresh, sweeps the
// population and is summarized.  The second pass of a CEC analysis by percentile bounds
// runs the periods again from the run's finish (RunAnalysisPeriods).
//
// The run's outputs and report writers belong to other modules and come in through
// PassOutputs; the defaults write nothing.
//
//   DriverPasses passes;
//   PassOutputs outputs;            // or the run's own
//   RunAnalysisPasses(run, setup, passes, outputs);
#include <array>

#include "tolv10/core/driver/run_driver.h"
#include "tolv10/core/driver/setup_driver.h"
#include "tolv10/core/driver/setup_periods.h"
#include "tolv10/core/reports/period_results.h"

namespace tolv10 {

// The state of the passes and periods (the driver's work arrays).
struct DriverPasses {
  int SelfCalibrate = 0;
  int PeriodNumber = 0, PeriodFirstDay = 0, DaysInPeriod = 0;
  PeriodPlan plan;                     // of the pass running: periods and tracking flags
  std::array<int, 2> categoryRange{};  // categories lo..hi of the period's arrays
  CategoryRanges ranges;               // FirstCategory and LastCategory (set-up's, until the CEC file opens)
  PeriodResults results;               // of the period running
  QuarterTables quarters;
  // Type 10: the calibration pass's maxima from the quarterly tracking, cleared per period.
  float CalMaxInhal = 0, CalMaxDermal = 0, CalMaxOral = 0, CalMaxDiet = 0, CalMaxWater = 0;
  bool CecFileOpen = false;            // TolvCEC.tmp is being written
};

// The run's outputs as the passes open, feed and close them.
class PassOutputs {
 public:
  virtual ~PassOutputs() = default;
  // At the start of every pass, after the bin scales (the report, max and CEC files).
  virtual void openRunOutputs(DriverRun&, DriverPasses&) {}
  // Types 1, 2 and 4 with a data dump, before the first period of a normal pass.
  virtual void writeDataDumpHeader(DriverRun&, DriverPasses&) {}
  // Type 10 outside the calibration pass: QuartMax.tmp for the period's records.
  virtual void openQuarterlyFile(DriverRun&, DriverPasses&) {}
  virtual void closeQuarterlyFile(DriverRun&, DriverPasses&) {}
  virtual void closeCecRecords(DriverRun&, DriverPasses&) {}
  // The period's reports; a non-zero status of the quarterly reports ends the run.
  virtual int writeQuarterlyReports(DriverRun&, DriverPasses&) { return 0; }
  virtual void writeSummaryTables(DriverRun&, DriverPasses&) {}
  // After the last period of a pass: the report, dump or max file and the CSV files closed.
  virtual void closePassOutputs(DriverRun&, DriverPasses&) {}
};

// The calibration pass (when the run asks for it) and the normal pass.
void RunAnalysisPasses(DriverRun& run, DriverSetup& setup, DriverPasses& p, PassOutputs& out);

// The periods of one pass, each with its sweep and summary.
void RunAnalysisPeriods(DriverRun& run, DriverSetup& setup, DriverPasses& p, PassOutputs& out);

}  // namespace tolv10
