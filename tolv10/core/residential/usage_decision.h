#pragma once
// Whether and how a participant-iteration uses the scenario file of a route row on a day
// (DecideAgxUsage), the residue scenario that serves a schedule (FindContactAssignment) and
// the release of the run's scenario tables (FreeAgxTables).
//
// DecideAgxUsage runs on every residential call: the link codes are classified once per
// run (ClassifyLinkCodes), so a call compares no strings; its trace lines are formatted
// only when a trace writer is given.  Every comparison with a draw u takes the threshold
// rounded to a single; u at or below it means used.
#include <cstdint>
#include <span>

#include "tolv10/core/residential/agx_tables.h"
#include "tolv10/core/residential/appexpos_state.h"
#include "tolv10/core/residential/generators.h"
#include "tolv10/core/trace/individual_trace.h"

namespace tolv10 {

// Results of DecideAgxUsage.
enum UsageResult : int16_t {
  kUsageNoScenario = -1,   // no residue scenario serves the schedule
  kUsageNotUsed = 0,
  kUsageSelf = 1,          // used, self application with the kept schedule
  kUsageProfessional = 2,  // used, professional application with the kept schedule
  kUsageDrawMode = 3,      // used; the mode is still to be drawn
  kUsageSelfOwnSchedule = 4,          // link code 3: self application, own schedule, inherited first day
  kUsageProfessionalOwnSchedule = 5,  // link code 3: professional application
  kUsageIndependent = 6,   // the caller draws use against the household probability
};

// The number of the first residue scenario of the row whose list for the mode (1 self
// application, any other value professional) serves schedule s: a list whose first entry is
// "all schedules" (-1, or 65535 as some lists carry it), or one naming s.  0 when none.
int FindContactAssignment(const AgxRowTables& row, int mode, int schedule);

// What DecideAgxUsage reads besides the state.
struct UsageInputs {
  const AgxScenarioTables* scenarios = nullptr;
  std::span<const RowLink> links;   // rows 1 to n (element 0 unused)
  int RouteRow = 0;
  int Route = 0;
  int DayIndex = 0;                 // 1 for the first day of the period
  int DayOfYear = 0;
  int Region = 0;                   // census region 1 to 9
  trace::TraceWriter trace;
};

// The usage decision of route row in.RouteRow.  Writes the call's LinkCode, InheritFirstDay,
// ScheduleIndex, ResidueScenario, Persistence, the mode flags and ApplicationCount (results 1
// and 2), the state's ResidueScenarioByRoute on the first day, and sets ApplicationMode to 0
// where a group decides against the file.  A link code that is neither a number nor a group
// letter ends the call with "Error @ 33" in call.error.  Compiled for the generators of
// generators.h.
template <class Generator>
int16_t DecideAgxUsage(const UsageInputs& in, AppexposState& st, AppexposCallState& call, ExclusiveGroups& groups,
                       Generator& g);

// The end of a decision that uses the file: the persistence of residue scenario
// call.ResidueScenario, the application count of schedule call.ScheduleIndex and the mode
// flags of the state's mode (kUsageSelf for mode 1, else kUsageProfessional).
inline int16_t CompleteAgxUsage(const AgxRowTables& row, const AppexposState& st, AppexposCallState& call) {
  const auto sc = static_cast<std::size_t>(call.ResidueScenario);
  call.Persistence = sc < row.scenarios.size() ? row.scenarios[sc].PersistenceDays : int16_t{0};
  const bool schedule = call.ScheduleIndex >= 1 && call.ScheduleIndex <= kAgxSchedules;
  const auto s = static_cast<std::size_t>(schedule ? call.ScheduleIndex : 0);
  if (st.ApplicationMode == 1) {
    call.ApplicationCount = schedule ? row.SaApplicationsPerYear[s] : int16_t{0};
    call.IsSelfApplication = 1;
    call.IsProfessionalApplication = 0;
    return kUsageSelf;
  }
  call.ApplicationCount = schedule ? row.PaApplicationsPerYear[s] : int16_t{0};
  call.IsSelfApplication = 0;
  call.IsProfessionalApplication = 1;
  return kUsageProfessional;
}

// The decision of a day after the first (in.DayIndex above 1): the first day's decision is
// kept, with its schedule and the residue scenario the route found; no draw.  DecideAgxUsage
// takes it on those days and adds the trace lines; a call without a trace may take it alone.
// (The row, its link and the route given directly: a call without a trace takes it so.)
inline int16_t KeptAgxUsage(const AgxRowTables& row, const RowLink& link, int route, AppexposState& st,
                            AppexposCallState& call) {
  call.InheritFirstDay = 0;
  call.LinkCode = &link;
  if (st.ApplicationMode == 0) return kUsageNotUsed;
  call.ScheduleIndex = st.ScheduleIndex;
  call.ResidueScenario = st.ResidueScenarioByRoute[static_cast<std::size_t>(route)];
  return CompleteAgxUsage(row, st, call);
}
inline int16_t KeptAgxUsage(const UsageInputs& in, AppexposState& st, AppexposCallState& call) {
  const auto r = static_cast<std::size_t>(in.RouteRow);
  return KeptAgxUsage(in.scenarios->rows[r], in.links[r], in.Route, st, call);
}

// Releases the run's scenario tables after the period of a single-period analysis
// (analysis types 1, 2, 4 and 8 and above) with route rows, unless a CEC analysis with
// percentile bounds still needs them for its second pass.  True when released.
bool FreeAgxTables(int analysisType, int rowCount, int cecPass, int cecBoundMode, AgxScenarioTables& tables);

}  // namespace tolv10
