#pragma once
// The iterations inside the run frame: IterationRunner takes the run's settings and the
// tables of the driver's set-up once per run, the period's values at each period, and then
// simulates each participant the sweep hands over (its survey days, its matching record,
// its iterations).  The set-up's tables are read where they are; the runner holds only the
// per-iteration work tables and a few per-file texts.
//
//   IterationRunner iterations;
//   iterations.prepare(run, setup, lookupBytes, matchingFile);    // after SetUpDriver
//   iterations.startPeriod(firstDay, days, &results, cecPass, writesCecRecords);
//   status = iterations.loadDays(run, swept);                    // per participant, then
//   status = iterations.simulate(run, swept, steps, trace);
#include <string>
#include <vector>

#include "tolv10/core/driver/iteration.h"
#include "tolv10/core/driver/iteration_matching.h"
#include "tolv10/core/driver/run_driver.h"
#include "tolv10/core/driver/setup_driver.h"

namespace tolv10 {

class IterationRunner {
 public:
  // Once per run, after the driver's set-up.  lookupBytes: the participant look-up file's
  // contents (a run with a matching file reads matched participants by their number);
  // matching: the run's matching file in memory, or nullptr without one.
  void prepare(DriverRun& run, DriverSetup& setup, const std::string& lookupBytes,
               const DietaryMatchingFile* matching);
  // At each period of a pass.  cecPass: 0, or the critical-exposure pass 1 or 2;
  // cecRecords: this pass writes critical-exposure records.
  void startPeriod(int periodFirstDay, int daysInPeriod, PeriodResults* results, int cecPass, bool cecRecords);
  // The survey days of a participant about to be simulated (runs with dietary exposure or
  // water and no matching file).  Returns the run status (1 after its message).
  int loadDays(DriverRun& run, const SweptParticipant& p);
  // One participant of the sweep: its matching record (with a matching file), then its
  // iterations.  Returns the run status (0, or 1 after the message of the step that stopped).
  int simulate(DriverRun& run, const SweptParticipant& p, IterationSteps& steps, plat::PrintWriter* trace);

  IterationRun iterations;
  IterationPeriod period;
  IterationState state;
  ResidentialRun home;
  ResidentialWork homeWork;

 private:
  AppexposRun model_;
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
