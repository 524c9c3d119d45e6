// The engine's entry: set-up, the residue files of a run, the analysis passes of each,
// the participant loop, the completion message and the failure exit.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <memory>
#include <utility>

#include "peakrun40/core/cec_steps.h"
#include "common/core/dietary/setup_file.h"
#include "peakrun40/core/engine_steps.h"
#include "peakrun40/core/report_writers.h"
#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "platform/core/text.h"

namespace peakrun40 {

namespace {

// Carries an acute or DWLOC run from its pass file to the completion message. ComputeAcuteExposure
// takes the run lock, checks the support files and reads the pass file, then either redoes the
// last CEC report or calls FullRun. FullRun loads the survey once and hands the single residue
// file, or each batch entry in turn, to RunResidueFile. There the participants are swept once to
// calibrate the bins, once more to size a CEC analysis if one is wanted, and once to compute.
// Everything is shared through AcuteEngineRun; a failure throws EngineStop, which
// ComputeAcuteExposure catches to restore the windows.
constexpr const char* kCrLf = "\r\n";
// The QA DWLOC trace of a DWLOC run.
constexpr const char* kTraceFile = "dwloc2.tmp";

// The first character of a line, upper-cased ("" for an empty line).
std::string upperFirst(const std::string& line) { return plat::upper(line.substr(0, 1)); }

void setLabel(AcuteEngineRun& run, const std::string& text) { run.services.view->setProgressText(text); }

std::string progressCaption(const AcuteEngineRun& run) {
  return run.state.DwlocMode == 1 ? "DWLOC Analysis Progress Report" : "Acute Analysis Progress Report";
}

// For the failure paths: the result of the close is ignored because the run is already ending with
// another message. finishTrace is the one that checks it.
void closeTrace(AcuteEngineRun& run) {
  if (run.Trace) std::fclose(run.Trace);
  run.Trace = nullptr;
}

// The end of a run that traced: the trace is whole on the disk, or the run fails.
void finishTrace(AcuteEngineRun& run) {
  // Closing writes out what is still buffered, so a full disk may show only here. The exchange
  // clears the pointer before FailRun throws; otherwise closeTrace in the catch block would close
  // the same file again.
  if (run.Trace && std::fclose(std::exchange(run.Trace, nullptr)) != 0) {
    // Read at once, before another library call can change errno.
    const int error = errno;
    plat::setWriteFailure(error, plat::resolveForCreate(kTraceFile, run.state.ProgramFolder));
    FailRun(run, plat::withWriteFailure("The QA DWLOC file dwloc2.tmp could not be written. Can't continue."),
            "DWLOC analysis");
  }
}

// Support files of the program folder; one message lists every missing file.
void CheckAcuteSupportFiles(AcuteEngineRun& run) {
  const AcuteRunState& st = run.state;
  auto support = [&](size_t i) { return i < st.SupportDataFile.size() ? st.SupportDataFile[i] : std::string(); };
  // The position in this list matters: ReadSetupValues takes the set-up file from slot 3. Slots 0
  // and 5 stay blank, and slot 6 is filled for consumption database 0 only.
  run.SupportFiles = {"", support(2), support(3), kSetupFileShownName, support(1), "",
                      st.ConsumptionDatabase == 0 ? support(7) : std::string()};
  std::string missing;
  for (int i = 1; i <= 6; ++i) {
    const std::string& name = run.SupportFiles[i];
    // A blank name is accepted in slots 5 and 6 only; in the other slots it counts as a missing
    // file.
    if (i == 5 || (i == 6 && name.empty())) continue;
    if (name.empty() || !plat::fileExists(name, st.ProgramFolder)) missing += name + "; ";
  }
  if (!missing.empty()) {
    FailRun(run, "The following DREV-VEZE support files are missing in the DREV folder: " + missing, "DREV",
            plat::Icon::Critical);
  }
}

void ReadSetupValues(AcuteEngineRun& run) {
  dietary::SetupValues v;
  const std::string here = run.workPath(run.SupportFiles[3]);
  // The second place is tried only when the first read fails. If both fail, a refusal text for the
  // first place is preferred to one for the second, and the message about missing files is used
  // only when neither gives one.
  if (!dietary::ReadSetupFile("", here, v) && !dietary::ReadSetupFile(run.state.ProgramFolder, run.SupportFiles[3], v)) {
    std::string refused = dietary::SetupFileRefusal("", here);
    if (refused.empty()) refused = dietary::SetupFileRefusal(run.state.ProgramFolder, run.SupportFiles[3]);
    FailRun(run,
            refused.empty() ? "The following DREV-VEZE support files are missing in the DREV folder: setupDREVNH.txt; "
                            : refused + dietary::kSaveSetupFileAgain + " Can't continue.",
            "DREV");
  }
  run.SetupResidueFolder = v.SetupResidueFolder;
  run.SetupLinesPerPage = static_cast<int16_t>(v.SetupLinesPerPage);
  run.SetupPercentileOrder = v.SetupPercentileOrder;
  run.SetupCompanyName = v.SetupCompanyName;
  run.SetupConsumptionFolder = v.SetupConsumptionFolder;
  run.SetupLine6 = v.SetupLine6;
  run.SetupPageBreaks = upperFirst(v.SetupPageBreaks);
  run.SetupLine8 = v.SetupLine8;
  run.SetupLine9 = v.SetupLine9;
  run.SetupPrintComments = upperFirst(v.SetupPrintComments);
  // Only "D", in either case and with blanks around it, gives 0; an empty or unknown order gives
  // 1.
  run.PercentileOrderFlag = plat::upper(plat::trim(run.SetupPercentileOrder)) == "D" ? 0 : 1;
}

// Called at the start of every sweep, so whatever a later step needs from a pass must be copied
// out before the next one. Slot 0 exists only so that population numbers can index directly.
void resetTotals(AcuteEngineRun& run) {
  const size_t n = static_cast<size_t>(run.Pops.Count) + 1;
  PopulationTotals& t = run.Totals;
  for (auto* v : {&t.WeightAll, &t.CountAll, &t.WeightUsers, &t.CountUsers, &t.SumWeightedExposure,
                  &t.SumWeightedSquares, &t.FileSumWeightedExposure, &t.FileSumWeightedSquares})
    v->assign(n, 0.0);
  t.UserMean.assign(n, 0.0f);
  t.LargestExposure.assign(n, 0.0f);
  t.LargestExposureAt.assign(n, PersonDayAt{});
  t.SmallestDwloc.assign(n, 0.0f);
  // Smallest values are kept by a less-than test, so they must start high: from 0 no positive
  // level would ever be recorded.
  if (run.settings().RunKind == 1) std::fill(t.SmallestDwloc.begin() + 1, t.SmallestDwloc.end(), 10000.0f);
}

// The figures of the report body that come from a population's totals (means, standard
// deviations and errors) must be finite numbers: a mean per capita is the mean per user
// times the users' percent, in single precision, and may grow beyond its range where each
// exposure did not.  The run ends before any report, naming the population.
void checkPopulationFigures(AcuteEngineRun& run) {
  for (int p = 1; p <= run.Pops.Count; ++p) {
    // A mean of exactly 0 marks a population without users or exposure. NaN and infinity are not
    // equal to 0 and go on to the tests below.
    if (run.Totals.UserMean[p] == 0) continue;
    const PopulationStatistics f = ComputePopulationStatistics(run.Totals, p);
    // The first figure that is not finite gives the message its name, in the order user mean,
    // capita mean, user deviation or error, capita deviation or error.
    const char* what = !std::isfinite(f.MeanUser)     ? "mean per user"
                       : !std::isfinite(f.MeanCapita) ? "mean per capita"
                       : !std::isfinite(f.SdUser) || !std::isfinite(f.SeUser) ? "standard deviation per user"
                       : !std::isfinite(f.SdCapita) || !std::isfinite(f.SeCapita) ? "standard deviation per capita"
                                                                                   : nullptr;
    if (!what) continue;
    const PersonDayAt at = static_cast<size_t>(p) < run.Totals.LargestExposureAt.size()
                               ? run.Totals.LargestExposureAt[p]
                               : PersonDayAt{};
    const std::string largest = at.Person < 0 ? ""
                                              : " Its largest exposure," + plat::strForm(run.Totals.LargestExposure[p]) +
                                                    ", is that of " + PersonDayInputsText(run, at) + ".";
    FailRun(run,
            "The " + std::string(what) + " of the population " + ReportPopulationName(run, p) +
                " is " + plat::kBeyondComputationRange + ": its mean per user is" +
                plat::strForm(run.Totals.UserMean[p]) + "." + largest + " Check " + SurveyInputsText(run) +
                ". Can't continue.",
            kComputationTitle);
  }
}

// The order of the passes is fixed: SetUpBinBounds lays out the bins of the later passes from the
// CalibrationMean and MaxBodyWeight that exist only after the calibration sweep.
void RunAnalysisPasses(AcuteEngineRun& run) {
  AcuteRunSettings& s = run.settings();
  AcuteCecSteps* cec = run.services.cec;
  const int npop = run.Pops.Count;
  run.CecRecordFlag = 0;
  run.CecIterationLimit = 5000;
  run.CecRecordCount = 0;
  // Changes the settings themselves, so the later tests of CecOn, here and in RunResidueFile, also
  // see it off for a batch.
  if (run.state.BatchMode) s.CecOn = 0;
  BuildExposureFactors(run);

  // Calibration pass: one iteration, mean residues, no draws.
  run.CalibrationFlag = 1;
  run.PhaseLine = "Calibrating Bins";
  setLabel(run, run.RunLine + kCrLf + run.PhaseLine);
  // Sized before the sweep because the lanes take raw pointers into these vectors. resetTotals
  // leaves them alone, so the weights are still there when the DWLOC bins are laid out.
  run.Bins.MaxBodyWeight.assign(npop + 1, 0.0f);
  run.Bins.MaxBodyWeightAt.assign(npop + 1, PersonDayAt{});
  SweepParticipants(run);
  // Kept for the messages of bins beyond the range of the computation.
  run.Bins.CalibrationLargest = run.Totals.LargestExposure;
  // Copied now because resetTotals clears the original at the start of the next sweep.
  run.Bins.CalibrationLargestAt = run.Totals.LargestExposureAt;
  run.Bins.CalibrationMean.assign(npop + 1, 0.0f);
  for (int p = 1; p <= npop; ++p) {
    const float m = run.Totals.UserMean[p];
    // The mean becomes the scale that exposures are divided by, so it must not be 0. A population
    // without users gets this tiny positive scale instead.
    run.Bins.CalibrationMean[p] = m == 0 ? 0.000001f : m;
  }
  // Must be cleared before the next sweep: while it is set, SetUpBinBounds returns without laying
  // out bins and SweepParticipants forces one iteration.
  run.CalibrationFlag = 0;
  run.CecRecordFlag = 0;

  if (s.CecOn != 0) {
    // CEC sizing pass with fewer iterations.
    run.PhaseLine = "Initializing CEC Analysis";
    // Only for this sweep; the full number of iterations is put back before the computing pass.
    s.PassIterations = static_cast<int16_t>(CecSizingIterations(s.MonteCarlo != 0, s.Iterations));
    run.CecWindowCount = 0;
    SweepParticipants(run);
    if (cec) {
      // Has to come before the next sweep, which starts by clearing the totals and the bins.
      const StepStatus st = cec->AfterSizingPass(run);
      if (st != StepStatus::Ok) throw EngineStop{st};
    }
  }

  // Computing pass.
  s.PassIterations = s.Iterations;
  if (s.CecOn != 0) {
    // Raised for the computing pass alone; it stays 0 while calibrating and sizing.
    run.CecRecordFlag = 1;
    if (cec) cec->WriteCecFileHeader(run);
  }
  run.PhaseLine = "Computing Exposure";
  SweepParticipants(run);
  if (s.CecOn != 0 && cec) cec->EndComputingPass(run);

  checkPopulationFigures(run);
  setLabel(run, run.RunLine + kCrLf + "Compiling all reports");
  StepStatus st = run.services.reports->WritePopulationReports(run, 0);
  // The plot file is written only after the reports succeeded, and st keeps the status of the step
  // that stopped.
  if (st == StepStatus::Ok) st = run.services.reports->WriteAcutePlotFile(run);
  if (st != StepStatus::Ok) throw EngineStop{st};
}

// One residue file (single run, or one batch entry) from its settings to its report.
void RunResidueFile(AcuteEngineRun& run) {
  AcuteRunSettings& s = run.settings();
  ReadAcuteRunSettings(run);
  // Needs the settings just read, because the selected and custom populations decide the slots.
  // Each batch entry packs them anew.
  SetUpPopulationCodes(run);
  // The look-up file that labels the CEC report's records, before the run writes anything.
  if (run.state.ConsumptionDatabase == 0 && run.state.BatchMode == 0 && s.RunKind != 1 && s.CecOn != 0)
    CheckHouseholdLookup(run);
  // Emptied for every residue file, so that a batch entry without RDL values does not find those
  // of the entry before it.
  run.Res.FFCumulativeRatio.clear();
  run.Res.FFMeanResidue.clear();
  run.Res.RdlMean.clear();
  run.Res.RdfValues.clear();
  run.Res.RdfValuesInMemory = 0;
  if (s.Rdl.RdlCount != 0) {
    LoadRdfValues(run);
    ComputeRdlMeans(run);
  } else if (run.BatchEntryNumber > 0) {
    // A batch entry without RDL values runs as a single iteration with Monte Carlo off. A single
    // run keeps the iterations of its settings.
    s.MonteCarlo = 0;
    s.Iterations = s.PassIterations = 1;
  }
  BuildResidueTables(run);
  // The completion message names a file as saved only if its flag is true, so flags from an
  // earlier batch entry must not survive.
  run.ReportFileSaved = false;
  run.PlotFileSaved = false;
  run.CecFileSaved = false;
  RunAnalysisPasses(run);
  plat::deleteFile("acute2.tmp", run.state.ProgramFolder);
  const bool dwloc = s.RunKind == 1;
  const std::string temp = dwloc ? "dwloc.tmp" : "acute.tmp";
  if (run.BatchEntryNumber > 0) {
    // The next entry writes its report over the temporary file.
    run.ReportFileSaved = CopyRunOutput(run, temp, s.BatchEntryReportFile, "report", false);
    // A failed copy does not stop the batch. The name is kept so that the final message can list
    // it.
    if (!run.ReportFileSaved) run.UnsavedBatchReports.push_back(s.BatchEntryReportFile);
    return;
  }
  const std::string& target = dwloc ? s.DwlocReportFile : s.AcuteReportFile;
  // An empty target means that no copy was asked for; the flag then stays false and the completion
  // message leaves the file out.
  if (!target.empty()) run.ReportFileSaved = CopyRunOutput(run, temp, target, "report");
  // Runs after the report copy, so a failure here leaves an already saved report in place.
  if (!dwloc && s.CecOn != 0 && run.services.cec) {
    const StepStatus st = run.services.cec->GenerateCecReport(run);
    if (st != StepStatus::Ok) throw EngineStop{st};
  }
}

// The bytes at the end of intake files that were ignored, one line a file.
std::string ignoredTailLines(const AcuteEngineRun& run) {
  std::string lines;
  for (const IntakeFileData& f : run.Survey.Files) {
    if (f.IgnoredTailBytes <= 0) continue;
    lines += "The last " + std::to_string(f.IgnoredTailBytes) + (f.IgnoredTailBytes == 1 ? " byte" : " bytes") +
             " of the food consumption file " + f.Path + ", too few for a participant header, were ignored." + kCrLf;
  }
  return lines;
}

// Reports what happened rather than what was asked for: a line about a saved file needs both a
// file name and the flag set by the step that wrote it.
std::string completionMessage(AcuteEngineRun& run) {
  const AcuteRunSettings& s = run.settings();
  if (run.state.BatchMode) {
    const std::string tails = ignoredTailLines(run);
    std::string done =
        "Batch analysis completed. All reports have been saved to the output file names designated in the current "
        "batch file, in the same directory or folder as the batch file.";
    if (!run.UnsavedBatchReports.empty()) {
      // Never "all saved" after a report that could not be.
      done = "Batch analysis completed, but not every report could be saved. Not saved (the messages before say "
             "why):";
      for (const std::string& name : run.UnsavedBatchReports) done += kCrLf + name;
      done += std::string(kCrLf) +
              "The other reports have been saved to the output file names designated in the current batch file, in "
              "the same directory or folder as the batch file.";
    }
    return done + (tails.empty() ? std::string() : kCrLf + tails);
  }
  std::string m;
  if (s.RunKind == 1) {
    m = std::string("Analysis Completed. Click on 'Last DWLOC Rt' to display analysis.") + kCrLf;
    if (!s.DwlocReportFile.empty() && run.ReportFileSaved) m += "DWLOC Report saved as file " + s.DwlocReportFile + kCrLf;
    if (!s.DwlocPlotFile.empty() && run.PlotFileSaved) m += "DWLOC Plot file saved as " + s.DwlocPlotFile + kCrLf;
    return m + ignoredTailLines(run);
  }
  m = std::string("Analysis Completed. Click on 'Last Acute Rpt' to display analysis.") + kCrLf;
  if (!s.AcuteReportFile.empty() && run.ReportFileSaved) m += "Report saved as file " + s.AcuteReportFile + kCrLf;
  if (s.CecOn != 0 && run.CecFileSaved) m += "CEC file saved as file " + s.CecFileName + kCrLf;
  if (!s.AcutePlotFile.empty() && run.PlotFileSaved) m += "Acute Plot file saved as " + s.AcutePlotFile + kCrLf;
  return m + ignoredTailLines(run);
}

// Set-up that holds for the whole run is done once, before the loop over the residue files.
// Leaving by an exception is expected here; the caller then restores the windows.
void FullRun(AcuteEngineRun& run, int16_t batchCount, const std::string& inputPath) {
  AcuteRunState& st = run.state;
  AcuteProgressView& view = *run.services.view;
  // Set-up.
  view.setMainWindowEnabled(false);
  view.showProgress(progressCaption(run));
  setLabel(run, "Setting up analysis");
  st.BatchMode = batchCount != 0 ? 1 : 0;
  run.UpperTailPercents = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 5, 2.5f, 1, 0.5f, 0.25f, 0.1f, 0};
  ReadSetupValues(run);
  // Filled with zeros once here; SetUpPopulationCodes only resizes the vector, so entries beyond
  // its Count keep their earlier values.
  run.Pops.PopulationNumber.assign(static_cast<size_t>(st.StandardPopulationCount) + 8, 0);
  LoadSurveyLookupTables(run);
  LoadSurveyData(run);
  // Must follow both loads: the buffer sizes come from the survey's largest number of day entries
  // and the lookup's number of food forms.
  SizePersonDayBuffers(run, run.Day);
  run.RunLine = "Residue file: " + inputPath;
  run.PhaseLine.clear();
  view.showProgress(progressCaption(run));
  if (st.DwlocMode == 1 && run.QaTrace) {
    const std::string trace = plat::resolveForCreate(kTraceFile, st.ProgramFolder);
    // Opened once for the run, so all its residue files share one trace; "wb" empties a trace left
    // by an earlier run.
    run.Trace = std::fopen(trace.c_str(), "wb");
    if (!run.Trace) {
      const int error = errno;
      plat::setWriteFailure(error, trace);
      FailRun(run, plat::withWriteFailure("Can't create the QA DWLOC file dwloc2.tmp. Can't continue."),
              "DWLOC analysis");
    }
  }
  setLabel(run, run.RunLine);
  view.setMainWindowEnabled(false);
  // Cleared just before the residue files start; SweepInOrder tests it at every header.
  st.CancelRequested = 0;

