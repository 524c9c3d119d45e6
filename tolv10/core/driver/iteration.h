#pragma once
// SimulateParticipant: the Monte Carlo iterations of one survey participant.  Each
// iteration draws its census region; then, from the re-entry point, it is seeded, picks its
// water year and timekeeper patterns, resets its tables, draws the analysis day of type 1,
// writes the single-individual header lines and computes its dietary and water exposure
// and its residential exposure.  After the first pass the timekeeping check may send it
// through the same steps once more with the time ratios (keeping the first pass's dietary
// values where the generator stands as it stood before them: the same draws).  Then come
// the data-dump rows, the user test, the tracking of types 8 to 10 and the
// IterationExposure values with their records; the steps of other parts of the driver are
// reached through IterationSteps.
//
// The run's tables are inputs (IterationRun, filled once per run and period from the
// run's set-up); the per-iteration tables (IterationState) are sized once and emptied in
// place, so the iterations allocate nothing.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/textio.h"
#include "platform/core/ui.h"
#include "tolv10/core/driver/daily_tables.h"
#include "tolv10/core/driver/exposure_sources.h"
#include "tolv10/core/driver/iteration_dietary.h"
#include "tolv10/core/driver/iteration_residential.h"
#include "tolv10/core/driver/iteration_seed.h"
#include "tolv10/core/driver/iteration_start.h"
#include "tolv10/core/driver/iteration_totals.h"
#include "tolv10/core/driver/max_tracking.h"
#include "tolv10/core/reports/period_results.h"

namespace tolv10 {

// The run's values an iteration reads.
struct IterationRun {
  int g_NIterations = 1;                 // in single-individual mode set to the target iteration
  int g_AnalysisType = 1;
  int g_LastPeriod = 0;                  // type 9: the window length X
  int g_DataDumpFlag = 0;
  ExposureSources sources;               // the sources of the run and the routes of the total
  bool TimekeepingInUse = false;         // g_TimekeepingInUse -1
  const TimekeeperTables* timekeeper = nullptr;
  std::array<int, 10> RegionFlags{};     // regions 1..9 chosen
  std::array<float, 10> RegionCumulativeShare{};
  std::array<int, 5> SeasonFlags{};      // 0 all year, 1..4 spring to winter
  long long ParticipantId = 0;           // 0: population run; else the single individual
  int TargetIteration = 0;
  SeedingState seeding;                  // the seed, the critical-exposure pass, MtSeededInRun
  DietaryRun dietary;                    // its water years and type are taken from here
  ResidentialRun* residential = nullptr; // with residential exposure
  ResidentialWork* residentialWork = nullptr;
  // Items of the single-individual header lines.
  std::string g_ResidueFile, g_Pe1File, g_Pe2File, g_AgmFile;

