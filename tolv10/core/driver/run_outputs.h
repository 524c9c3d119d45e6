#pragma once
// The run's outputs inside the passes and the steps of each participant-iteration that
// feed them.  RunOutputs is the PassSteps of a full run: it opens XDayMax.tmp and
// TolvCEC.tmp at the start of a pass, the data dump before the first period and
// QuartMax.tmp per type 10 period, and closes them; IterationOutputs is the iteration's
// IterationSteps: every final IterationExposure value goes into the period's bins, the
// margins of exposure into the histogram, and the dump rows, zero records, quarterly
// records, critical-exposure records and maximum-exposure records into their files.
//
// A failed write to a work file ends the run with a message naming the file (status 1).
//
//   RunOutputs outputs;
//   outputs.attachSetup(setup);
//   RunAnalysisPasses(run, setup, passes, outputs);
//   // per participant, before its iterations:
//   IterationSteps& steps = outputs.iterationSteps(run, passes, swept, state, &residentialWork);
#include <array>
#include <string>

#include "platform/core/textio.h"
#include "platform/core/ui.h"
#include "tolv10/core/driver/cec_output.h"
#include "tolv10/core/driver/data_dump.h"
#include "tolv10/core/driver/exposure_sources.h"
#include "tolv10/core/driver/iteration.h"
#include "tolv10/core/driver/iteration_frame.h"
#include "tolv10/core/driver/iteration_log.h"
#include "tolv10/core/driver/max_tracking.h"
#include "tolv10/core/driver/run_driver.h"
#include "tolv10/core/driver/setup_driver.h"
#include "tolv10/core/driver/setup_passes.h"
#include "tolv10/core/driver/work_file.h"
#include "tolv10/core/reports/cec_record_file.h"
#include "tolv10/core/reports/csv_summaries.h"
#include "tolv10/core/reports/quarterly_reports.h"
#include "tolv10/core/reports/report_context.h"
#include "tolv10/core/reports/report_sections.h"

namespace tolv10 {

inline constexpr const char* kPlotFileTemp = "PlotFile.tmp";

// Where the steps of the period's iterations write (null: the pass does not write it).
struct IterationOutputTargets {
  PeriodResults* results = nullptr;
  ExposureSources sources;
  int AnalysisType = 1;
  int PeriodFirstDay = 0;
  bool CalibrationPass = false;
  int CecPass = 0;
  WorkFile* dump = nullptr;
  const DataDumpLayout* dumpLayout = nullptr;
  WorkFile* maxFile = nullptr;       // XDayMax.tmp (types 8 and 9)
  WorkFile* quarterly = nullptr;     // QuartMax.tmp (type 10)
  QuarterCalibrationMaxima* calibration = nullptr;  // type 10, the calibration pass's maxima
  WorkFile* cec = nullptr;           // TolvCEC.tmp while it records
  float CecLowBound = 0, CecHighBound = 0;
  std::array<int, 2> LastCategory{};
  CecRowTable* cecRows = nullptr;               // the iteration's route-row contributions
  const CecRowTable* cecDailyRows = nullptr;    // types 8 and 9: the same by day
  int FirstWaterYear = 0;
  plat::Ui* ui = nullptr;            // required by the quarterly step's message
  // A block of a sweep on several threads: the values and records are kept here (the
  // period's results are then only read for the bin scales), not added.
  IterationLog* log = nullptr;
};

// The iteration steps that feed the period's results and the run's files.
class IterationOutputs : public IterationSteps {
 public:
  IterationOutputTargets targets;

  // The participant whose iterations follow (its iteration and water year are taken from
  // st in each iteration).
  void startParticipant(const IterationIdentity& who, IterationState& st);
  // With a log: the iteration's mark, and the user flag of the iteration it closes.
  void startIteration(IterationState& st, const IterationPeriod& period) override;
  void finishIterations(const IterationState& st);

  void bin(int kind, int category, float value) override;
  int dietaryCecRecord() override;
  int dataDumpRows(IterationState& st, const IterationParticipant& p) override;
  int nonUserRecords(IterationState& st, const IterationParticipant& p) override;
  int trackQuarterlyExposure(IterationState& st, const IterationParticipant& p) override;
  int residentialCecRecord(IterationState& st, const IterationParticipant& p) override;
  int marginsOfExposure(IterationState& st, const IterationParticipant& p) override;
  int maximumExposureRecord(IterationState& st, const IterationParticipant& p) override;