  if (batchCount == 0) {
    run.BatchEntryNumber = 0;
    RunResidueFile(run);
  } else {
    for (int b = 1; b <= batchCount; ++b) {
      // The list is used from index 1. An entry beyond its end shows an empty name in the progress
      // line.
      const std::string name = static_cast<size_t>(b) < st.Batch.BatchResidueFiles.size() ? st.Batch.BatchResidueFiles[b] : "";
      run.RunLine = "Batch run: Residue File" + plat::strForm(b) + " of" + plat::strForm(batchCount) + "  " + name;
      setLabel(run, run.RunLine);
      // A number above 0 tells RunResidueFile that this is a batch entry, which changes its
      // iterations and how its report is saved.
      run.BatchEntryNumber = static_cast<int16_t>(b);
      RunResidueFile(run);
    }
  }
  // Comes before the run is marked completed, so a trace that cannot be closed properly ends the
  // run as failed.
  finishTrace(run);

  // Completion.
  setLabel(run, "Run completed");
  st.RunCompleted = 1;
  // "Redo Last CEC" only for work files this run has left.
  if (st.SaveCecChecked && !st.CecRunMark.empty()) st.RepeatCecVisible = 1;
  // Built before the progress window goes, shown only after the main window is enabled and visible
  // again.
  const std::string message = completionMessage(run);
  view.unloadProgress();
  view.setMainWindowEnabled(true);
  view.showMainWindow();
  run.ui.msg(message, "DREV-VEZE Acute Module", plat::Buttons::OK, plat::Icon::Information);
  run.ui.yield();
}

}  // namespace

