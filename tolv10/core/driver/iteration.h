#pragma once
// SimulateParticipant: the Monte Carlo iterations of one survey participant.  Each
// iteration draws its census region, then, from the re-entry point, is seeded, picks its
// water year and timekeeper patterns, resets its tables, draws the analysis day of type 1,
// writes the single-individual header lines and computes its dietary and water exposure;
// what follows (residential step, daily totals and the records) is handed to the
// IterationSteps the caller gives.
//
// The run's tables are inputs (IterationRun, filled once per run and period from the
// run's set-up); the per-iteration tables (IterationState) are sized once and emptied in
// place, so the iterations allocate nothing.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/textio.h"
#include "platform/core/ui.h"
#include "tolv10/core/driver/daily_tables.h"
#include "tolv10/core/driver/exposure_sources.h"
#include "tolv10/core/driver/iteration_dietary.h"
#include "tolv10/core/driver/iteration_seed.h"
#include "tolv10/core/driver/iteration_start.h"
#include "tolv10/core/residential/appexpos.h"
#include "tolv10/core/residential/body_factor.h"

namespace tolv10 {

// The run's values an iteration reads.
struct IterationRun {
  int g_NIterations = 1;                 // in single-individual mode set to the target iteration
  int g_AnalysisType = 1;
  std::string g_IncludeDietary = "N", g_IncludeNonDietary = "N";
  int g_NWaterYears = 0;
  int g_DataDumpFlag = 0;
  bool TimekeepingInUse = false;         // g_TimekeepingInUse -1
  const TimekeeperTables* timekeeper = nullptr;
  std::array<int, 10> RegionFlags{};     // regions 1..9 chosen
  std::array<float, 10> RegionCumulativeShare{};
  std::array<int, 5> SeasonFlags{};      // 0 all year, 1..4 spring to winter
  long long ParticipantId = 0;           // 0: population run; else the single individual
  int TargetIteration = 0;
  SeedingState seeding;                  // the seed, the critical-exposure pass, MtSeededInRun
  DietaryRun dietary;
  // Items of the single-individual header lines.
  std::string g_ResidueFile, g_Pe1File, g_Pe2File, g_AgmFile;
  int g_IncludeOral = 0, g_IncludeInhal = 0, g_IncludeDermal = 0;

  bool includesDietary() const { return g_IncludeDietary == "Y"; }
  bool includesNonDietary() const { return g_IncludeNonDietary == "Y"; }
  // Types 8, 9 and 10 and a data dump read single days.
  bool keepsDailyValues() const { return g_AnalysisType >= 8 || g_DataDumpFlag != 0; }
};

// The period of the sweep.
struct IterationPeriod {
  int PeriodFirstDay = 0;                // type 1: the random day of the last iteration
  int DaysInPeriod = 1;
};

// The participant being simulated.
struct IterationParticipant {
  long long PID = 0;                     // the participant number (the id asked for, for one individual)
  int TimekeeperGroup = 0;
  ParticipantAttributeList ParticipantAttributes{};  // element 2 set per iteration
  DietaryParticipant dietary;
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
};

// The steps after the dietary step; the default does nothing.  A non-zero status ends
// the run (the step has shown its message).
class IterationSteps {
 public:
  virtual ~IterationSteps() = default;
  // After the passes of an iteration (the trace closed): the daily totals and records.
  virtual int iterationDone(IterationState&, const IterationParticipant&) { return 0; }
};

// The per-iteration resets (every iteration and every recomputation).
void ResetIteration(const IterationRun& run, const IterationPeriod& period, IterationState& st);

// The single-individual header lines of an iteration (before its FOODS section).
void WriteIterationHeader(plat::PrintWriter& w, const IterationRun& run, const IterationPeriod& period);

// The iterations of one participant.  Returns the run status: 0, or 1 after the message
// of a step that ends the run.  trace: the single-individual trace (null in population
// runs); the caller closes it after the call.
int SimulateParticipant(IterationRun& run, IterationPeriod& period, IterationParticipant& who, IterationState& st,
                        IterationGenerator& g, IterationSteps& steps, plat::Ui& ui, plat::PrintWriter* trace);

}  // namespace tolv10
