/*
 * Works out what the same-weekday box shows, stores and explains by putting a rule to
 * agx::RunWeekdayRule, so that box and help follow the run's own reading. The helper use() builds
 * a throwaway schedule set for each question; the functions look at the kind that comes back, and
 * the help also puts its gap into words through redrawn(). Nothing is kept between calls.
 */
#include "skedit10/core/schedule_weekday.h"

#include "common/core/agx/rules.h"
#include "common/core/agx/run_rules.h"

namespace skedit10 {

namespace {

// What a run makes of `rule` with intervals in days or in weeks.
agx::WeekdayRuleUse use(int rule, bool unitDays) {
  agx::ApplicationScheduleSet set;
  set.ScheduleModel = 2;
  set.TimeUnits = unitDays ? agx::kDaysUnit : agx::kWeeksUnit;
  set.SameWeekday = rule;
  return agx::RunWeekdayRule(set);
}

// The applications whose day of week a drawing rule selects anew.
std::string redrawn(const agx::WeekdayRuleUse& u) {
  if (u.gapDays <= 0) return "every follow-on application";
  // The gap is counted in days, so for weeks it is divided by 7: 14 reads "2 or more weeks".
  const int gap = u.inDays ? u.gapDays : u.gapDays / 7;
  return "apps occurring " + std::to_string(gap) + (u.inDays ? " or more days" : " or more weeks") +
         " after the previous application";
}

}  // namespace

bool SameWeekdayBoxTicked(int rule, bool unitDays) {
  return use(rule, unitDays).kind == agx::WeekdayRuleUse::Kind::SameWeekday;
}

int StoredWeekdayRule(int held, bool ticked, bool unitDays) {
  if (unitDays) return held;
  if (ticked) return 0;
  return use(held, false).kind == agx::WeekdayRuleUse::Kind::Redrawn ? held : 1;
}

std::string SameWeekdayHelp(int held, bool seasonal) {
  // The rule goes through StoredWeekdayRule as if unticked, so the text tells what unticking would
  // give: a held 0 is described as rule 1.
  std::string text = std::string("Reapplication always on same day of week") +
                     (seasonal ? " (time units in weeks)" : "") +
                     ": If this is checked, all applications will occur on the same day of the week as the first "
                     "application of the year. If this is not checked, the day of week for " +
                     redrawn(use(StoredWeekdayRule(held, false, false), false)) +
                     " will be selected anew using the same prob schedule.";
  if (!seasonal) return text;
  const agx::WeekdayRuleUse days = use(held, true);
  text += " With time units in days, each follow-on application falls the entered number of days after the previous "
          "one";
  if (days.kind == agx::WeekdayRuleUse::Kind::Redrawn)
    text += ", and the day of week for " + redrawn(days) + " is moved by a day selected anew (the rule of this file)";
  return text + "; this box does not apply.";
}

}  // namespace skedit10