std::string AcuteEngineRun::workPath(const std::string& name) const {
  return state.ProgramFolder.empty() ? name : plat::withSeparator(state.ProgramFolder) + name;
}

// A failed copy is shown to the user and returned as false, not thrown, so each caller decides
// whether the run goes on. Pass keptInTemp as false when the temporary file will soon be
// overwritten, since the message would otherwise point to it.
bool CopyRunOutput(AcuteEngineRun& run, const std::string& tempName, const std::string& target,
                   const std::string& what, bool keptInTemp) {
  const std::string to = plat::resolveForCreate(target, run.state.ProgramFolder);
  if (plat::copyFile(run.workPath(tempName), to)) return true;
  run.ui.msg(plat::withWriteFailure("The " + what + " could not be saved as " + target + "." +
                                    (keptInTemp ? " It stays in the file " + tempName + "." : std::string())),
             "DREV-VEZE Acute Module", plat::Buttons::OK, plat::Icon::Exclamation);
  return false;
}

namespace {
// One pointer per thread: deferring failures on one thread does not affect how another thread
// reports its own. Null means that messages are shown at once.
thread_local DeferredFailure* t_deferredFailure = nullptr;
}  // namespace

// Remembers the previous target and puts it back on destruction, so these scopes can be nested.
// The DeferredFailure passed in must outlive the scope.
DeferFailures::DeferFailures(DeferredFailure& into) : previous_(t_deferredFailure) { t_deferredFailure = &into; }
DeferFailures::~DeferFailures() { t_deferredFailure = previous_; }

