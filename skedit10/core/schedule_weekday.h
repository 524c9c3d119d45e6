#pragma once
// The same-weekday box of the two schedule editors, "Reapplication always on same day of
// week", and its help.  A file keeps the set's weekday rule in the place of a same-weekday
// flag, and a run gives it the opposite meaning of the box's words (agx::RunWeekdayRule):
// a rule of 0 keeps every application on the weekday of the first, a rule r of 1 or more
// draws a new weekday for an application 14 r days or more after the one before.  So the
// box shows and stores the rule as the run reads it, and every file keeps the rule it holds
// unless the user changes the box.  With intervals in days the box does not apply (a run
// places each application its days after the one before): it shows unticked and cannot be
// changed, and the rule stays as it is.
#include <string>

namespace skedit10 {

// The box for the rule the set holds: ticked where every application falls on the weekday
// of the first (a rule of 0, intervals in weeks).
bool SameWeekdayBoxTicked(int rule, bool unitDays);

// The rule Return stores: with intervals in weeks 0 for a ticked box, and for an unticked
// one the rule the set holds where it draws (any rule but 0), else 1 (a new weekday two
// weeks or more after the application before); with intervals in days the rule the set
// holds.
int StoredWeekdayRule(int held, bool ticked, bool unitDays);

// The help's paragraph on the box for the rule the set holds: the regular intervals
// editor's (weeks), or the seasonal editor's (weeks, then what days do with the rule).
std::string SameWeekdayHelp(int held, bool seasonal);

}  // namespace skedit10
