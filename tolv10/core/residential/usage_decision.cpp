/*
 * Decides whether the product of one route row is used, from the row's link code, the outcome of
 * the row above and the household use probabilities. The link codes are classified once into
 * kinds, which the decision then branches on. The application mode and schedule in the run state
 * carry from one row to the next and from day to day, so rows must be decided in order. A decision
 * to use a product ends either with a schedule and its residue scenario or with a return code that
 * leaves the rest to the caller.
 */
#include "tolv10/core/residential/usage_decision.h"

#include <algorithm>
#include <string_view>

#include "platform/core/numforms.h"

namespace tolv10 {

// Row 0 is skipped. The return value is the number of distinct letter codes, which are numbered
// from 0 in order of first appearance.
int ClassifyLinkCodes(std::vector<RowLink>& links) {
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::vector<std::string> distinct;
  for (std::size_t r = 1; r < links.size(); ++r) {
    RowLink& l = links[r];
    const std::string& c = l.LinkCode;
    l.group = l.codeId = 0;
    // Must come before the letter search, since an empty text is found at position 0 and would
    // pass for group 1.
    if (c.empty()) {
      l.kind = LinkKind::Empty;
    } else if (plat::isNumeric(c)) {
      l.kind = c == "1" ? LinkKind::One : c == "2" ? LinkKind::Two : c == "3" ? LinkKind::Three
                                        : c == "4" ? LinkKind::Four : LinkKind::OtherNumber;
    } else if (const std::size_t at = kLetters.find(c); at != std::string_view::npos) {
      // The search accepts any run of consecutive letters: C and CD both start at position 2 and
      // get group 3, but they have different codeId values. CA or a lower-case letter is not found
      // and becomes Invalid.
      l.kind = LinkKind::Group;
      l.group = static_cast<int16_t>(at + 1);
      std::size_t id = 0;
      while (id < distinct.size() && distinct[id] != c) ++id;
      if (id == distinct.size()) distinct.push_back(c);
      l.codeId = static_cast<int16_t>(id);
    } else {
      l.kind = LinkKind::Invalid;
    }
  }
  return static_cast<int>(distinct.size());
}

// Returns the lowest-numbered scenario whose list for this mode names the schedule, or 0 when none
// does. Both counts are clamped to the storage, so a table without scenarios gives 0.
int FindContactAssignment(const AgxRowTables& row, int mode, int schedule) {
  const int count = std::min<int>(row.ResidueScenarioCount, static_cast<int>(row.scenarios.size()) - 1);
  for (int j = 1; j <= count; ++j) {
    const AgxResidueScenario& sc = row.scenarios[static_cast<std::size_t>(j)];
    const auto& list = mode == 1 ? sc.SaScheduleList : sc.PaScheduleList;
    const int n = std::min<int>(mode == 1 ? sc.SaScheduleCount : sc.PaScheduleCount, kAgxScheduleList);
    // A code for all schedules counts only in the first list element, and is tested before the
    // list's own count matters.
    if (list[1] == kAllSchedules || list[1] == kAllSchedulesAlso) return j;
    for (int e = 1; e <= n; ++e)
      if (list[static_cast<std::size_t>(e)] == schedule) return j;
  }
  return 0;
}

// Takes at most one draw per call, and none when the outcome is already settled, so adding or
// moving a draw shifts the random sequence of everything after it. A draw equal to the tested
// probability counts as use in every branch. RouteRow indexes the links and the scenario rows
// without a check.
template <class Generator>
int16_t DecideAgxUsage(const UsageInputs& in, AppexposState& st, AppexposCallState& call, ExclusiveGroups& groups,
                       Generator& g) {
  const trace::TraceWriter w = in.trace;
  const RowLink& link = in.links[static_cast<std::size_t>(in.RouteRow)];
  const AgxRowTables& row = in.scenarios->rows[static_cast<std::size_t>(in.RouteRow)];
  // The household probabilities are read on the first day only (the later days keep the
  // decision).
  const auto region = static_cast<std::size_t>(in.Region >= 0 && in.Region <= 9 ? in.Region : 0);
  const auto householdP = [&]() { return row.HouseholdUseProbability[region]; };
  // Read before this call changes the mode, so on the first day it still describes the row decided
  // before this one.
  const bool aboveUsed = st.ApplicationMode == 1 || st.ApplicationMode == 2;
  const bool firstDay = in.DayIndex <= 1;

  call.InheritFirstDay = 0;
  call.LinkCode = &link;
  // The head copies the link code: built only when tracing.
  if (w) w.put(trace::UsageHead{link.LinkCode, link.LinkPercent, st.ApplicationMode});
  const auto code = [&](int16_t c) { w.code(c); };
  const auto drawn = [&](float u, int16_t c) { w.put(trace::Draw{u, c}); };
  const auto draw = [&]() {
    const float u = g.drawUniform();
    call.u = u;
    return u;
  };
  // The tested value as a single.
  const auto single = [](double x) { return static_cast<float>(x); };

  // The residue scenario of the schedule chosen on the first day (the later days keep it:
  // KeptAgxUsage), and the completion of a decision: persistence, application count and
  // self or professional application.
  const auto scenarioFound = [&](int schedule) {
    // A result of 0 leaves the route's stored scenario untouched, and the callers return
    // kUsageNoScenario.
    call.ResidueScenario = static_cast<int16_t>(FindContactAssignment(row, st.ApplicationMode, schedule));
    if (call.ResidueScenario == 0) return false;
    st.ResidueScenarioByRoute[static_cast<std::size_t>(in.Route)] = call.ResidueScenario;
    return true;
  };
  const auto complete = [&]() -> int16_t { return CompleteAgxUsage(row, st, call); };

  // The link's kind: a number (code 1), empty or a later day (code 19), or a group.
  bool group = false;
  // A letter code is played out on the first day only; on later days it takes code 19 and falls
  // through to the same-application path.
  if (link.numeric()) {
    code(1);
  } else if (link.kind == LinkKind::Empty || !firstDay) {
    code(19);
  } else {
    group = true;
  }

  if (group) {
    code(2);
    // Of the kinds that get this far only Invalid fails here, and it ends with an error and no
    // draw.
    if (link.kind != LinkKind::Group) {
      call.error = ReportGuardError(33);
      return kUsageNotUsed;
    }
    const auto id = static_cast<std::size_t>(link.codeId);
    // Once one row of a code is used, the other rows with that code are excluded without a draw.
    if (id < groups.used.size() && groups.used[id]) {
      st.ApplicationMode = 0;
      code(99);
      return kUsageNotUsed;
    }
    code(3);
    code(15);
    const float u = draw();
    const float P = householdP();
    float& sum = groups.sums[static_cast<std::size_t>(link.group)];
    // The row's probability given that the group's earlier rows were not used. For rows of 0.2,
    // 0.3 and 0.5 the tests are 0.2, then 0.3 / 0.8 = 0.375, then 0.5 / 0.5 = 1, so each row keeps
    // its own overall probability.
    const float x = single(static_cast<double>(P) / (1.0 - static_cast<double>(sum)));
    if (x < u) {
      st.ApplicationMode = 0;
      // Only a failed draw adds to the sum. It is kept by first letter, so A and AB share it,
      // while the used flags are kept by whole code.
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
    // The row above; the first row of the run has none: not used, probability 0, no code.
    static const RowLink kNoRow{};
    const bool hasAbove = in.RouteRow > 1;
    const RowLink& above = hasAbove ? in.links[static_cast<std::size_t>(in.RouteRow - 1)] : kNoRow;
    const float P = householdP();
    const float Pa =
        hasAbove ? in.scenarios->rows[static_cast<std::size_t>(in.RouteRow - 1)].HouseholdUseProbability[region] : 0.0f;
    const float L = link.LinkPercent;
    // What is left of P after the uses that come through the link. With P = 0.3, L = 50 and Pa =
    // 0.4 it is 0.3 - 0.2 = 0.1, and the conditional value is 0.1 / 0.6 = 0.167; then 0.4 * 0.5 +
    // 0.6 * 0.167 gives back 0.3.
    const double remaining = static_cast<double>(P) - static_cast<double>(L) * static_cast<double>(Pa) / 100.0;
    const float pct = single(static_cast<double>(L) / 100.0);
    // (P - L Pa / 100) / (1 - Pa); with Pa = 1 the file is not used.
    const auto conditional = [&]() {
      // The -1 lies below every draw from 0 up, so the test fails, and it avoids a division by 0.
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
          // Takes over the schedule of the row above, but looks up the scenario in this row's own
          // table.
          call.ScheduleIndex = st.ScheduleIndex;
          if (!scenarioFound(call.ScheduleIndex)) return kUsageNoScenario;
          drawn(u, 1);
          return complete();
        } else {
          if (aboveCoded) {
            // A row above with a letter or invalid code ends the decision before any draw is
            // taken.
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
          // Keeps the kind of applicator of the row above where this row allows it. A self
          // probability of 0.5 gives self after self and professional after professional; 0 always
          // gives professional and 1 always self.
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
            // Unlike kinds Two and Three, the mode is not taken from the row above but left to be
            // drawn.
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
      // Reached by an empty code and by numbers other than 1 to 4, without a draw.
      default:
        code(17);
        return kUsageIndependent;
    }
  }

  // The same application as before.
  if (st.ApplicationMode == 0) {
    // Kind One on the first day, and every kind on later days, arrives here; an earlier outcome of
    // not used simply stands.
    code(199);
    return kUsageNotUsed;
  }
  code(8);
  if (!firstDay) {
    const int16_t kept = KeptAgxUsage(in, st, call);
    w.put(trace::KeptSchedule{in.DayOfYear, call.ScheduleIndex, 0, call.ResidueScenario});
    return kept;
  }
  // First day of kind One: the use above is repeated with the same schedule and no draw.
  call.ScheduleIndex = st.ScheduleIndex;
  if (!scenarioFound(call.ScheduleIndex)) return kUsageNoScenario;
  w.put(trace::KeptSchedule{in.DayOfYear, call.ScheduleIndex, 0, call.ResidueScenario});
  return complete();
}

// The template's body is in this source file, so each generator type a caller uses needs an
// instantiation here to link.
template int16_t DecideAgxUsage(const UsageInputs&, AppexposState&, AppexposCallState&, ExclusiveGroups&,
                                IterationGenerator&);
template int16_t DecideAgxUsage(const UsageInputs&, AppexposState&, AppexposCallState&, ExclusiveGroups&,
                                ScriptedDraws&);

// Releases the tables only for analysis types 1, 2, 4 and 8 or more, with at least one row and no
// second pass to come. Type 2 with cecPass 1 and cecBoundMode 2 keeps them and returns false.
bool FreeAgxTables(int analysisType, int rowCount, int cecPass, int cecBoundMode, AgxScenarioTables& tables) {
  const bool singlePeriod = analysisType == 1 || analysisType == 2 || analysisType == 4 || analysisType >= 8;
  const bool noSecondPass = cecPass == 0 || (cecPass == 1 && cecBoundMode == 1);
  if (!singlePeriod || rowCount < 1 || !noSecondPass) return false;
  tables.release();
  return true;
}

}  // namespace tolv10