void TraceWriteFailed(AcuteEngineRun& run) {
  const int error = errno;
  plat::setWriteFailure(error, plat::resolveForCreate(kTraceFile, run.state.ProgramFolder));
  // Closes the trace before FailRun throws and clears the pointer, so the catch block has nothing
  // left to close.
  closeTrace(run);
  FailRun(run, plat::withWriteFailure("The QA DWLOC file dwloc2.tmp could not be written. Can't continue."),
          "DWLOC analysis");
}

// Never returns: it throws whether or not the message is deferred, and callers rely on that by
// going on without a check.
void FailRun(AcuteEngineRun& run, const std::string& text, const std::string& title, plat::Icon icon) {
  if (DeferredFailure* kept = t_deferredFailure) {
    // Only the first failure is kept; later ones throw as well but do not replace its text.
    if (!kept->Set) *kept = {true, text, title, icon};
    throw EngineStop{StepStatus::Failed};
  }
  run.ui.msg(text, title, plat::Buttons::OK, icon);
  throw EngineStop{StepStatus::Failed};
}

void PassProgress::yield() {
  const auto now = std::chrono::steady_clock::now();
  // The first call yields at once, later ones only when 50 ms have passed, so calling this for
  // every header stays cheap. The steady clock is not disturbed by changes to the system time.
  if (!yielded_ || now - last_ >= std::chrono::milliseconds(50)) {
    run_.ui.yield();
    last_ = now;
    yielded_ = true;
  }
}

