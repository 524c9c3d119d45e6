#pragma once
// The aggregate analysis run (RunAggregateAnalysis): the frame that takes a run from the
// pass file doru2.tmp to its end, headless.  It talks to the windows through RunHost and
// hands the phases that live elsewhere to RunSteps; the population sweep, the
// population-size mode, the single individual's look-up and its first trace lines are
// its own.
//
// Every failure leaves through one exit: a step shows its message and calls FailRun (or
// StopRun when its reader has shown the message), which throws RunStop; the entry catches
// it once, closes the run's files, unloads the progress form, shows and enables the
// analysis form with its population-size button, and returns the status.  Anything else
// thrown inside the run is caught there too and reported, naming the step.
//
//   DriverRunHost host;            // the windows (a test's own, or none)
//   RunSteps steps;                // the phases of later steps (defaults: none)
//   long pid = 0; int iteration = 0, popSize = 1, status = 0;
//   RunAggregateAnalysis(state, ui, host, steps, pid, iteration, popSize, status);
#include <array>
#include <string>
#include <vector>

#include "platform/core/ui.h"
#include "tolv10/core/driver/intake_survey.h"
#include "tolv10/core/driver/population.h"
#include "tolv10/core/driver/run_pass_file.h"
#include "tolv10/core/driver/work_file.h"
#include "tolv10/core/program_state.h"
#include "tolv10/core/residential/body_factor.h"
#include "tolv10/core/residential/timekeeper_tables.h"

namespace tolv10 {

inline constexpr const char* kPopSizeCaption = "Computing Subpopulation Size";
inline constexpr const char* kRunProgressCaption = "Tolvane Analysis Progress Report";
inline constexpr const char* kPopSizeReportCaption = "Population Size Calculation";
inline constexpr const char* kIndividualNotFound = "Can't locate this individual in the NHANES data base.";
inline constexpr const char* kIndividualTitle = "Individual Record Computations";
inline constexpr const char* kIndividualAgeTitle = "Tolvane Individual Record";

// The windows as a run drives them: the progress form (caption, label, show, unload), the
// event loop and the cancel flag g_CancelRun of the progress form, the analysis form and
// its population-size button, the report viewer.  The defaults do nothing (headless).
class RunHost {
 public:
  virtual ~RunHost() = default;
  virtual void setProgressCaption(const std::string& caption) {}
  // Shown modeless with the analysis form as its owner.
  virtual void showProgress() {}
  // The label lblProgress.
  virtual void setProgressText(const std::string& text) {}
  virtual void unloadProgress() {}
  // One turn of the event loop; the progress form's Cancel may set the flag meanwhile.
  virtual void yield() {}
  virtual bool cancelRequested() { return false; }
  virtual void clearCancel() {}
  virtual void setPopSizeEnabled(bool enabled) {}
  // The analysis form shown and enabled.
  virtual void showAnalysisForm() {}
  // frmReport3's caption, then frmDoRu.screendisplay of the file.
  virtual void setReportCaption(const std::string& caption) {}
  virtual void screendisplay(const std::string& path) {}
};

struct DriverRun;
struct SweptParticipant;

// The phases of a full run that later steps supply; the defaults do nothing, except
// RunAnalysis, which runs one period over the population (the sweep, with the single
// individual's look-up).  A step that fails shows its message and calls FailRun or
// StopRun.
class RunSteps {
 public:
  virtual ~RunSteps() = default;
  // The driver's set-up after the population tables (residue and water tables, scenario
  // tables, timekeeper tables, value files).
  virtual void SetUpDriver(DriverRun& run) {}
  // The passes and periods; each period's sweep is SweepPopulation.
  virtual void RunAnalysis(DriverRun& run);
  // The survey days of a participant about to be simulated (dietary or water runs).
  virtual void LoadParticipantDays(DriverRun& run, const SweptParticipant& p) {}
  // The participant's Monte Carlo iterations.
  virtual void SimulateParticipant(DriverRun& run, const SweptParticipant& p) {}
  // A period's sweep over the population: SweepPopulation, which hands each participant to
  // LoadParticipantDays and SimulateParticipant.
  virtual void Sweep(DriverRun& run);
  // The end of a run (reports, completion); the run's status is 0 after it.
  virtual void FinishRun(DriverRun& run) {}
};

// How a run ends: status 1 stopped after a message or a cancel.
struct RunStop {
  int status = 1;
};

// A failure met on the way, shown when the run gets there: its message (OK button).
struct RunFailure {
  bool set = false;
  std::string text, title;
  plat::Icon icon = plat::Icon::None;
};

// The participant being swept, with what the sweep set up for the steps.
struct SweptParticipant {
  const IntakeParticipant* record = nullptr;
  long long SequentialNumber = 0;    // (the participant id asked for, for one individual)
  int Age = 0;                       // the age field: years, or minus the months
};

// The single individual of a run (participant id not 0).
struct SingleIndividual {
  long long ParticipantId = 0;
  int TargetIteration = 0;
  int32_t SurveyNumber = 0;          // the look-up record's first number
  const IntakeParticipant* record = nullptr;  // its set and positions are the look-up record's
};

// The sweep's state (a share of the run's work arrays).
struct SweepState {
  std::string ProgressCaption;       // first line of the progress text
  bool CalibrationPass = false;
  long long SequentialNumber = 0;
  long long RecordCount = 0;         // header records read in the period
  std::array<bool, 101> PercentShown{};
  ParticipantAttributeList ParticipantAttributes{};
  int PopulationCode = 0;
  int IsApplicatorAge = 0;
  int TimekeeperAgeGroup = 0;
  int32_t StatisticalWeight = 1;
  ParticipantBody body;              // body weight (kg) and height (cm)
  double lastYield = 0;              // plat::monotonicSeconds of the last turn of the event loop
  bool yielded = false;
};

// One call of RunAggregateAnalysis.
struct DriverRun {
  DriverRun(TolvState& s, plat::Ui& u, RunHost& h, RunSteps& st) : state(s), ui(u), host(h), steps(st) {}
  TolvState& state;
  plat::Ui& ui;
  RunHost& host;
  RunSteps& steps;

