// The frame of the aggregate analysis run: entry, pass file, support file, population
// tables, the population-size count, the later phases through RunSteps, and the one exit.
#include "tolv10/core/driver/run_driver.h"

#include <algorithm>
#include <exception>
#include <new>
#include <vector>

#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "tolv10/core/runsetup/analysis_types.h"
#include "tolv10/core/runsetup/pass_file.h"
#include "tolv10/core/startup/support_file.h"

namespace tolv10 {

namespace {

using plat::Icon;

std::vector<std::string> ageGroupNames(const TolvState& s) {
  if (s.AgeGroupNames.size() >= 10) return s.AgeGroupNames;
  return {kAgeGroupNames.begin(), kAgeGroupNames.end()};
}

// The support file read again (its own messages); a non-zero status ends the run.
void readRunSupportFile(DriverRun& run) {
  run.Step = "reading the support file";
  int status = 0;
  TolvState& s = run.state;
  ReadSupportFile(s.support, kSupportFileName, s.g_ProgramFolder, s.setup.g_IntakeDataFolder, run.ui, status);
  if (status != 0) StopRun(status);
}

void buildRunPopulation(DriverRun& run) {
  run.Step = "building the population tables";
  run.population = BuildPopulationTables(run.settings(), run.state.support.g_NRegions, ageGroupNames(run.state));
}

// The population-size count: the population of the short pass file counted over the
// survey, into PopSize.tmp, which is then shown.
void countPopulation(DriverRun& run) {
  readRunSupportFile(run);
  buildRunPopulation(run);
  run.counters = PopulationCounters{};
  run.host.setProgressCaption(kPopSizeCaption);
  run.host.showProgress();
  run.host.setPopSizeEnabled(false);
  LoadRunSurvey(run);
  SweepPopulation(run);
  run.host.setProgressCaption(kRunProgressCaption);
  run.host.unloadProgress();
  run.host.setPopSizeEnabled(true);
  run.Step = "writing PopSize.tmp";
  const std::string path = run.programPath(kPopSizeFileName);
  if (!plat::writeFileAtomic(path, PopSizeFileText(run.population, run.counters, run.state.support.g_NRegions)))
    FailRun(run, plat::withWriteFailure("The population size could not be written to " + path + ". Can't continue."),
            run.analysisTitle(), Icon::Exclamation);
  run.host.setReportCaption(kPopSizeReportCaption);
  run.host.screendisplay(path);
}

// What the run keeps of the set-up that the run check left: the population flags of each
// route row's scenario file, each row's route code (4 for the dermal row of a
// hand-to-mouth file; the pass file carries the route alone) and whether a contact record
// uses time in or out.
void takeCheckedInputs(DriverRun& run) {
  const RunInputs& in = run.state.inputs;
  run.TimekeepingInUse = static_cast<int16_t>(in.libraries.g_TimekeepingInUse != 0 ? -1 : 0);
  const int rows = run.settings().g_NRouteRows;
  const std::size_t coded =
      std::min({static_cast<std::size_t>(std::max(rows, 0)) + 1, run.pass.routeRows.size(), in.routeRows.size()});
  for (std::size_t r = 1; r < coded; ++r) run.pass.routeRows[r].g_RowRouteCode = in.routeRows[r].g_RowRouteCode;
  run.RowPopulationFlags.assign(static_cast<std::size_t>(std::max(rows, 0)) + 1, {});
  for (int r = 1; r <= rows && static_cast<std::size_t>(r) < in.agx.rows.size(); ++r)
    for (std::size_t k = 1; k <= 6; ++k)
      run.RowPopulationFlags[static_cast<std::size_t>(r)][k] =
          static_cast<int16_t>(in.agx.rows[static_cast<std::size_t>(r)].g_PopulationIncluded[k]);
}

// Closes the run's own files and puts the windows back as the analysis form needs them.
void restoreWindows(DriverRun& run) {
  run.trace.close();
  run.host.unloadProgress();
  run.host.showAnalysisForm();
  run.host.setPopSizeEnabled(true);
}

}  // namespace

std::string DriverRun::programPath(const std::string& name) const {
  return plat::withSeparator(state.g_ProgramFolder) + name;
}

std::string DriverRun::titleSuffix() const { return state.support.g_ProductSuffix; }

std::string DriverRun::analysisTitle() const { return AnalysisTitle(state); }

std::string AnalysisTitle(const TolvState& state) { return "Tolvane" + state.support.g_ProductSuffix + " Analysis"; }

void FailRun(DriverRun& run, const std::string& text, const std::string& title, plat::Icon icon) {
  run.ui.msg(text, title, plat::Buttons::OK, icon);
  throw RunStop{1};
}

void FailRun(DriverRun& run, const RunFailure& failure) { FailRun(run, failure.text, failure.title, failure.icon); }

void StopRun(int status) { throw RunStop{status == 0 ? 1 : status}; }

void RunSteps::Sweep(DriverRun& run) { SweepPopulation(run); }

void RunSteps::RunAnalysis(DriverRun& run) {
  run.counters = PopulationCounters{};
  run.sweep.ProgressCaption = "Computing Exposures";
  if (run.single.ParticipantId != 0) LocateSingleIndividual(run);
  SweepPopulation(run);
}

void RunAggregateAnalysis(TolvState& state, plat::Ui& ui, RunHost& host, RunSteps& steps, long long& ParticipantId,
                          int& TargetIteration, int& PopulationSizeOnly, int& RunStatus) {
  DriverRun run(state, ui, host, steps);
  run.PopulationSizeOnly = PopulationSizeOnly != 0;
  run.single.ParticipantId = ParticipantId;
  run.single.TargetIteration = TargetIteration;
  // To the run's end, whichever way it ends; the button that started it holds it already.
  const RunFolderLock lock(state, ui);
  if (!lock.held()) {
    RunStatus = 1;
    restoreWindows(run);
    return;
  }
  try {
    run.Step = "starting the run";
    host.clearCancel();
    if (ParticipantId != 0) host.unloadProgress();
    run.Step = "reading the pass file";
    const int passStatus = ReadRunPassFile(run.programPath(kPassFileName), run.PopulationSizeOnly, state.inputs.uncarried,
                                           run.titleSuffix(), ui, run.pass, run.values);
    if (passStatus != 0) StopRun(passStatus);
    if (run.PopulationSizeOnly) {
      countPopulation(run);
      PopulationSizeOnly = 0;
      return;
    }
    readRunSupportFile(run);
    buildRunPopulation(run);
    takeCheckedInputs(run);
    run.Step = "setting up the run";
    steps.SetUpDriver(run);
    LoadRunSurvey(run);
    run.Step = "running the analysis";
    steps.RunAnalysis(run);
    run.Step = "ending the run";
    steps.FinishRun(run);
    if (run.trace.isOpen() && !run.trace.close()) FailRun(run, run.trace.failureText(), kIndividualTitle, Icon::Exclamation);
    RunStatus = 0;
    return;
  } catch (const RunStop& stop) {
    RunStatus = stop.status;
  } catch (const std::bad_alloc&) {
    ui.msg("The analysis ran out of memory while " + run.Step + ". Can't continue.",
           run.analysisTitle(), plat::Buttons::OK, Icon::Critical);
    RunStatus = 1;
  } catch (const std::exception& e) {
    ui.msg("The analysis stopped on an unexpected fault while " + run.Step + " (" + e.what() + "). Can't continue.",
           run.analysisTitle(), plat::Buttons::OK, Icon::Critical);
    RunStatus = 1;
  }
  restoreWindows(run);
}

void RunAggregateAnalysis(TolvState& state, plat::Ui& ui, long long& ParticipantId, int& TargetIteration,
                          int& PopulationSizeOnly, int& RunStatus) {
  RunHost host;
  RunSteps steps;
  RunAggregateAnalysis(state, ui, host, steps, ParticipantId, TargetIteration, PopulationSizeOnly, RunStatus);
}

}  // namespace tolv10