void PassProgress::show(int32_t headers) {
  const float q = static_cast<float>(headers) / static_cast<float>(run_.ExpectedHeaderCount);
  // Rounded down: with 12365 headers expected, header 123 still gives 0 and header 124 gives 1.
  int pct = static_cast<int>(std::floor(q * 100.0f));
  // The expected count is fixed for each database, so a larger survey would pass 100 and index
  // beyond the percentages.
  if (pct > 100) pct = 100;
  // Each percentage is shown once, which spares the view an update for every header.
  if (pct < 0 || shown_[pct]) return;
  shown_[pct] = true;
  setLabel(run_, lines_ + "Progress:    " + plat::strForm(pct) + "%");
}
// Sized once for the largest day of the survey, so that the buffers can be reused for each person
// and day.
void SizePersonDayBuffers(const AcuteEngineRun& run, PersonDayState& d) {
  const size_t n = static_cast<size_t>(run.Survey.MaxDayEntries) + 1;
  d.Foods.assign(n, DayFood());
  d.EntryResidue.assign(n, 0.0f);
  d.EntryRdlPointer.assign(n, 0);
  d.EntryRdfIndex.assign(n, 0);
  d.OccasionHour.assign(n, 0.0f);
  d.OccasionExposure.assign(n, 0.0f);
  // Grows with the square of the entries, so it is allocated only when residue reversal is on.
  d.OccasionWeight.assign(run.state.ResidueReversal ? n * n : 0, 0.0);
  d.HeldResidue.assign(static_cast<size_t>(run.Lookup.FoodFormCount) + 1, 0.0f);
  d.HeldRdlPointer.assign(d.HeldResidue.size(), 0);
  d.HeldRdfIndex.assign(d.HeldResidue.size(), 0);
  d.HeldTouched.clear();
  d.HeldTouched.reserve(n);
  // At most a column and a residue draw per food and iteration; batches of up to 128
  // iterations within about a megabyte.
  const size_t drawSlots = 2 * n;
  d.Slots.clear();
  d.Slots.reserve(drawSlots);
  d.FoodSlot.assign(n, -1);
  d.FoodWeight.assign(n, 0.0f);
  d.HeldSlot.assign(d.HeldResidue.size(), -1);
  // Divides 262144 floats among the slots, within 1 to 128 iterations. With n = 101 there are 202
  // slots and the cap of 128 applies; with n = 2001 there are 4002 slots and a batch holds 65.
  d.DrawBatchLength = static_cast<int>(std::clamp<size_t>((size_t{1} << 18) / drawSlots, 1, 128));
  d.DrawBatch.assign(drawSlots * d.DrawBatchLength, 0.0f);
  d.RowBatch.assign(d.DrawBatch.size(), 0);
  const size_t slots = static_cast<size_t>(run.state.StandardPopulationCount) + 8;
  d.PopulationMember.assign(slots, 0);
  d.MemberSlots.clear();
  d.MemberSlots.reserve(slots);
}