  bool PopulationSizeOnly = false;
  SingleIndividual single;
  std::string Step;                  // what the run is doing, for a message on a fault

  // From the pass file (and the run's inputs for what it does not carry).  The settings
  // stay as read; the working values of the run are in values.
  PassFileData pass;
  const RunSettings& settings() const { return pass.run; }
  DriverRunValues values;

  // Population.
  PopulationTables population;
  PopulationCounters counters;

  // Set-up values the sweep reads (the driver's set-up fills them).
  int WaterCommodityInFile = 0;
  int16_t TimekeepingInUse = 0;     // not 0: a contact record of the run uses time in or out
  TimekeeperTables timekeeper;
  // [route row 1..g_NRouteRows][population 1..6]: the populations its scenario file covers.
  std::vector<std::array<int16_t, 7>> RowPopulationFlags;

  IntakeSurvey survey;
  bool surveyLoaded = false;
  SweepState sweep;
  WorkFile trace;                    // PidTemp.txt of a single individual

  std::string programPath(const std::string& name) const;
  std::string titleSuffix() const;
  // The caption of the run's own messages.
  std::string analysisTitle() const;
};

// Shows the message and leaves through the run's exit with status 1.
[[noreturn]] void FailRun(DriverRun& run, const std::string& text, const std::string& title = "",
                          plat::Icon icon = plat::Icon::None);
[[noreturn]] void FailRun(DriverRun& run, const RunFailure& failure);
// Leaves through the run's exit with status (the message has been shown; 0 counts as 1).
[[noreturn]] void StopRun(int status = 1);

// The caption of a run's own messages: "Tolvane", the product suffix, " Analysis".
std::string AnalysisTitle(const TolvState& state);

// The program folder's run lock (TolvState::runLock) held by one step of a run for its
// scope: the buttons take it before the run check writes the value files and the pass
// file, and the run joins their holding (or takes it itself when started headless).  When
// another run of the suite holds the folder, the step is refused after the message naming
// the folder, under the analysis title.
class RunFolderLock {
 public:
  RunFolderLock(TolvState& state, plat::Ui& ui)
      : scope_(state.runLock, state.g_ProgramFolder), held_(plat::RunLockTaken(scope_, ui, AnalysisTitle(state))) {}
  bool held() const { return held_; }

