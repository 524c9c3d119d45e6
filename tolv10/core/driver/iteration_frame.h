#pragma once
// The iterations inside the run frame: IterationRunner takes the run's settings and the
// tables of the driver's set-up once per run, and then simulates each participant the
// sweep hands over (its survey days, its matching record, its iterations) with the values
// the run and its passes hold at that moment: the iterations, the seed, the critical-exposure pass,
// the period and its results.  The set-up's tables are read where they are; the runner holds only the
// per-iteration work tables and a few per-file texts.
//
//   IterationRunner iterations;
//   iterations.prepare(run, setup, lookupBytes, matchingFile);    // after SetUpDriver
//   status = iterations.loadDays(run, swept);                    // per participant, then
//   status = iterations.simulate(run, passes, swept, steps, trace);
#include <string>
#include <vector>

#include "tolv10/core/driver/iteration.h"
#include "tolv10/core/driver/iteration_matching.h"
#include "tolv10/core/driver/run_driver.h"
#include "tolv10/core/driver/setup_driver.h"
#include "tolv10/core/driver/setup_passes.h"

namespace tolv10 {

// What the sweep set up for a participant that its iterations read.
struct ParticipantSnapshot {
  SweptParticipant swept;
  const std::string* IntakeFile = nullptr;  // the intake data file of swept.record
  int TimekeeperAgeGroup = 0;
  int32_t StatisticalWeight = 1;
  ParticipantBody body;
  int IsApplicatorAge = 0;
  int PopulationCode = 0;
  ParticipantAttributeList ParticipantAttributes{};
};
// The sweep's state for the participant it stands at.
ParticipantSnapshot SnapshotOf(const DriverRun& run, const SweptParticipant& p);

// The values of the pass and period that a participant's iterations read; the period's
// first day (type 1 draws it per iteration), the iterations (a single individual's
// target) and the seed (a CEC pass sets a seed of 0 to 1) come back.
struct PassView {
  int NIterations = 1;
  int Seed = 0;
  int ClockSeed = 0;  // the run's clock seed (a seed of 0)
  int CecPass = 0;
  bool CecRecords = false;
  int PeriodFirstDay = 0;
  int DaysInPeriod = 1;
  PeriodResults* results = nullptr;  // the users' weights; null: the steps count them
};

class IterationRunner {
 public:
  // Once per run, after the driver's set-up.  lookupBytes: the participant look-up file's
  // contents (a run with a matching file reads matched participants by their number);
  // matching: the run's matching file in memory, or nullptr without one.
  void prepare(DriverRun& run, DriverSetup& setup, const std::string& lookupBytes,
               const DietaryMatchingFile* matching);
  // The survey days of a participant about to be simulated (runs with dietary exposure or
  // water and no matching file).  Returns the run status (1 after its message).
  int loadDays(DriverRun& run, const SweptParticipant& p);
  // The same for the sweep's snapshot of a participant, with the message shown through ui.
  int loadDays(const IntakeSurvey& survey, const ParticipantSnapshot& p, plat::Ui& ui);
  // One participant of the sweep: its matching record (with a matching file), then its
  // iterations in the period the passes stand at.  The period's first day goes back to the
  // passes (analysis type 1 draws it per iteration, and the next participant's seed uses
  // it); the iterations of a single individual and a seed the CEC pass set to 1 go to the
  // run's working values (DriverRunValues).
  // Returns the run status (0, or 1 after the message of the step that stopped).
  int simulate(DriverRun& run, DriverPasses& passes, const SweptParticipant& p, IterationSteps& steps,
               plat::PrintWriter* trace);
  // Iterations first to last (0: the pass's last) of the participant on generator g, the
  // pass's values in pass (and back).  Returns the run status.
  int simulateRange(PassView& pass, const ParticipantSnapshot& p, int first, int last, IterationSteps& steps,
                    IterationGenerator& g, plat::Ui& ui, plat::PrintWriter* trace = nullptr);

  IterationRun iterations;
  RunCounts counts;  // of the run's iterations so far
  IterationPeriod period;
  IterationState state;
  ResidentialRun home;
  ResidentialWork homeWork;

 private:
  AppexposRun model_;
  std::vector<common::LognormalShape> rowShapes_;  // the residue list's lognormal rows
  LibraryShapes libraryShapes_;                    // the libraries' lognormal records
  DegradationTables decay_;                        // the degradation scenarios' factors by day
  TimekeeperTables dayTable_;  // the weekdays, when the run reads no timekeeper file
  std::vector<RowLink> links_;
  ConstantTables constants_;
  std::vector<ParticipantIntake> byNumber_;
  const DietaryMatchingFile* matching_ = nullptr;
  MatchingEntries entries_{};
  SurveyDayTables days_;
  QuarterCalendar quarters_;
  int distinctGroupCodes_ = 0;
};

}  // namespace tolv10