// Each database marks a missing amount in its own way: 998 and above in type 0, a negative number
// in the others. Type 1 is judged by Water1 alone.
bool WaterMissing(int databaseType, const IntakePerson& p) {
  switch (databaseType) {
    case 0: return p.Water1 >= 998 || p.Water2 >= 998;
    case 1: return p.Water1 < 0;
    default: return p.Water1 < 0 || p.Water2 < 0;
  }
}



namespace {

// The sweep of a pass in order, on the run's thread.
void SweepInOrder(AcuteEngineRun& run, PassProgress& progress) {
  AcuteRunState& st = run.state;
  AcuteRunSettings& s = run.settings();
  PersonDayState& day = run.Day;
  const SurveyData& sv = run.Survey;
  const int npop = run.Pops.Count;
  const bool dwloc = s.RunKind == 1;
  // Participants without water data are left out only when water matters: when the residue file
  // contains it, or in a DWLOC run.
  const bool waterTest = run.Res.WaterInFile == 1 || dwloc;
  // Holds at least one element, so the pointer given to the lane is valid even for an iteration
  // count of 0.
  std::vector<float> exposures(static_cast<size_t>(std::max<int>(s.PassIterations, 1)), 0.0f);
  // The lane points straight into the run's vectors. resetTotals and SetUpBinBounds have sized
  // them for this pass; resizing one during the sweep would leave the lane with a dangling
  // pointer.
  PassLane lane;
  lane.Day = &day;
  lane.Generator = &st.Generators;
  lane.Counters = &st.LastRunCounters;
  lane.BinWeight = run.Bins.BinWeight.data();
  lane.WeightUsers = run.Totals.WeightUsers.data();
  lane.CountUsers = run.Totals.CountUsers.data();
  lane.LargestExposure = run.Totals.LargestExposure.data();
  lane.LargestExposureAt = run.Totals.LargestExposureAt.data();
  lane.SmallestDwloc = run.Totals.SmallestDwloc.data();
  lane.MaxBodyWeight = run.Bins.MaxBodyWeight.data();
  lane.MaxBodyWeightAt = run.Bins.MaxBodyWeightAt.data();
  lane.Exposures = exposures.data();
  int32_t sequence = 0;

  for (const IntakeFileData& file : sv.Files) {
    // Sums are collected per file and added to the totals after it. Adding each person directly to
    // the totals would change the order of the additions and so their rounding.
    std::fill(run.Totals.FileSumWeightedExposure.begin(), run.Totals.FileSumWeightedExposure.end(), 0.0);
    std::fill(run.Totals.FileSumWeightedSquares.begin(), run.Totals.FileSumWeightedSquares.end(), 0.0);
    for (int32_t h = file.FirstHeader; h < file.FirstHeader + file.HeaderCount; ++h) {
      const IntakeHeader& header = sv.Headers[h];
      progress.yield();
      // Ends the run through the same exit as a failure, but without a message.
      if (st.CancelRequested) throw EngineStop{StepStatus::Failed};
      ++run.HeaderCount;
      progress.show(run.HeaderCount);
      for (int32_t i = header.FirstPerson; i < header.FirstPerson + header.PersonCount; ++i) {
        const IntakePerson& person = sv.Persons[i];
        // Counted before the tests below, so a person who is skipped still uses up a number and
        // the numbering does not depend on the selected populations.
        ++sequence;
        day.Person = &person;
        day.RecordGroupSequence = sequence;
        day.SexLetter = person.SexCode == 1 ? 'M' : 'F';
        // Must come before the membership test, which adds to WeightAll and CountAll: a person
        // without water data is not to count in either.
        if (waterTest && WaterMissing(st.ConsumptionDatabase, person)) continue;
        TestPopulationMembership(run, person);
        if (!day.AnyMember) continue;
        // The membership test has already counted all day passes in its totals, so it stays
        // outside this loop.
        for (int d = 1; d <= day.DayPasses; ++d) {
          day.DayIndex = static_cast<int16_t>(d);
          if (run.tracing()) {
            plat::PrintWriter w;
            w.num(static_cast<long long>(person.ParticipantId)).zone().num(person.SamplePersonNumber).zone().num(d);
            WriteTraceLine(run, "");
            WriteTraceLine(run, w.contents());
          }
          ReadPersonDayFoods(run, day);
          ComputePersonDayExposure(run, lane);
          // A day without any kept food adds nothing to an acute run's sums, but a DWLOC run folds
          // it as well.
          if (day.KeptGrams > 0 || dwloc) {
            FoldPersonDaySums(run, person, day.MemberSlots.data(), day.MemberSlots.size(), day.WaterKg,
                              exposures.data(), s.PassIterations);
          }
        }
      }
    }
    for (int p = 0; p <= npop; ++p) {
      run.Totals.SumWeightedExposure[p] += run.Totals.FileSumWeightedExposure[p];
      run.Totals.SumWeightedSquares[p] += run.Totals.FileSumWeightedSquares[p];
    }
  }
}

}  // namespace

