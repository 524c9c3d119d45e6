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

#include "platform/core/textio.h"
#include "tolv10/core/residential/agx_tables.h"
#include "tolv10/core/residential/appexpos_state.h"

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
  plat::PrintWriter* trace = nullptr;
};

namespace detail {
void TraceHead(plat::PrintWriter& w, const RowLink& link, int16_t mode);
void TraceUsageCode(plat::PrintWriter& w, int16_t code);
void TraceDraw(plat::PrintWriter& w, float u, int16_t code);
void TraceScheduleLine(plat::PrintWriter& w, int day, int schedule, int scenario);
}  // namespace detail

// The usage decision of route row in.RouteRow.  Writes the call's LinkCode, InheritFirstDay,
// ScheduleIndex, ResidueScenario, Persistence, the mode flags and ApplicationCount (results 1
// and 2), the state's ResidueScenarioByRoute on the first day, and sets ApplicationMode to 0
// where a group decides against the file.  A link code that is neither a number nor a group
// letter ends the call with "Error @ 33" in call.error.
template <class Generator>
int16_t DecideAgxUsage(const UsageInputs& in, AppexposState& st, AppexposCallState& call, ExclusiveGroups& groups,
                       Generator& g) {
  plat::PrintWriter* w = in.trace;
  const RowLink& link = in.links[static_cast<std::size_t>(in.RouteRow)];
  const AgxRowTables& row = in.scenarios->rows[static_cast<std::size_t>(in.RouteRow)];
  // The row above; the first row of the run has none: not used, probability 0, no code.
  static const RowLink kNoRow{};
  const bool hasAbove = in.RouteRow > 1;
  const RowLink& above = hasAbove ? in.links[static_cast<std::size_t>(in.RouteRow - 1)] : kNoRow;
  const auto region = static_cast<std::size_t>(in.Region >= 0 && in.Region <= 9 ? in.Region : 0);
  const float P = row.HouseholdUseProbability[region];
  const float Pa = hasAbove ? in.scenarios->rows[static_cast<std::size_t>(in.RouteRow - 1)].HouseholdUseProbability[region] : 0.0f;
  const float L = link.LinkPercent;
  const bool aboveUsed = st.ApplicationMode == 1 || st.ApplicationMode == 2;
  const bool firstDay = in.DayIndex <= 1;

  call.InheritFirstDay = 0;
  call.LinkCode = &link;
  if (w) detail::TraceHead(*w, link, st.ApplicationMode);
  const auto code = [&](int16_t c) {
    if (w) detail::TraceUsageCode(*w, c);
  };
  const auto drawn = [&](float u, int16_t c) {
    if (w) detail::TraceDraw(*w, u, c);
  };
  const auto draw = [&]() {
    const float u = g.drawUniform();
    call.u = u;
    return u;
  };
  // The tested value as a single.
  const auto single = [](double x) { return static_cast<float>(x); };

  // The residue scenario of the chosen schedule (on later days the one the route found on
  // its first day), and the completion of a decision: persistence, application count and
  // self or professional application.
  const auto scenarioFound = [&](int schedule) {
    if (!firstDay) {
      call.ResidueScenario = st.ResidueScenarioByRoute[static_cast<std::size_t>(in.Route)];
      return true;
    }
    call.ResidueScenario = static_cast<int16_t>(FindContactAssignment(row, st.ApplicationMode, schedule));
    if (call.ResidueScenario == 0) return false;
    st.ResidueScenarioByRoute[static_cast<std::size_t>(in.Route)] = call.ResidueScenario;
    return true;
  };
  const auto complete = [&]() -> int16_t {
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
  };

  // The link's kind: a number (code 1), empty or a later day (code 19), or a group.
  bool group = false;
  if (link.numeric()) {
    code(1);
  } else if (link.kind == LinkKind::Empty || !firstDay) {
    code(19);
  } else {
    group = true;
  }

  if (group) {
    code(2);
    if (link.kind != LinkKind::Group) {
      call.error = ReportGuardError(33);
      return kUsageNotUsed;
    }
    const auto id = static_cast<std::size_t>(link.codeId);
    if (id < groups.used.size() && groups.used[id]) {
      st.ApplicationMode = 0;
      code(99);
      return kUsageNotUsed;
    }
    code(3);
    code(15);
    const float u = draw();
    float& sum = groups.sums[static_cast<std::size_t>(link.group)];
    const float x = single(static_cast<double>(P) / (1.0 - static_cast<double>(sum)));
    if (x < u) {
      st.ApplicationMode = 0;
      sum = sum + P;
      drawn(u, 1199);
      return kUsageNotUsed;
    }
    if (id < groups.used.size()) groups.used[id] = 1;
    drawn(u, 16);
    return kUsageDrawMode;
  }

  // The linked branch on the first day, else the same-application path.
  if (firstDay && link.kind != LinkKind::One) {
    const double remaining = static_cast<double>(P) - static_cast<double>(L) * static_cast<double>(Pa) / 100.0;
    const float pct = single(static_cast<double>(L) / 100.0);
    // (P - L Pa / 100) / (1 - Pa); with Pa = 1 the file is not used.
    const auto conditional = [&]() {
      return Pa == 1.0f ? -1.0f : single(remaining / (1.0 - static_cast<double>(Pa)));
    };
    const bool aboveCoded = above.kind != LinkKind::Empty;
    switch (link.kind) {
      case LinkKind::Two:
        if (aboveUsed) {
          const float u = draw();
          if (pct < u) {
            drawn(u, 299);
            return kUsageNotUsed;
          }
          call.ScheduleIndex = st.ScheduleIndex;
          if (!scenarioFound(call.ScheduleIndex)) return kUsageNoScenario;
          drawn(u, 1);
          return complete();
        } else {
          if (aboveCoded) {
            if (!above.numeric()) {
              code(399);
              return kUsageNotUsed;
            }
            code(1);
          }
          const float u = draw();
          if (single(remaining) >= u) {
            drawn(u, 4);
            return kUsageDrawMode;
          }
          drawn(u, 499);
          return kUsageNotUsed;
        }
      case LinkKind::Three:
        if (aboveUsed) {
          const float u = draw();
          if (pct < u) {
            drawn(u, 599);
            return kUsageNotUsed;
          }
          drawn(u, 5);
          call.InheritFirstDay = 1;
          const bool self = st.ApplicationMode == 1 ? row.SelfApplicationProbability != 0.0f
                                                    : row.SelfApplicationProbability == 1.0f;
          code(self ? 6 : 7);
          return self ? kUsageSelfOwnSchedule : kUsageProfessionalOwnSchedule;
        } else {
          if (aboveCoded) {
            if (!above.numeric()) {
              code(699);
              return kUsageNotUsed;
            }
            code(8);
          }
          const float u = draw();
          if (conditional() >= u) {
            drawn(u, 9);
            return kUsageDrawMode;
          }
          drawn(u, 799);
          return kUsageNotUsed;
        }
      case LinkKind::Four:
        if (aboveUsed) {
          const float u = draw();
          if (pct >= u) {
            drawn(u, 10);
            return kUsageDrawMode;
          }
          drawn(u, 899);
          return kUsageNotUsed;
        } else {
          if (aboveCoded) {
            code(11);
            if (!above.numeric()) {
              code(999);
              return kUsageNotUsed;
            }
            code(12);
          } else {
            code(13);
          }
          const float u = draw();
          if (conditional() >= u) {
            drawn(u, 14);
            return kUsageDrawMode;
          }
          drawn(u, 1099);
          return kUsageNotUsed;
        }
      default:
        code(17);
        return kUsageIndependent;
    }
  }

  // The same application as before.
  if (st.ApplicationMode == 0) {
    code(199);
    return kUsageNotUsed;
  }
  code(8);
  call.ScheduleIndex = st.ScheduleIndex;
  if (!scenarioFound(call.ScheduleIndex)) return kUsageNoScenario;
  if (w) detail::TraceScheduleLine(*w, in.DayOfYear, call.ScheduleIndex, call.ResidueScenario);
  return complete();
}

// Releases the run's scenario tables after the period of a single-period analysis
// (analysis types 1, 2, 4 and 8 and above) with route rows, unless a CEC analysis with
// percentile bounds still needs them for its second pass.  True when released.
bool FreeAgxTables(int analysisType, int rowCount, int cecPass, int cecBoundMode, AgxScenarioTables& tables);

}  // namespace tolv10