 private:
  plat::FolderLockScope scope_;
  bool held_;
};

// The run.  ParticipantId 0: a population run (or the population-size count); otherwise
// the survey participant of a single-individual run with its TargetIteration.
// PopulationSizeOnly 1: count the population into PopSize.tmp (set back to 0 then).
// RunStatus: 0 success, 1 stopped (a message shown or a cancel; also when another run holds
// the program folder: RunFolderLock), 3 stopped with nothing more to report.
void RunAggregateAnalysis(TolvState& state, plat::Ui& ui, RunHost& host, RunSteps& steps, long long& ParticipantId,
                          int& TargetIteration, int& PopulationSizeOnly, int& RunStatus);
// The same headless, with no later phases.
void RunAggregateAnalysis(TolvState& state, plat::Ui& ui, long long& ParticipantId, int& TargetIteration,
                          int& PopulationSizeOnly, int& RunStatus);

// The intake data sets of the run, parsed once (sets 1 to g_NSetsIntakeData).
void LoadRunSurvey(DriverRun& run);
// The participant look-up file the support file names (its fourth file), and the path
// it is read from: the name found beside the program, else the program folder's path of it.
struct LookupFileLocation {
  std::string name, path;
};
LookupFileLocation ParticipantLookupFile(const DriverRun& run);
// The single individual's survey record by its look-up record (not found: the message,
// status 1); nothing is written.
const IntakeParticipant& FindSingleIndividual(DriverRun& run);
// A period's single individual: its record (FindSingleIndividual), then PidTemp.txt created
// with its first line.
void LocateSingleIndividual(DriverRun& run);
// One sweep over the population (or the single individual) of a period.
void SweepPopulation(DriverRun& run);

// The sweep's pieces, as the steps and tests use them.
// A header record of the walk counted: the progress text of a new whole percentage, or ""
// (a single individual shows none).
std::string CountSweptHeader(DriverRun& run, bool single);
// The progress text of a percentage under the caption.
std::string SweepProgressText(const std::string& caption, int percent);
// A turn of the event loop (at most every 50 ms), then the cancel flag (a cancel leaves
// through the run's exit).
void YieldAndTestCancel(DriverRun& run);
// A participant of the walk: true when it is to be simulated, with the sweep's state set
// up for it (a single individual's first trace lines written); false when it is passed
// over, or when it stops the run (failure set: the run shows it when it gets there).
bool SelectParticipant(DriverRun& run, const IntakeParticipant& p, bool single, RunFailure& failure);
// The progress percentage of recordCount header records of tnhh: 0..100 (100 when tnhh
// is 0 or below, or when the count runs past it).
int ProgressPercent(long long recordCount, int tnhh);
// Val of a one-character field: its digit, else 0.
int FieldDigit(char c);
// Attributes 3 to 7 of a participant (the others 0).
ParticipantAttributeList SweepAttributes(const IntakeParticipant& p);
// Population code 1..6 of an age field.
int PopulationCodeOfAge(int age);
// The timekeeper age group of an age among the groups of the run's tables (0 with none).
int TimekeeperGroupOfAge(const TimekeeperTables& t, int age);

}  // namespace tolv10
