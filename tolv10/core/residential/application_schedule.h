#pragma once
// The set-up of a scenario file's applications once its mode is decided: the schedule
// draw, the residue scenario that serves the schedule, the persistence, the first
// application of the year (drawn, or inherited through a code-3 link), the follow-on
// applications and the previous year's applications still active at the start of the year.
//
// Runs once per scenario file, participant-iteration and period, on the decision day.  The
// day lists have a fixed capacity (52 applications); nothing is allocated.  Trace lines
// are formatted only when a trace writer is given.
#include <algorithm>
#include <cstdint>

#include "platform/core/numforms.h"
#include "tolv10/core/residential/agx_tables.h"
#include "tolv10/core/residential/appexpos_state.h"
#include "tolv10/core/residential/generators.h"
#include "tolv10/core/residential/usage_decision.h"
#include "tolv10/core/trace/individual_trace.h"

namespace tolv10 {

enum class SetUpOutcome {
  Continue,   // go on with the day's evaluation
  YearOver,   // every application of the year is over: the done flag is set, no exposure today
  Failed,     // call.error holds the error (codes 1, 2, 3, 5)
};

struct ScheduleInputs {
  const AgxRowTables* row = nullptr;
  int Route = 0;
  int DayOfYear = 0;
  int PeriodDays = 0;
  trace::TraceWriter trace;
};

// Sets up self application (mode 1) or professional application (mode 2).  Compiled for the
// generators of generators.h.
template <class Generator>
SetUpOutcome SetUpApplications(const ScheduleInputs& in, int mode, AppexposState& st, AppexposCallState& call,
                               Generator& g);

}  // namespace tolv10