  // Types 8, 9 and 10 and a data dump read single days.
  bool keepsDailyValues() const { return g_AnalysisType >= 8 || g_DataDumpFlag != 0; }
};

// The period of the sweep.
struct IterationPeriod {
  int PeriodFirstDay = 0;                // type 1: the random day of the last iteration
  int DaysInPeriod = 1;
  PeriodResults* results = nullptr;      // UserWeightSum and UserCount (WeightedUsers, UnweightedUsers)
};

// The participant being simulated.
struct IterationParticipant {
  long long PID = 0;                     // the participant number (the id asked for, for one individual)
  long long SurveyId = 0;                // the header's id in the survey (messages; 0: not known)
  const std::string* IntakeFile = nullptr;  // the intake data file holding the participant (messages)
  int TimekeeperGroup = 0;
  int32_t StatisticalWeight = 1;         // the survey weight when the run uses them
  float BodyWeight = 0, Height = 0;
  bool PotentialApplicator = false;
  int16_t PopulationCode = 6;
  ParticipantAttributeList ParticipantAttributes{};  // element 2 set per iteration
  const SurveyDayTables* OwnDays = nullptr;          // without a matching file
  std::span<const int16_t> MatchingEntries;          // with one: day d at [d]
  // The iterations of the call: FirstIteration to LastIteration (0: g_NIterations).
  int FirstIteration = 1, LastIteration = 0;
};

// One participant-iteration as its steps leave it.
struct IterationState {
  int Iteration = 0;
  int CensusRegion = 0;
  int32_t IterationSeed = 0;
  int SecondPassFlag = 0;
  int WaterYearIndex = 1;
  TimekeepingWork time;
  IterationExposureTable IterationExposure{};
  int HasDietaryRecords = 0, HasResidentialExposure = 0;
  std::array<int, 5> QuarterDietFlag{}, QuarterResidentialFlag{};
  DietaryResults diet;
  DailyExposureTables daily;             // sized by the period (keepsDailyValues)
  MaximumWindow window;                  // types 8 and 9
  WindowValues windowValues;
  bool user = false;
  // Type 1 iterations whose draws are made and whose residues wait to be evaluated together
  // (sized once for as many as the days in hand, kept from one participant to the next).
  struct BatchedIteration {
    int Iteration, CensusRegion, DayFound, Day, WaterYearIndex, HasDietaryRecords;
    int32_t IterationSeed;
  };
  std::vector<BatchedIteration> batch;
};

// The steps of an iteration that other parts of the driver own.  Each returns the run
// status (0 go on; otherwise the step has shown its message and the run ends).
class IterationSteps : public ExposureSink {
 public:
  // An iteration starts: its census region is drawn (st.CensusRegion), the period's first
  // day is as the iteration found it.
  virtual void startIteration(IterationState&, const IterationPeriod&) {}
  // One call of the residential model (the real one unless a test replaces it).
  virtual void appexpos(AppexposRun& run, const AppexposCall& call, AppexposState& state,
                        InitialResidueTable& residues, AppexposCallState& work, AppexposResult& out,
                        IterationGenerator& g) {
    Appexpos(run, call, state, residues, work, out, g);
  }
  // The data-dump rows (users and non-users alike).
  virtual int dataDumpRows(IterationState&, const IterationParticipant&) { return 0; }
  // A non-user: the zero records of the maximum and quarterly files.
  virtual int nonUserRecords(IterationState&, const IterationParticipant&) { return 0; }
  // Type 10: the quarterly tracking, after which the iteration ends.
  virtual int trackQuarterlyExposure(IterationState&, const IterationParticipant&) { return 0; }
  // After the IterationExposure values: the residential critical-exposure record, the
  // margins of exposure and the maximum-exposure record.
  virtual int residentialCecRecord(IterationState&, const IterationParticipant&) { return 0; }
  virtual int marginsOfExposure(IterationState&, const IterationParticipant&) { return 0; }
  virtual int maximumExposureRecord(IterationState&, const IterationParticipant&) { return 0; }
};

// The per-iteration resets (every iteration and every recomputation).  keepDietary: a
// recomputation that keeps the dietary values of the pass before (st.diet, the daily
// dietary and water values and the flags taken from them); the rest is reset.
void ResetIteration(const IterationRun& run, const IterationPeriod& period, IterationState& st,
                    bool keepDietary = false);

// The random day of an iteration of analysis type 1 as the iteration draws it: its seeding
// with the day of the iteration before, its water year, its day (runs that keep no time;
// the census region drawn before the seeding does not matter).  A sweep on several
// threads works out the chain of days ahead of the iterations with it.  Where the
// iteration seeds its generator afresh from a seed (generators 0 and 2), the day is worked
// out from the seed alone: the draws are not counted and g is left as the chain needs it,
// not as the iteration leaves it.
int NextRandomAnalysisDay(IterationGenerator& g, const IterationRun& run, SeedingState& seeding, int previousDay,
                          int iteration, long long pid);

// The single-individual header lines of an iteration (before its FOODS section).
void WriteIterationHeader(plat::PrintWriter& w, const IterationRun& run, const IterationPeriod& period);

// The iterations of one participant.  Returns the run status: 0, or 1 after the message
// of a step that ends the run.  trace: the single-individual trace (null in
// population runs); the caller closes it after the call.
int SimulateParticipant(IterationRun& run, IterationPeriod& period, IterationParticipant& who, IterationState& st,
                        IterationGenerator& g, IterationSteps& steps, plat::Ui& ui, plat::PrintWriter* trace);

}  // namespace tolv10
