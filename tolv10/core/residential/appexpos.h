#pragma once
// Appexpos: the residential exposure that one scenario file gives one participant-iteration
// on one day of the period and one route.  It decides (on the first day) whether and how
// the household uses the treatment, sets up the schedule and dates, evaluates every
// application active on the day (contact x residue x body factor, degraded, corrected for
// the time available) and adds the exposure by route; on a self-application day the
// applicator exposure of the participant who applies.
//
// The suite's hottest loop: no allocation, no table cleared, no string work, nothing
// formatted with tracing off.  A computation error leaves the call at once with the
// error in the result (status 1); nothing escapes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "tolv10/core/residential/application_schedule.h"
#include "tolv10/core/residential/appexpos_state.h"
#include "tolv10/core/residential/body_factor.h"
#include "tolv10/core/residential/degradation.h"
#include "tolv10/core/residential/generators.h"
#include "tolv10/core/residential/record_evaluation.h"
#include "tolv10/core/residential/timekeeper_tables.h"
#include "tolv10/core/residential/usage_decision.h"

namespace tolv10 {

inline constexpr int kPeriodDayLimit = 365;   // day indexes 0 to 365 of the time tables

// The timekeeping part of the run's work arrays for one participant-iteration.
struct TimekeepingWork {
  int seasons = 0;
  std::vector<float> availableIn, availableOut;   // (season 1..S, day type 0..1)
  // (route 0..3, day index 0..365) and (day index, route 0..3).
  std::array<std::array<float, kPeriodDayLimit + 1>, 4> claimedIn{}, claimedOut{};
  std::array<std::array<float, 4>, kPeriodDayLimit + 1> ratioIn{}, ratioOut{};

  void resize(int seasonCount) {
    seasons = seasonCount < 0 ? 0 : seasonCount;
    availableIn.assign(static_cast<std::size_t>(seasons + 1) * 2, 0.0f);
    availableOut.assign(static_cast<std::size_t>(seasons + 1) * 2, 0.0f);
  }
  float& inside(int season, int dayType) { return availableIn[static_cast<std::size_t>(season) * 2 + static_cast<std::size_t>(dayType)]; }
  float& outside(int season, int dayType) { return availableOut[static_cast<std::size_t>(season) * 2 + static_cast<std::size_t>(dayType)]; }
};

// The day-0 residues of the applications of one scenario file: (route 1..3, application
// 1..52, year 1..2).
struct InitialResidueTable {
  std::array<std::array<std::array<float, 3>, kAgxApplications + 1>, 4> InitialResidues{};
  std::array<std::array<std::array<int16_t, 3>, kAgxApplications + 1>, 4> InitialResidueDrawn{};
  // The start of a scenario file of a participant-iteration.
  void clear() {
    for (auto& r : InitialResidueDrawn)
      for (auto& a : r) a.fill(0);
  }
};

// The run's inputs of every call.
struct AppexposRun {
  EvaluationContext eval;                 // libraries, tables, value files, constants, shared values
                                          // (its call part set by each call)
  std::span<const RowLink> links;         // rows 1..n
  const TimekeeperTables* days = nullptr; // DayIsWeekday, DaySeason
  const DegradationTables* decay = nullptr;  // prepared once per run; null: each factor worked out
  TimekeepingWork* time = nullptr;        // when timekeeping is in use
  ParticipantBody body;
  ExclusiveGroups* groups = nullptr;
};

// Arguments of one call.
struct AppexposCall {
  bool FirstRouteOfDay = false;
  int Route = 0;
  int RouteRow = 0;
  trace::TraceWriter trace;               // TraceOn: a writer with a stream
  int16_t PopulationCode = 0;
  int16_t ApplicatorFlag = 0;
  int PeriodDays = 0;
  int DayIndex = 0;
  int PeriodStartDay = 0;
  ParticipantAttributeList ParticipantAttributes{};
  int16_t SecondPass = 0;
  int16_t ResidueRouteSharing = 0, ContactRouteSharing = 0;   // of the scenario file
};

// Results of one call.
struct AppexposResult {
  std::array<float, 4> OccupantExposure{};
  std::array<float, 4> ApplicatorExposure{};
  int16_t ExposedToday = 0;
  int16_t Status = 0;
  ComputationError error;
};

// One call: the driver has cleared `out` before it.  Compiled for the generators of
// generators.h.
template <class Generator>
void Appexpos(AppexposRun& run, const AppexposCall& call, AppexposState& state, InitialResidueTable& residues,
              AppexposCallState& work, AppexposResult& out, Generator& g);

}  // namespace tolv10