  // The risk sums of the last iteration's margin-of-exposure step.
  const std::array<float, 3>& riskSums() const { return RiskSum_; }

 private:
  const IterationIdentity& identity(const IterationState& st);
  int recorded(WorkFile& f);
  int cecRecord(IterationState& st);

  IterationIdentity who_;
  IterationState* st_ = nullptr;
  bool markOpen_ = false;
  std::array<float, 3> RiskSum_{};
  bool riskSums_ = false;
  QuarterResults quarter_;
  QuarterCalendar calendar_ = MakeQuarterCalendar();
  plat::PrintWriter scratch_;  // what the calibration pass's quarterly step would write
};

// The identity of the participant the sweep hands over (the sweep's body weight and
// statistical weight; household and sample person numbers from its records).
IterationIdentity SweptIdentity(const DriverRun& run, const SweptParticipant& p);
IterationIdentity SweptIdentity(const ParticipantSnapshot& p);

// What the run's reports read of the run (settings, population, route rows) for the
// period that starts at currentPeriodStart (the day, week or day offset that the period
// lines name: the period's number).
ReportContext RunReportContext(DriverRun& run, const DriverSetup& setup, int currentPeriodStart);
PopulationInputs RunPopulationInputs(const DriverRun& run);

// The facts of the TolvCEC.tmp header with the bounds in force.
CecFileFacts RunCecFileFacts(DriverRun& run, const DriverSetup& setup, float lowBound, float highBound);

// The PassSteps of a full run.
class RunOutputs : public PassSteps {
 public:
  // The set-up whose tables the outputs read (before the first pass).
  void attachSetup(DriverSetup& setup) { setup_ = &setup; }

  void openRunOutputs(DriverRun& run, DriverPasses& p) override;
  void writeDataDumpHeader(DriverRun& run, DriverPasses& p) override;
  void openQuarterlyFile(DriverRun& run, DriverPasses& p) override;
  void closeQuarterlyFile(DriverRun& run, DriverPasses& p) override;
  void closeCecRecords(DriverRun& run, DriverPasses& p) override;
  void closePassSteps(DriverRun& run, DriverPasses& p) override;
  int writeQuarterlyReports(DriverRun& run, DriverPasses& p) override;
  void writeSummaryTables(DriverRun& run, DriverPasses& p) override;

  // The end of the run: the report to its destination, the plot, CSV and max files, the
  // second pass of a run by percentile bounds and the CEC report, the saved-files summary
  // and the completion.  A single individual's run only closes its trace.
  void finishRun(DriverRun& run, DriverPasses& p);

  // The iteration steps for the participant about to be simulated in the period running
  // (targets refreshed from the passes; residential: the residential step's work tables,
  // with its route-row contributions).
  IterationOutputs& iterationSteps(DriverRun& run, DriverPasses& p, const SweptParticipant& who,
                                   IterationState& st, ResidentialWork* residential = nullptr);
  // Where the iterations of the period running write.
  IterationOutputTargets periodTargets(DriverRun& run, DriverPasses& p, ResidentialWork* residential);
  // The type 10 calibration pass's maxima of the period running.
  QuarterCalibrationMaxima& calibrationMaxima() { return calibration_; }

  // The bounds the records are tested against: the run's exposure bounds, or those that
  // ComputeCecBounds set for the second pass.
  float CecLowBound = 0, CecHighBound = 0;

  WorkFile report, maxFile, quarterly, cec, dump;
  DataDumpLayout dumpLayout;
  plat::PrintWriter plot;   // type 10: the plot file the quarterly reports write
  CsvFiles csv;             // the comma-separated summaries of a sequential analysis
  SliceSelection slices;    // of the last period reported
  int LineCount = 0;
  float PercentUsers = 0;

 private:
  // Closes f; a failed write ends the run with the file's message.
  void closeChecked(DriverRun& run, WorkFile& f);
  void create(DriverRun& run, WorkFile& f, const std::string& path);
  std::string workPath(const DriverRun& run, const std::string& name) const;
  // TolvCEC.tmp opened with its header (the bounds in force).
  void openCecRecords(DriverRun& run, DriverPasses& p);
  void checkWrite(DriverRun& run, WorkFile& f);

  DriverSetup* setup_ = nullptr;
  QuarterCalibrationMaxima calibration_;
  IterationOutputs steps_;
};

}  // namespace tolv10