// One complete pass over the survey, used for calibration, CEC sizing and computing alike.
// CalibrationFlag and PassIterations must be set beforehand; the results stay in Totals and Bins
// until the next call clears them.
void SweepParticipants(AcuteEngineRun& run) {
  AcuteRunState& st = run.state;
  AcuteRunSettings& s = run.settings();
  const int npop = run.Pops.Count;

  // 1. Generator: every pass but the calibration pass restarts the run's sequence.
  if (run.CalibrationFlag)
    s.PassIterations = 1;
  else if (s.Rdl.RdlCount != 0)
    st.Generators.seedPass(s.UseMersenneTwister != 0, s.Seed, plat::timerSeconds());

  // 2-3. Totals and bins.
  resetTotals(run);
  SetUpBinBounds(run);

  // 4-6. Progress.
  const std::string lines = run.RunLine + kCrLf + run.PhaseLine + kCrLf;
  run.services.view->setMainWindowEnabled(false);
  setLabel(run, lines + "Progress:    0%");
  run.HeaderCount = 0;
  PassProgress progress(run, lines);
  // Two-day averaging makes one pass per person, otherwise each of the two days is a pass of its
  // own. Set before the sweep because the membership weights are multiplied by it.
  run.Day.DayPasses = st.TwoDayAverage ? 1 : 2;
  run.DrawsInBatches = BatchedDrawsFit(run);
  const int threads = PassThreadCount(run);
  if (threads > 1)
    SweepInParallel(run, threads, progress);
  else
    SweepInOrder(run, progress);

  if (st.Generators.unseededDraw()) {
    // Cleared before FailRun throws, as the generators belong to the state, which outlives this
    // run.
    st.Generators.clearUnseededDraw();
    FailRun(run, "Internal error: a residue was drawn before the generator was seeded. Can't continue.", "DREV");
  }
  for (int p = 0; p <= npop; ++p) {
    const double wu = run.Totals.WeightUsers[p];
    // Weighted mean per user: a weighted sum of 50 over a users' weight of 2000 gives 0.025.
    // Without users it is 0, which avoids a division by zero.
    run.Totals.UserMean[p] = wu > 0 ? static_cast<float>(run.Totals.SumWeightedExposure[p] / wu) : 0.0f;
  }
}

