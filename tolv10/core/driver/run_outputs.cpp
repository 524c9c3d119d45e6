/*
 * Writes what a run produces: exposure bins, the records of each iteration, the report tables and
 * the user's files. RunOutputs opens the files of a pass, gives IterationOutputs its targets for
 * each participant, and closes the files again. A null target switches off the step that would
 * write to it. When the targets hold a log, exposure values and margins are noted there instead of
 * being added to the shared bins. The work files must be closed before finishRun copies them, and
 * finishRun may itself start another pass over the periods for the CEC records.
 */
#include "tolv10/core/driver/run_outputs.h"

#include <algorithm>
#include <iterator>

#include "tolv10/core/driver/exposure_bins.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "tolv10/core/driver/population.h"
#include "tolv10/core/driver/run_finish.h"
#include "tolv10/core/reports/bin_tables.h"
#include "tolv10/core/reports/cec_report.h"
#include "tolv10/core/reports/summary_tables.h"

namespace tolv10 {

// ---- the iteration's steps

void IterationOutputs::startParticipant(const IterationIdentity& who, IterationState& st) {
  // The identity is copied but the state is kept by address, so st must outlive the participant's
  // steps. dietaryCecRecord, which takes no arguments, reads it from there.
  who_ = who;
  st_ = &st;
}

void IterationOutputs::startIteration(IterationState& st, const IterationPeriod& period) {
  if (!targets.log) return;
  // Closes the previous iteration first: finishIterations writes to the last mark, which after
  // emplace_back would be the new one.
  finishIterations(st);
  IterationMark& m = targets.log->marks.emplace_back();
  m.region = static_cast<int16_t>(st.CensusRegion);
  m.PeriodFirstDay = static_cast<int16_t>(period.PeriodFirstDay);
  // The values logged from here on belong to this iteration: with 12 values already in the log its
  // first is number 12, counted from 0, and they run up to the next mark's firstValue.
  m.firstValue = static_cast<uint32_t>(targets.log->values.size());
  // The position in this array is the index into RecordStarts, so the order must agree with
  // whatever reads those starts.
  WorkFile* const files[kLoggedFiles] = {targets.dump, targets.maxFile, targets.quarterly, targets.cec};
  // Record starts are kept only when at least one file is being written. Each is the length of
  // that file's output so far, and a file not in use gets 0.
  if (std::any_of(std::begin(files), std::end(files), [](const WorkFile* f) { return f != nullptr; })) {
    RecordStarts& starts = targets.log->lastRecordStarts();
    for (std::size_t f = 0; f < kLoggedFiles; ++f)
      starts[f] = files[f] ? static_cast<uint32_t>(files[f]->out().contents().size()) : 0;
  }
  markOpen_ = true;
}

// Stores whether the last iteration was a user's. startIteration does this for each earlier mark,
// so the last one needs its own call after the loop; a repeated call changes nothing.
void IterationOutputs::finishIterations(const IterationState& st) {
  if (markOpen_ && targets.log && !targets.log->marks.empty()) targets.log->marks.back().user = st.user;
  markOpen_ = false;
}

// Refreshes only the fields that change with the iteration and returns a reference to the shared
// identity, which the next call overwrites. The water year index counts from 1: index 3 with a
// first year of 1961 gives 1963. Without water the year is 0.
const IterationIdentity& IterationOutputs::identity(const IterationState& st) {
  who_.Iteration = st.Iteration;
  who_.WaterYear = targets.sources.HasWater() ? st.WaterYearIndex + targets.FirstWaterYear - 1 : 0;
  return who_;
}

// Turns the result of a write into a step status: 0 to go on, 1 after a failure, with a message
// when there is a Ui to show it.
int IterationOutputs::recorded(WorkFile& f) {
  if (f.endRecord()) return 0;
  if (targets.ui) targets.ui->msg(f.failureText(), "", plat::Buttons::OK, plat::Icon::Exclamation);
  return 1;
}

// With a log, the value is stored together with the bin it belongs to and the shared bins stay
// untouched. The statistical weight is not applied on that path. Without results nothing is
// recorded.
void IterationOutputs::bin(int kind, int category, float value) {
  if (targets.log && targets.results) {
    targets.log->values.push_back({static_cast<int8_t>(kind), static_cast<int8_t>(category),
                                   ExposureBinOf(*targets.results, kind, category, value, targets.CalibrationPass), value});
    return;
  }
  if (targets.results)
    AddToExposureBins(*targets.results, kind, category, value, who_.StatisticalWeight, targets.CalibrationPass);
}

int IterationOutputs::dataDumpRows(IterationState& st, const IterationParticipant&) {
  st_ = &st;
  // Cleared even when no dump is written, so that risk sums of an earlier iteration do not reach
  // the max file. The step therefore has to run before marginsOfExposure in each iteration.
  riskSums_ = false;
  if (!targets.dump || !targets.dumpLayout) return 0;
  WriteDataDumpRows(targets.dump->out(), *targets.dumpLayout, identity(st), st.daily);
  return recorded(*targets.dump);
}

// An iteration without use still gets a zero record in the max file (types 8 and 9) or the
// quarterly file (type 10), so that it is not missing from them.
int IterationOutputs::nonUserRecords(IterationState& st, const IterationParticipant&) {
  const int type = targets.AnalysisType;
  if ((type == 8 || type == 9) && targets.maxFile) {
    WriteMaxFileZeroRecord(targets.maxFile->out(), identity(st));
    return recorded(*targets.maxFile);
  }
  if (type == 10 && targets.quarterly) {
    WriteQuarterlyZeroRecord(targets.quarterly->out(), identity(st));
    return recorded(*targets.quarterly);
  }
  return 0;
}

int IterationOutputs::trackQuarterlyExposure(IterationState& st, const IterationParticipant&) {
  // Takes the maxima when there is neither a log mark nor a calibration target, since the tracker
  // needs something to write to. A log comes first, then the run's own maxima.
  QuarterCalibrationMaxima unused;
  QuarterCalibrationMaxima& cal = targets.log && !targets.log->marks.empty() ? targets.log->lastCalibration()
                                  : targets.calibration                     ? *targets.calibration
                                                                            : unused;
  // A calibration pass writes no records. The tracker's output then goes to scratch_, which is
  // emptied on each call so that it does not grow over the run.
  const bool writes = !targets.CalibrationPass && targets.quarterly;
  scratch_.clear();
  plat::PrintWriter& out = writes ? targets.quarterly->out() : scratch_;
  if (!targets.ui) return 1;  // the run gives every period its Ui
  plat::Ui& ui = *targets.ui;
  if (const int status = TrackQuarterlyExposure(quarter_, st.daily, calendar_, targets.sources, st.QuarterDietFlag,
                                                st.QuarterResidentialFlag, targets.CalibrationPass, cal, identity(st),
                                                out, ui))
    return status;
  return writes ? recorded(*targets.quarterly) : 0;
}

int IterationOutputs::cecRecord(IterationState& st) {
  if (!targets.cec) return 0;
  // Stands in for the route rows when there is no residential work. It is static, so the empty
  // table is built once.
  static const CecRowTable kNoRows;
  const CecRowTable& rows = targets.cecRows ? *targets.cecRows : kNoRows;
  // False means that no record was written, so there is nothing to check and the step succeeds.
  if (!WriteCecRecord(targets.cec->out(), targets.sources, identity(st), st.IterationExposure, targets.LastCategory,
                      rows, targets.CecLowBound, targets.CecHighBound))
    return 0;
  return recorded(*targets.cec);
}

// Returns 0 when no state has been set yet.
int IterationOutputs::dietaryCecRecord() { return st_ ? cecRecord(*st_) : 0; }

// The window's contributions must be added before cecRecord, which writes the row table they go
// into. They are added only when both tables have the same number of rows and the daily one has
// days.
int IterationOutputs::residentialCecRecord(IterationState& st, const IterationParticipant&) {
  const int type = targets.AnalysisType;
  // Types 8 and 9: the route rows' contributions summed over the maximum day or window.
  if (targets.cec && targets.cecRows && targets.cecDailyRows && (type == 8 || type == 9) &&
      targets.cecDailyRows->rows() == targets.cecRows->rows() && targets.cecDailyRows->days() > 0)
    AddCecWindowContributions(*targets.cecRows, *targets.cecDailyRows, st.window.FirstDay(), st.window.LastDay());
  return cecRecord(st);
}

// Leaves RiskSum_ and riskSums_ behind for maximumExposureRecord, so it has to run first. With a
// log the margins go to the current mark, and only when they differ from the default; otherwise
// they are added to the bins with the statistical weight.
int IterationOutputs::marginsOfExposure(IterationState& st, const IterationParticipant&) {
  if (targets.log && !targets.log->marks.empty()) {
    MarginsByKind margins{};
    riskSums_ = CombinedMarginsOfExposure(targets.sources, st.IterationExposure, targets.CecPass, RiskSum_, margins);
    if (margins != MarginsByKind{}) targets.log->lastMargins() = margins;
  } else if (targets.results)
    riskSums_ = AddCombinedMarginOfExposure(*targets.results, targets.sources, st.IterationExposure,
                                            who_.StatisticalWeight, targets.CecPass, RiskSum_);
  return 0;
}

int IterationOutputs::maximumExposureRecord(IterationState& st, const IterationParticipant&) {
  const int type = targets.AnalysisType;
  if ((type != 8 && type != 9) || !targets.maxFile) return 0;
  WriteMaxFileRecord(targets.maxFile->out(), identity(st), st.window, targets.PeriodFirstDay, st.IterationExposure,
                     targets.sources, RiskSum_, riskSums_);
  return recorded(*targets.maxFile);
}

// ---- what the reports read of the run

IterationIdentity SweptIdentity(const DriverRun& run, const SweptParticipant& p) {
  return SweptIdentity(SnapshotOf(run, p));
}

// Without a survey record the household, person and sex keep their defaults. Ages in months are
// reported as 0 years, so -7 gives 0.
IterationIdentity SweptIdentity(const ParticipantSnapshot& s) {
  const SweptParticipant& p = s.swept;
  IterationIdentity who;
  who.ParticipantNumber = p.SequentialNumber;
  if (p.record) {
    who.HouseholdNumber = p.record->HeaderId;
    who.SamplePersonNumber = p.record->SamplePersonNumber;
    who.Sex = FieldDigit(p.record->Sex);
  }
  who.Age = p.Age > 0 ? p.Age : 0;
  who.BodyWeight = s.body.BodyWeightKg;
  who.StatisticalWeight = s.StatisticalWeight;
  who.IntakeFile = s.IntakeFile;
  return who;
}

// Copies the settings and the run's present values into one context for the report writers. It is
// built anew for each report because nothing keeps it up to date: values such as the seed and the
// estimated maxima must be set before the call.
ReportContext RunReportContext(DriverRun& run, const DriverSetup& setup, int currentPeriodStart) {
  const RunSettings& s = run.settings();
  ReportContext c;
  c.CurrentPeriodStart = currentPeriodStart;
  ReportSettings& r = c.run;
  r.AnalysisName = s.g_AnalysisName;
  r.AnalysisType = s.g_AnalysisType;
  r.PeriodFirst = s.g_FirstPeriod;
  r.PeriodLast = s.g_LastPeriod;
  r.CombinedWeeks = s.g_CombinedWeeks;
  r.IncludeDietary = s.g_IncludeDietary;
  r.IncludeResidential = s.g_IncludeNonDietary;
  r.DietaryResidueFile = s.g_ResidueFile;
  r.UseAdjustmentFactor2 = s.g_UseSecondFactor;
  r.DietaryPotency = s.g_DietaryPotency;
  r.DietaryMatchingFile = s.g_DmfFile;
  r.DirectWaterFromDmf = s.g_DrinkingWaterFromDmf;
  r.AgmFile = s.g_AgmFile;
  r.IncludePrzmExams = setup.sources.NWaterYears;
  r.PrzmExamsFile = s.g_PE1File;
  r.PrzmExamsValuesFile = s.g_PE2File;
  r.RiskBasis = s.g_ToxBasis;
  r.RfdOral = s.g_RfdOral;
  r.RfdInhalation = s.g_RfdInhal;
  r.RfdDermal = s.g_RfdDermal;
  r.NoelOral = s.g_NoelOral;
  r.NoelInhalation = s.g_NoelInhal;
  r.NoelDermal = s.g_NoelDermal;
  r.AdjustForBodyWeight = s.g_DivideByBodyWeight;
  r.EstimatedMaxOral = run.values.MaxExpOral;
  r.EstimatedMaxInhalation = run.values.MaxExpInhal;
  r.EstimatedMaxDermal = run.values.MaxExpDermal;
  r.GeneratorType = s.g_RngType;
  r.UseSurveyWeights = s.g_UseStatWeights;
  r.IncludeInhalation = s.g_IncludeInhal;
  r.IncludeDermal = s.g_IncludeDermal;
  r.IncludeOral = s.g_IncludeOral;
  r.MinApplicatorAge = s.g_MinApplicatorAge;
  r.ApplicatorsPossible = setup.ApplicatorPossible;
  r.AgeGroup = s.g_AgeGroupCode;
  r.ReportDestination = s.g_ReportDestination;
  r.CsvFileName = s.g_PlotFile;
  r.RiskCsvFileName = s.g_MoeCsvFile;
  r.CommentLineCount = s.g_NCommentLines;
  // Bounded by both arrays, so surplus comment lines are dropped and missing ones stay as they are
  // by default.
  for (std::size_t i = 0; i < r.CommentLines.size() && i < s.g_CommentLines.size(); ++i)
    r.CommentLines[i] = s.g_CommentLines[i];
  r.Iterations = run.values.NIterations;
  r.Seed = run.values.Seed;
  c.ProgramVersion = s.g_ProgramVersion.empty() ? run.state.g_VersionText : s.g_ProgramVersion;
  c.g_MakeCode = run.state.support.g_MakeCode;
  // An empty setting keeps the order that ReportContext starts with.
  if (!run.state.setup.g_PercentileOrder.empty()) c.PercentileOrder = run.state.setup.g_PercentileOrder;
  c.DatabaseSuffix = run.titleSuffix();
  c.RegionCount = run.state.support.g_NRegions;
  c.PeDirectWaterMode = setup.residues.PeDirectWaterUsed;
  c.PeIndirectWaterMode = setup.residues.PeIndirectWaterUsed;
  c.IncludedRouteCount = run.values.IncludedRouteCount;
  c.PopulationUpperAge = run.population.g_GroupAgeHigh;
  c.PopulationFilter = run.population.PopulationFilter;
  c.WorkingFolder = s.g_WorkFolder;
  c.RouteRows.resize(run.pass.routeRows.size());
  // Rows count from 1 here as in routeRows, so entry 0 stays at its defaults.
  for (std::size_t i = 1; i < run.pass.routeRows.size(); ++i) {
    c.RouteRows[i].Route = run.pass.routeRows[i].g_RowRoute;
    c.RouteRows[i].AgxPath = run.pass.routeRows[i].g_AgxFiles;
    c.RouteRows[i].PotencyFactor = run.pass.routeRows[i].g_RowPotency;
  }
  return c;
}

PopulationInputs RunPopulationInputs(const DriverRun& run) {
  PopulationInputs p;
  p.PopulationLabels.assign(run.population.PopulationLabels.begin(), run.population.PopulationLabels.end());
  p.RegionNames.assign(kRegionCodes.begin(), kRegionCodes.end());
  p.AgeRangeMode = run.population.AgeTestMode;
  return p;
}

CecFileFacts RunCecFileFacts(DriverRun& run, const DriverSetup& setup, float lowBound, float highBound) {
  const RunSettings& s = run.settings();
  CecFileFacts f;
  f.AnalysisName = s.g_AnalysisName;
  f.BoundsMode = run.values.CecBoundsMode;
  // Only in mode 2 are CecLow and CecHigh percentages; in mode 1 openRunOutputs uses them as the
  // bounds themselves, and the percentage fields stay at their defaults.
  if (f.BoundsMode == 2) {
    f.LowPercentAbove = run.values.CecLow;
    f.HighPercentAbove = run.values.CecHigh;
  }
  f.LowBound = lowBound;
  f.HighBound = highBound;
  f.Iterations = run.values.NIterations;
  f.Seed = run.values.Seed;
  f.ResidueFile = s.g_ResidueFile;
  f.UseSecondFactor = s.g_UseSecondFactor;
  f.DietaryPotency = s.g_DietaryPotency;
  f.AgmFile = s.g_AgmFile;
  // The rows are appended, so route row 1 becomes entry 0, unlike in RunReportContext, where the
  // numbering is kept.
  for (std::size_t i = 1; i < run.pass.routeRows.size(); ++i) {
    CecRouteRowText t;
    t.AgxPath = run.pass.routeRows[i].g_AgxFiles;
    t.RouteCode = run.pass.routeRows[i].g_RowRouteCode;
    // A row without scenario texts keeps empty chemical and treatment names.
    if (i < setup.scenarios.texts.size()) {
      t.ChemicalName = setup.scenarios.texts[i].ChemicalName;
      t.TreatmentText = setup.scenarios.texts[i].TreatmentName;
    }
    f.RouteRows.push_back(std::move(t));
  }
  return f;
}

// ---- the pass outputs

std::string RunOutputs::workPath(const DriverRun& run, const std::string& name) const { return run.programPath(name); }

void RunOutputs::create(DriverRun& run, WorkFile& f, const std::string& path) {
  if (!f.create(path)) FailRun(run, f.failureText(), "", plat::Icon::Exclamation);
}

// A file that is not open is passed over, so the closing steps can name each file without knowing
// which ones this run uses.
void RunOutputs::closeChecked(DriverRun& run, WorkFile& f) {
  if (!f.isOpen()) return;
  if (!f.close()) FailRun(run, f.failureText(), "", plat::Icon::Exclamation);
}

void RunOutputs::checkWrite(DriverRun& run, WorkFile& f) {
  if (!f.endRecord()) FailRun(run, f.failureText(), "", plat::Icon::Exclamation);
}

// Both bounds must be set before the call, because the header states them. The flag lets
// periodTargets hand the file to the iteration steps.
void RunOutputs::openCecRecords(DriverRun& run, DriverPasses& p) {
  p.CecFileOpen = true;
  p.ranges.FirstCategory.fill(0);
  create(run, cec, workPath(run, kCecRecordFileName));
  WriteCecFileHeader(cec.out(), RunCecFileFacts(run, *setup_, CecLowBound, CecHighBound),
                     SourcesOf(run.settings(), setup_->sources.NWaterYears));
  checkWrite(run, cec);
}

// Starts a pass with fresh calibration maxima and CSV state. The report is created only for a
// population run that is not calibrating; writeSummaryTables and writeQuarterlyReports take a
// closed report as the sign to do nothing.
void RunOutputs::openRunOutputs(DriverRun& run, DriverPasses& p) {
  const RunSettings& s = run.settings();
  csv = CsvFiles{};
  // A single individual has no CEC pass. This comes first because the tests below read CecPass.
  if (run.single.ParticipantId != 0) run.values.CecPass = 0;
  const bool calibration = p.SelfCalibrate != 0;
  const int type = s.g_AnalysisType;
  calibration_ = {};
  p.results.NoelByCategory = run.values.NoelByCategory;
  p.results.RfdByCategory = run.values.RfdByCategory;
  if (run.single.ParticipantId == 0 && !calibration) {
    create(run, report, workPath(run, kExposureReportTemp));
    LineCount = 0;
  }
  if ((type == 8 || type == 9) && WritesTrackingRecords(calibration, run.values.CecPass)) {
    create(run, maxFile, workPath(run, kMaxWorkFileName));
    // Written before the run's one period starts: its period line names the period's first
    // week all the same.
    ReportContext ctx = RunReportContext(run, *setup_, s.g_FirstPeriod);
    PopulationInputs population = RunPopulationInputs(run);
    WriteMaxFileHeader(maxFile.out(), ctx, population, type, WindowLength(type, s.g_LastPeriod, s.g_CombinedWeeks * 7));
    checkWrite(run, maxFile);
  }
  p.CecFileOpen = false;
  // In mode 1 the bounds are given, so the records can be written in this pass. In mode 2 they
  // depend on the results, and finishRun opens the file after computing them.
  if (run.values.CecPass == 1 && run.values.CecBoundsMode == 1) {
    CecLowBound = run.values.CecLow;
    CecHighBound = run.values.CecHigh;
    openCecRecords(run, p);
  }
}

void RunOutputs::writeDataDumpHeader(DriverRun& run, DriverPasses& p) {
  const RunSettings& s = run.settings();
  if (!WritesDataDump(s.g_DataDumpFlag, s.g_AnalysisType, p.SelfCalibrate != 0, run.values.CecPass)) return;
  if (p.plan.periods.empty()) return;
  const AnalysisPeriod& first = p.plan.periods.front();
  // The user's file: put in place only once the run has written it whole.
  if (!dump.replace(s.g_DataDumpFile)) FailRun(run, dump.failureText(), "", plat::Icon::Exclamation);
  // The header is written before the period starts.
  ReportContext ctx = RunReportContext(run, *setup_, first.PeriodNumber);
  PopulationInputs population = RunPopulationInputs(run);
  // Handed to the header writer as a variable and read back afterwards. If it comes back false,
  // ApplicatorPossible becomes 0 for the reports that follow; otherwise it keeps its own value.
  bool applicators = setup_->ApplicatorPossible != 0;
  dumpLayout = WriteDataDumpHeader(dump.out(), ctx, population, SourcesOf(s, setup_->sources.NWaterYears),
                                   first.PeriodFirstDay, first.DaysInPeriod, setup_->RoutePresent, applicators,
                                   s.g_MinApplicatorAge, s.g_AgeHigh);
  setup_->ApplicatorPossible = applicators ? setup_->ApplicatorPossible : 0;
  checkWrite(run, dump);
}

void RunOutputs::openQuarterlyFile(DriverRun& run, DriverPasses&) {
  create(run, quarterly, workPath(run, kQuarterlyWorkFileName));
}

// After a calibration pass the maxima gathered by the iteration steps are passed on to
// DriverPasses; the next openRunOutputs clears them here.
void RunOutputs::closeQuarterlyFile(DriverRun& run, DriverPasses& p) {
  closeChecked(run, quarterly);
  if (p.SelfCalibrate != 0) {
    p.CalMaxInhal = calibration_.Inhal;
    p.CalMaxDermal = calibration_.Dermal;
    p.CalMaxOral = calibration_.Oral;
    p.CalMaxDiet = calibration_.Diet;
    p.CalMaxWater = calibration_.Water;
  }
}

void RunOutputs::closeCecRecords(DriverRun& run, DriverPasses&) { closeChecked(run, cec); }

// The CEC and quarterly files are not among these: each has its own closing step.
void RunOutputs::closePassSteps(DriverRun& run, DriverPasses&) {
  closeChecked(run, report);
  closeChecked(run, dump);
  closeChecked(run, maxFile);
}

void RunOutputs::writeSummaryTables(DriverRun& run, DriverPasses& p) {
  // Without an open report there are no tables, as for a single individual or a calibration pass.
  if (!report.isOpen()) return;
  ReportContext ctx = RunReportContext(run, *setup_, p.PeriodNumber);
  PopulationInputs population = RunPopulationInputs(run);
  // A sequential analysis with a summary file name starts its comma-separated series.
  if (p.plan.CsvSeries != 0 && csv.CsvPeriodCount == 0) csv.CsvPeriodCount = 1;
  WriteSummaryTables(report.out(), ctx, LineCount, population, p.results, setup_->ReportPercentiles,
                     setup_->PercentileCount, setup_->CsvPercentilePicks, slices, PercentUsers, csv);
  checkWrite(run, report);
}

// Writes the quarterly tables into the report and fills plot on the way. finishRun saves that plot
// for type 10, so it must not be cleared in between.
int RunOutputs::writeQuarterlyReports(DriverRun& run, DriverPasses& p) {
  if (!report.isOpen()) return 0;
  ReportContext ctx = RunReportContext(run, *setup_, p.PeriodNumber);
  PopulationInputs population = RunPopulationInputs(run);
  QuarterlyScales scales;
  // A bin is one millionth of the estimated maximum: a maximum of 2.5 gives 0.0000025. finishRun
  // passes the same quotients to WritePlotFile, so the two places must change together.
  scales.OralBinScale = run.values.MaxExpOral / 1000000.0;
  scales.DermalBinScale = run.values.MaxExpDermal / 1000000.0;
  scales.InhalationBinScale = run.values.MaxExpInhal / 1000000.0;
  scales.CombinedBinScale = p.results.BinScale[0][0];
  for (int r = 1; r <= 3; ++r) scales.RouteInRun[static_cast<std::size_t>(r)] = setup_->RoutePresent[static_cast<std::size_t>(r)];
  plot.clear();
  const int status = WriteQuarterlyReports(report.out(), plot, ctx, LineCount, population, run.values.NoelByCategory,
                                           run.values.RfdByCategory, setup_->ReportPercentiles, setup_->PercentileCount,
                                           setup_->CsvPercentilePicks, scales, run.state.g_ProgramFolder,
                                           quarterly.linesWritten() / kQuarterlyRecordLines, run.ui);
  // The write is checked before the status is returned, so a failed write stops the run whatever
  // the status says.
  checkWrite(run, report);
  return status;
}

// Delivers the report, plot or CSV files and max file first, then runs the CEC part, and tells the
// user last. What was saved is gathered in saved on the way.
void RunOutputs::finishRun(DriverRun& run, DriverPasses& p) {
  const RunSettings& s = run.settings();
  if (run.single.ParticipantId != 0) return;  // the frame closes the trace
  const int type = s.g_AnalysisType;
  const std::string folder = run.state.g_ProgramFolder;
  bool reportCopied = false;
  SavedOutputs saved;
  // The plot file and the CEC report name the run's period as the exposure report did (the
  // one period of the types that write a plot file; the CEC report of a series names the
  // series).
  ReportContext ctx = RunReportContext(run, *setup_, p.PeriodNumber);
  PopulationInputs population = RunPopulationInputs(run);
  if (run.values.CecPass < 2) {
    reportCopied = SendExposureReport(s.g_ReportDestination, workPath(run, kExposureReportTemp), s.g_ReportFile, run.ui);
    saved.plotFile = s.g_PlotFile;
    if (type == 1 || type == 2 || type == 4 || type == 8 || type == 9 || type == 10) {
      // Type 10 already has its plot from writeQuarterlyReports; the other types build theirs here
      // from the bins.
      if (type != 10) {
        plat::PrintWriter out;
        int lines = 0;
        WritePlotFile(out, ctx, lines, population, slices, p.results, run.values.MaxExpDermal / 1000000.0,
                      run.values.MaxExpOral / 1000000.0, run.values.MaxExpInhal / 1000000.0);
        plot = std::move(out);
      }
      const bool plotWritten = SavePlotWorkFile(plot, workPath(run, kPlotFileTemp), run.ui);
      // The user's copy is taken from the work file, so it is attempted only when that file was
      // written.
      if (!s.g_PlotFile.empty() && plotWritten)
        saved.plotSaved = CopyRunOutput("Plot File", workPath(run, kPlotFileTemp), s.g_PlotFile, run.ui);
    } else if (!s.g_PlotFile.empty()) {
      saved.csvSummary = true;
      saved.plotSaved = SaveCsvFiles(csv, ctx.run);
      if (!saved.plotSaved)
        run.ui.msg(plat::withWriteFailure("The CSV Summary Files could not be saved as " + s.g_PlotFile + " and " +
                                          s.g_MoeCsvFile + "."),
                   kRunMessageTitle, plat::Buttons::OK, plat::Icon::Exclamation);
    }
    if ((type == 8 || type == 9) && s.g_WriteMaxFile != 0) {
      // A path found during the run takes precedence over the name in the settings.
      saved.maxFile = run.values.MaxFilePath.empty() ? s.g_MaxFileName : run.values.MaxFilePath;
      saved.maxFileSaved = CopyRunOutput("Max File", workPath(run, kMaxWorkFileName), saved.maxFile, run.ui);
    }
  }
  int status = 0;
  if (run.values.CecPass == 1 && run.values.CecBoundsMode == 2) {
    // Set before the periods run again, because the targets and margin steps read CecPass to tell
    // this pass from the first. The bounds come from the bins the first pass filled, so they must
    // be computed before that second run.
    run.values.CecPass = 2;
    status = ComputeCecBounds(p.results, CecExposureCell(SourcesOf(s, setup_->sources.NWaterYears)),
                              run.values.CecLow, run.values.CecHigh, CecLowBound, CecHighBound, run.ui);
    // A failed computation leaves the bounds unusable: no records are opened, and the non-zero
    // status also skips the CEC report below.
    if (status == 0) {
      openCecRecords(run, p);
      RunAnalysisPeriods(run, *setup_, p, *this);
    }
  }
  // Reached in two ways: mode 1, whose records were written in the first pass, and mode 2 after
  // the second pass. A CecPass of 0 means that no CEC report was asked for.
  if (status == 0 && (run.values.CecPass == 2 || run.values.CecBoundsMode == 1) && run.values.CecPass != 0) {
    const CecReportOutcome cecReport = WriteCecReport(ctx, population, run.values.CecBoundsMode, s.g_CecFileName,
                                                      folder, run.ui);
    if (cecReport.status != 0) StopRun(cecReport.status);
    saved.cecReportWritten = cecReport.copied;
    saved.cecFile = plat::withSeparator(s.g_WorkFolder) + s.g_CecFileName;
  }
  // The progress display goes and the form returns before the closing messages; the population
  // size control is enabled once they have been shown.
  run.host.unloadProgress();
  run.host.showAnalysisForm();
  ShowRunCompletion(saved, s.g_ReportFile, reportCopied, folder, run.ui);
  run.host.setPopSizeEnabled(true);
}

// Returns the one shared steps_ object, so the reference serves one participant at a time and the
// next call changes it. The targets are built anew each time because open files and CecPass differ
// between passes.
IterationOutputs& RunOutputs::iterationSteps(DriverRun& run, DriverPasses& p, const SweptParticipant& who,
                                             IterationState& st, ResidentialWork* residential) {
  steps_.targets = periodTargets(run, p, residential);
  steps_.startParticipant(SweptIdentity(run, who), st);
  return steps_;
}

// Gathers pointers to this object's files and to the results in p, so the targets must not outlive
// either. A closed file becomes null, which switches its step off. No log is set here.
IterationOutputTargets RunOutputs::periodTargets(DriverRun& run, DriverPasses& p, ResidentialWork* residential) {
  const RunSettings& s = run.settings();
  IterationOutputTargets t;
  const bool calibration = p.SelfCalibrate != 0;
  t.results = &p.results;
  t.sources = SourcesOf(s, setup_->sources.NWaterYears);
  t.AnalysisType = s.g_AnalysisType;
  t.PeriodFirstDay = p.PeriodFirstDay;
  t.CalibrationPass = calibration;
  t.CecPass = run.values.CecPass;
  t.dump = dump.isOpen() ? &dump : nullptr;
  t.dumpLayout = &dumpLayout;
  t.maxFile = maxFile.isOpen() ? &maxFile : nullptr;
  t.quarterly = quarterly.isOpen() ? &quarterly : nullptr;
  t.calibration = &calibration_;
  // Both the flag and the file must say open, since the flag is reset at the start of a pass.
  t.cec = p.CecFileOpen && cec.isOpen() ? &cec : nullptr;
  t.CecLowBound = CecLowBound;
  t.CecHighBound = CecHighBound;
  t.LastCategory = {p.ranges.LastCategory[0], p.ranges.LastCategory[1]};
  // Without residential work both row tables are null, and cecRecord falls back on its empty
  // table.
  t.cecRows = residential ? &residential->CecRowExposure : nullptr;
  t.cecDailyRows = residential ? &residential->CecRowDailyExposure : nullptr;
  t.FirstWaterYear = setup_->FirstWaterYear;
  t.ui = &run.ui;
  return t;
}

}  // namespace tolv10
