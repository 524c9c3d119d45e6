#include "tolv10/core/residential/application_schedule.h"

#include <algorithm>
#include <array>

#include "common/core/agx/rules.h"
#include "platform/core/numforms.h"

namespace tolv10 {

namespace {

// Weekday 1 to 7 of a draw: the smallest j with u < cumulative(j); a draw above them all
// takes the last day with a probability above 0 (Saturday when every day has 0).
int WeekdayOf(float u, const std::array<float, 8>& cumulative) { return agx::DrawnEntry(cumulative.data(), 7, u); }

}  // namespace

template <class Generator>
SetUpOutcome SetUpApplications(const ScheduleInputs& in, int mode, AppexposState& st, AppexposCallState& call,
                               Generator& g) {
  const trace::TraceWriter w = in.trace;
  const AgxRowTables& row = *in.row;
  const bool self = mode == 1;
  const auto k = static_cast<std::size_t>(self ? 1 : 2);

  // 1. Mode.
  call.IsSelfApplication = self ? 1 : 0;
  call.IsProfessionalApplication = self ? 0 : 1;
  st.ApplicationMode = static_cast<int16_t>(self ? 1 : 2);

  // 2. Schedule: a draw above the total (probabilities short of 1, if only by rounding)
  // takes the last schedule with a probability above 0, never one of 0 %, which no residue
  // scenario needs to serve.
  const int n = self ? row.SaHighestSchedule : row.PaHighestSchedule;
  const auto& cumulative = self ? row.SaScheduleCumProbability : row.PaScheduleCumProbability;
  const float us = g.drawUniform();
  call.u = us;
  const int s = agx::DrawnEntry(cumulative.data(), n, us);
  call.ScheduleIndex = st.ScheduleIndex = static_cast<int16_t>(s);

  // 3. Residue scenario.
  const int scenario = FindContactAssignment(row, mode, s);
  if (scenario == 0) {
    call.error = ReportComputationError(self ? 1 : 5);
    return SetUpOutcome::Failed;
  }
  call.ResidueScenario = static_cast<int16_t>(scenario);
  st.ResidueScenarioByRoute[static_cast<std::size_t>(in.Route)] = call.ResidueScenario;

  // 4. Contact set and persistence.
  call.ContactSet = 0;
  const int P = row.scenarios[static_cast<std::size_t>(scenario)].PersistenceDays;
  call.Persistence = static_cast<int16_t>(P);
  const int model = self ? row.SaScheduleModel : row.PaScheduleModel;
  w.put(trace::ActivePeriod{P});
  w.put(trace::ScheduleDraw{us, s, 0, scenario, call.InheritFirstDay, model});

  // 5. Interval in weeks of a regular schedule.
  const auto ss = static_cast<std::size_t>(s >= 0 && s <= kAgxSchedules ? s : 0);
  const int apps = std::clamp<int>(self ? row.SaApplicationsPerYear[ss] : row.PaApplicationsPerYear[ss], 0, kAgxApplications);
  call.ApplicationCount = static_cast<int16_t>(apps);
  const auto& offset = self ? row.SaApplicationOffset[ss] : row.PaApplicationOffset[ss];
  const bool regular = model == 1;
  const int weeks = apps == 1 ? 52 : static_cast<int>(plat::roundHalfEven(static_cast<double>(offset[2]) / 7.0));
  const auto& weekdays = self ? row.SaWeekdayCumProbability : row.PaWeekdayCumProbability;

  // 6. First application day; the lists start empty.
  ApplicationDayList& T = call.ThisYearDays;
  ApplicationDayList& carried = call.CarryOverList;
  for (int i = 0; i <= apps; ++i) T[static_cast<std::size_t>(i)] = carried[static_cast<std::size_t>(i)] = 0;
  const bool inherit = call.InheritFirstDay == 1;
  if (!inherit) {
    const float uw = g.drawUniform();
    call.u = uw;
    int week = 0;
    if (regular) {
      if (row.ScheduleTimeUnit[k] == 1) {
        call.error = ReportComputationError(2);
        return SetUpOutcome::Failed;
      }
      for (int i = 1; i <= weeks; ++i)
        if (static_cast<float>(static_cast<double>(i) / static_cast<double>(weeks)) >= uw) {
          week = i;
          break;
        }
    } else {
      for (int i = 1; i <= kAgxWeeks; ++i)
        if (uw < row.FirstWeekCumProbability[static_cast<std::size_t>(i)][k]) {
          week = i;
          break;
        }
      // A table built by single sums may end just below 1: a draw above it takes the last
      // week with a probability above 0, as a schedule or weekday draw takes the rest (never
      // a week after the table's last one, which the table gives no probability).
      if (week == 0 && row.FirstWeekCumProbability[kAgxWeeks][k] >= 0.9999f) {
        std::array<float, kAgxWeeks + 1> weeksUpTo{};
        for (std::size_t i = 0; i <= kAgxWeeks; ++i) weeksUpTo[i] = row.FirstWeekCumProbability[i][k];
        week = agx::RestEntry(weeksUpTo.data(), kAgxWeeks);
      }
    }
    if (week == 0) {
      call.error = ReportComputationError(3);
      return SetUpOutcome::Failed;
    }
    w.code(20);
    w.put(trace::WeekDraw{uw, week});
    const float ud = g.drawUniform();
    call.u = ud;
    const int weekday = WeekdayOf(ud, weekdays);
    T[1] = 7 * (week - 1) + weekday;
    st.ApplicationDays[1] = T[1];
    w.put(trace::FirstDateDraw{ud, weekday, T[1]});
  } else {
    w.code(21);
    w.put(trace::CopiedDate{st.ApplicationDays[1]});
    T[1] = st.ApplicationDays[1];
  }

  // 7. Year over.
  const int last = apps >= 2 ? offset[static_cast<std::size_t>(apps)] : 0;
  if (in.DayOfYear >= T[1] + last + P) {
    st.ApplicationDays[0] = 1;
    w.code(2299);
    w.put(trace::Expiry{last, T[1] + last + P});
    return SetUpOutcome::YearOver;
  }
  w.code(22);
  w.put(trace::ApplicationCount{apps});

  // 8. Follow-on applications.
  st.DatesWrapped = 0;
  const int firstWeekday = ((T[1] - 1) % 7 + 7) % 7 + 1;
  const int rule = row.WeekdayRule[k];
  if (apps > 1) {
    w.code(23);
    for (int a = 2; a <= apps; ++a) {
      const auto ka = static_cast<std::size_t>(a);
      if (rule == 0) {
        T[ka] = T[1] + offset[ka];
      } else {
        const int gap = a == 2 ? offset[2] : offset[ka] - offset[ka - 1];
        int weekday = firstWeekday;
        if (gap >= 14 * rule) {
          const float u = g.drawUniform();
          call.u = u;
          weekday = WeekdayOf(u, weekdays);
        }
        T[ka] = T[1] - firstWeekday + weekday + offset[ka];
      }
      if (!regular && T[ka] > 365) {
        T[ka] -= 365;
        st.DatesWrapped = 1;
      }
      w.put(trace::FollowOn{a, T[ka], st.DatesWrapped});
      st.ApplicationDays[ka] = T[ka];
      if (regular && T[ka] > in.DayOfYear + in.PeriodDays - 1) {
        w.code(2699);
        break;
      }
      w.code(26);
    }
  } else {
    w.code(24);
  }

  // 9. The previous year's applications still active.  Entries this step does not reach
  // must not keep another file's dates: they are emptied first (the inherited first entry
  // of a regular schedule is read below and stays).
  for (int a = regular && inherit ? 2 : 1; a <= apps; ++a) st.CarryOverDays[static_cast<std::size_t>(a)] = 0;
  if (regular) {
    st.CarryOverCount = static_cast<int16_t>(apps);
    int stop = 0;
    for (int a = 1; a <= apps; ++a) {
      const auto ka = static_cast<std::size_t>(a);
      carried[ka] = inherit && a == 1 ? st.CarryOverDays[1] : T[1] - 7 * weeks * a + 365;
      st.CarryOverDays[ka] = carried[ka];
      if (carried[ka] + P - 1 <= 365) {
        st.CarryOverCount = static_cast<int16_t>(a - 1);
        stop = a;
        break;
      }
    }
    w.code(1);
    w.put(trace::CarriedCount{st.CarryOverCount});
    if (st.CarryOverCount != 0 && stop != 0) w.put(trace::CarriedDate{stop, carried[static_cast<std::size_t>(stop)]});
  } else {
    w.code(2);
    for (int a = apps; a >= 1; --a) {
      const auto ka = static_cast<std::size_t>(a);
      const int lastDay = T[ka] + P - 1;
      if (st.DatesWrapped == 0 && lastDay <= 365) {
        w.code(2799);
        break;
      }
      w.code(27);
      if (lastDay > 365) {
        carried[ka] = st.CarryOverDays[ka] = lastDay - 365;
        w.put(trace::CarriedDate{a, lastDay - 365});
      } else {
        w.put(trace::CarriedDate{a, 2499});
      }
    }
  }
  return SetUpOutcome::Continue;
}

template SetUpOutcome SetUpApplications(const ScheduleInputs&, int, AppexposState&, AppexposCallState&,
                                        IterationGenerator&);
template SetUpOutcome SetUpApplications(const ScheduleInputs&, int, AppexposState&, AppexposCallState&,
                                        ScriptedDraws&);

}  // namespace tolv10