// Missing services are replaced by defaults owned here. The parameter failed is set to 1 when the
// lock is refused or a run that is not a redo fails; a redo reports its failures by message only.
void ComputeAcuteExposure(AcuteRunState& state, plat::Ui& ui, int16_t redo, int16_t& failed,
                          const AcuteEngineServices& services) {
  AcuteEngineRun run(state, ui, services);
  // Stands in for the view when none is given, so the rest of the code can call the view without
  // testing for null.
  AcuteProgressView headless;
  if (!run.services.view) run.services.view = &headless;
  std::unique_ptr<AcuteReportSteps> writers;
  if (!run.services.reports) {
    writers = MakeAcuteReportSteps();
    run.services.reports = writers.get();
  }
  std::unique_ptr<AcuteCecSteps> cecSteps;
  if (!run.services.cec) {
    cecSteps = MakeAcuteCecSteps();
    run.services.cec = cecSteps.get();
  }
  state.LastRunCounters = AcuteRunCounters();
  run.Threads = ResolveEngineThreads(services.threads);
  // To the run's end; the launch that wrote the pass file holds it already.
  const plat::FolderLockScope lock(state.runLock, state.ProgramFolder);
  // Refused before the try block is entered, so the windows are restored here by hand and nothing
  // of the run has been touched.
  if (!plat::RunLockTaken(lock, ui, kAcuteRunTitle)) {
    run.services.view->unloadProgress();
    run.services.view->showMainWindow();
    run.services.view->setMainWindowEnabled(true);
    failed = 1;
    return;
  }
  try {
    // Entry.
    switch (state.ConsumptionDatabase) {
      // The count by which PassProgress::show divides to get the percentage.
      case 0: run.ExpectedHeaderCount = 12365; break;
      case 1: run.ExpectedHeaderCount = 37108; break;
      case 2: run.ExpectedHeaderCount = 28358; break;
      default:
        FailRun(run, "Food consumption database type" + plat::strForm(state.ConsumptionDatabase) +
                         " is not supported. Can't continue.",
                "DREV");
    }
    run.QaTrace = state.QaDwlocChecked ? 1 : 0;
    run.ReportPageNumber = 0;
    // A redo starts from the settings of the last run.
    if (redo != 0) run.Settings = state.LastRunSettings;
    run.Settings.CecOn = 0;
    CheckAcuteSupportFiles(run);

    plat::ItemReader pass;
    std::string marker;
    // The marker is the first item of the file. The same reader goes on from there, so the reads
    // below must keep the order in which the items were written.
    if (!pass.open(run.workPath("drevpass.tmp")) || !pass.readText(marker) || marker != "ACUTE PASS FILE") {
      FailRun(run, "Invalid pass file generated by ACUTE. Can't continue. Please notify Halvern Software.", "",
              plat::Icon::Critical);
    }
    if (redo != 0) {
      // The last run's set-up values and report populations, for the CEC report.
      ReadSetupValues(run);
      // SetUpPopulationCodes reads StandardSelected up to StandardPopulationCount, so settings
      // with a shorter list must not reach it.
      if (run.Settings.StandardSelected.size() > static_cast<size_t>(state.StandardPopulationCount))
        SetUpPopulationCodes(run);
      if (run.services.cec) run.services.cec->RedoLastCec(run, pass);
      // Returns before the mark of the CEC work files is cleared further down, so a redo leaves it
      // in place.
      return;
    }
    int selector = 0, batchCount = 0, flag = 0;
    std::string inputPath, text;
    bool ok = pass.readInt(selector) && pass.readInt(batchCount) && pass.readText(inputPath) && pass.readText(text);
    int eatingOccasion = 0;
    // Four numbers are read but only the last is kept; the first three must still be consumed to
    // reach it.
    for (int i = 0; ok && i < 4; ++i) ok = pass.readInt(i == 3 ? eatingOccasion : flag);
    if (!ok || batchCount < 0) FailRun(run, "Invalid pass file generated by ACUTE", "Fatal error");
    run.Settings.ByEatingOccasion = static_cast<int16_t>(eatingOccasion);
    // The intake file list of the run's consumption kind; the selected entry must exist.
    const auto& names = eatingOccasion ? state.SupportListB : state.SupportListA;
    run.IntakeFileList.assign(static_cast<size_t>(std::max<int>(state.SupportListLast, 0)) + 1, "");
    // The list keeps the numbering of the support list, and a number without a name stays an empty
    // string.
    for (int n = state.SupportListFirst; n <= state.SupportListLast; ++n)
      if (n >= 0 && static_cast<size_t>(n) < names.size()) run.IntakeFileList[n] = names[n];
    if (selector < state.SupportListFirst || selector > state.SupportListLast || state.SupportListFirst < 0) {
      FailRun(run, "The pass file selects food consumption file" + plat::strForm(selector) +
                       ", outside the files" + plat::strForm(state.SupportListFirst) + " to" +
                       plat::strForm(state.SupportListLast) + " of the support list. Can't continue.",
              "Can't continue without files", plat::Icon::Information);
    }
    // Cleared once the pass file has been accepted; a failure in FullRun sets it again in the
    // catch block.
    failed = 0;
    // From here on the CEC work files of an earlier run no longer match the state.
    state.CecRunMark.clear();
    state.RepeatCecVisible = 0;
    FullRun(run, static_cast<int16_t>(batchCount), inputPath);
  } catch (const EngineStop& stop) {
    // FullRun may stop anywhere, so the trace may still be open and the main window disabled.
    // closeTrace does nothing when there is no trace.
    closeTrace(run);
    run.services.view->unloadProgress();
    run.services.view->showMainWindow();
    run.services.view->setMainWindowEnabled(true);
    // A stop with another status than Failed still restores the windows but leaves the caller's
    // flag as it is.
    if (stop.status == StepStatus::Failed && redo == 0) failed = 1;
  }
}

AcuteEngine& DefaultAcuteEngine() {
  struct Engine : AcuteEngine {
    void Compute(AcuteRunState& state, plat::Ui& ui, int16_t redo, int16_t& failed,
                 const AcuteEngineServices& services) override {
      ComputeAcuteExposure(state, ui, redo, failed, services);
    }
  };
  // Created on the first call and shared from then on. It holds no data: every Compute call builds
  // its own AcuteEngineRun.
  static Engine engine;
  return engine;
}

}  // namespace peakrun40
