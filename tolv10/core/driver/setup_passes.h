#pragma once
// The passes and periods of a run inside the run frame (RunSteps::RunAnalysis): the
// calibration pass when the run calibrates itself (its maxima then set the estimated
// maximum exposures), the normal pass, and for each pass the bin scales and the analysis
// periods of the run's analysis type, each of which starts its results afresh, sweeps the
// population and is summarized.  The second pass of a CEC analysis by percentile bounds
// runs the periods again from the run's finish (RunAnalysisPeriods).
//
// The run's outputs, report writers and iterations belong to other modules and come in
// through PassSteps; the defaults do nothing.
//
//   DriverPasses passes;
//   PassSteps steps;              // or the run's own
//   RunAnalysisPasses(run, setup, passes, steps);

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
  CategoryRanges ranges;               // FirstCategory and LastCategory (set-up's, until the CEC file opens)
  PeriodResults results;               // of the period running
  // Type 10: the calibration pass's maxima from the quarterly tracking, cleared per period.
  float CalMaxInhal = 0, CalMaxDermal = 0, CalMaxOral = 0, CalMaxDiet = 0, CalMaxWater = 0;
  bool CecFileOpen = false;            // TolvCEC.tmp is being written
};

// What the passes hand to other modules: the run's outputs as the passes open, feed and
// close them, and the start of each period.
class PassSteps {
 public:
  virtual ~PassSteps() = default;
  // A period starts: its results are fresh and its first day and length set (before the
  // sweep and, for a single individual, its look-up).
  virtual void startPeriod(DriverRun&, DriverPasses&) {}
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
  virtual void closePassSteps(DriverRun&, DriverPasses&) {}
};

// The calibration pass (when the run asks for it) and the normal pass.
void RunAnalysisPasses(DriverRun& run, DriverSetup& setup, DriverPasses& p, PassSteps& out);

// The periods of one pass, each with its sweep and summary.
void RunAnalysisPeriods(DriverRun& run, DriverSetup& setup, DriverPasses& p, PassSteps& out);

}  // namespace tolv10
