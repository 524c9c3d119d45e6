/*
 * Runs a calibration pass when the run asks for one, then the normal pass, with one loop serving
 * both. Each pass sets its bin scales, plans its periods and takes them in order: results cleared,
 * population swept, period summarized. DriverPasses carries the period's results from the sweep to
 * the summary; after a calibration pass the maxima found feed the bin scales of the normal pass.
 */
#include "tolv10/core/driver/setup_passes.h"

#include "tolv10/core/driver/exposure_bins.h"
#include "tolv10/core/driver/exposure_sources.h"
#include "tolv10/core/residential/usage_decision.h"

namespace tolv10 {

namespace {

void runPeriod(DriverRun& run, DriverSetup& setup, DriverPasses& p, PassSteps& out) {
  const RunSettings& s = run.settings();
  const bool calibration = p.SelfCalibrate != 0;
  // Only checks that the run has an exposure source; the range itself is dropped, and the summary
  // below works from p.ranges.
  if (!PeriodCategoryRange(setup.sources)) FailRun(run, kNoExposureSourceMessage);
  run.counters = PopulationCounters{};
  StartPeriodResults(p.results, s.g_AnalysisType);
  if (s.g_AnalysisType == 10) {
    if (!calibration)
      out.openQuarterlyFile(run, p);
    else
      p.CalMaxInhal = p.CalMaxDermal = p.CalMaxOral = p.CalMaxDiet = p.CalMaxWater = 0;
  }
  out.startPeriod(run, p);
  if (run.single.ParticipantId != 0) LocateSingleIndividual(run);
  run.steps.Sweep(run);
  // The sweep counts in run.counters, cleared above for each period, while the summary is handed
  // p.results, so the totals are copied before it runs.
  p.results.WeightedPopulation = run.counters.WeightedPopulation;
  p.results.UnweightedPopulation = run.counters.UnweightedPopulation;

  PeriodSummaryContext c;
  c.AnalysisType = s.g_AnalysisType;
  c.SingleIndividual = run.single.ParticipantId != 0;
  c.CalibrationPass = calibration;
  c.CecPass = run.values.CecPass;
  c.CecFileOpen = p.CecFileOpen;
  PeriodSummarySteps steps;
  steps.closeCecRecords = [&] {
    out.closeCecRecords(run, p);
    // Clearing the flag keeps a later period of the pass from closing the same file again.
    p.CecFileOpen = false;
  };
  steps.closeQuarterlyFile = [&] { out.closeQuarterlyFile(run, p); };
  steps.writeQuarterlyReports = [&] { return out.writeQuarterlyReports(run, p); };
  steps.freeAgxTables = [&] {
    FreeAgxTables(s.g_AnalysisType, setup.scenarios.rowCount(), run.values.CecPass, run.values.CecBoundsMode,
                  setup.scenarios);
  };
  steps.writeSummaryTables = [&] { out.writeSummaryTables(run, p); };
  const int status = SummarizePeriod(p.results, setup.sources, p.ranges, c, steps);
  if (status != 0) StopRun(status);
}

}  // namespace

void RunAnalysisPeriods(DriverRun& run, DriverSetup& setup, DriverPasses& p, PassSteps& out) {
  const RunSettings& s = run.settings();
  p.plan = PlanAnalysisPeriods(s, p.PeriodNumber, p.SelfCalibrate != 0, run.values.CecPass);
  run.sweep.ProgressCaption = PassProgressCaption(run.values.CecPass);
  p.PeriodFirstDay = 0;
  if (p.plan.dataDumpHeader) out.writeDataDumpHeader(run, p);
  // A copy, because the loop overwrites the sweep's caption; a period with an empty caption gets
  // this one back.
  const std::string passCaption = run.sweep.ProgressCaption;
  for (const AnalysisPeriod& period : p.plan.periods) {
    p.PeriodNumber = period.PeriodNumber;
    p.PeriodFirstDay = period.PeriodFirstDay;
    p.DaysInPeriod = period.DaysInPeriod;
    run.sweep.ProgressCaption = period.caption.empty() ? passCaption : period.caption;
    runPeriod(run, setup, p, out);
  }
  out.closePassSteps(run, p);
}

void RunAnalysisPasses(DriverRun& run, DriverSetup& setup, DriverPasses& p, PassSteps& out) {
  const RunSettings& s = run.settings();
  DriverRunValues& v = run.values;
  p.SelfCalibrate = s.g_SelfCalibrate;
  p.ranges = setup.categories;
  CalibrationStart kept;
  if (p.SelfCalibrate != 0) kept = StartCalibration(s.g_AnalysisType, v.NIterations, v.CecPass);
  const ExposureSources sources = SourcesOf(s, setup.sources.NWaterYears);
  for (;;) {
    const bool calibration = p.SelfCalibrate != 0;
    run.sweep.CalibrationPass = calibration;
    SetBinScales(p.results, sources, v.MaxExpInhal, v.MaxExpDermal, v.MaxExpOral, calibration);
    out.openRunOutputs(run, p);
    RunAnalysisPeriods(run, setup, p, out);
    if (!calibration) return;
    // Types other than 10 read p.results, which by now holds the last period alone, since each
    // period starts afresh.
    const CalibratedMaxima m =
        s.g_AnalysisType == 10
            ? QuarterlyCalibratedMaxima(p.CalMaxInhal, p.CalMaxDermal, p.CalMaxOral, p.CalMaxDiet, p.CalMaxWater,
                                        s.g_DivideByBodyWeight != 0, run.sweep.body.BodyWeightKg)
            : CalibratedMaximaOf(p.results, setup.sources);
    ApplyCalibratedMaxima(m, v.MaxExpInhal, v.MaxExpDermal, v.MaxExpOral);
    // Clears SelfCalibrate, so the next trip is the normal pass and returns; the full iteration
    // count is back before it starts.
    EndCalibration(kept, p.SelfCalibrate, v.NIterations, v.CecPass);
  }
}

}  // namespace tolv10
