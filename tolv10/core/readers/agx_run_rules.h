#pragma once
// What a run holds a treatment scenario to before it stores anything of it: the values it
// takes that no sound file holds, and the rules of common/core/agx/rules.h whose breach
// leaves the run's own reading of the file without a sound meaning: a computation that
// fails later in the run, or a reading that is itself plainly at fault (a schedule, a day of
// the week or a table column that the file gives a use and the run then never draws or
// uses, or uses out of its place, or a schedule it draws and then finds no residue scenario
// for).  What the run gives a defined meaning stays: schedule or
// day-of-week probabilities short of 1 (the last schedule, Saturday, takes the rest), a day
// line of seven zeros (every application on a Saturday), a week table ending below 1 before
// week 52 (closed with week 52 at 1), through days from a first one above 0, a persistence
// of 0 or less (never active), any finite degradation code and parameter, a week table of a
// side that draws no first week from it, a schedule model other than 1 and 2 (read as
// seasonal, without follow-on intervals), a contact set without periods or a contact index
// of 0 (no contact), a last contact period beyond week 52 (through the year's end).
//
// The run check (the set-up reader's extent pass) and the run's own reading both apply it,
// so that a file changed between the two is refused alike.
#include <array>
#include <optional>
#include <string>

#include "common/core/agx/scenario.h"
#include "tolv10/core/readers/agx_run_conversion.h"

namespace tolv10 {

// The parts of a scenario a run reads, by side k (kSelfSide, kProfessionalSide): the
// schedule set (its probability is not 0), the day-of-week line (self application: its
// probability is not 0; professional: the self-application probability is below 1), and
// whether the side draws its first week from its first-application week table (its set is
// read and not of regular intervals).
struct AgxRunSides {
  std::array<bool, 3> schedules{}, days{}, weekTable{};
};
AgxRunSides RunSides(const agx::AgxScenario& sc);

// The first value, in file order, that a run of a route row of `route` takes from the
// scenario and that no sound file holds: a household percentage, the self-application
// probability, a schedule or day-of-week probability of a side the run reads, a cumulative
// probability of a week table the run draws from, or a hand-to-mouth percentage of the route
// that is negative (or not finite), a degradation parameter of the route that is not finite,
// or a self-application probability above 1.  Then the first breach of the rules the run
// holds (RunRuleBreach).  The refusal names disk (the file as the disk spells it), the
// route and residue scenario or the schedule set, the value and the rule the run holds.
std::optional<AgxRunRefusal> UnsoundAgxValue(const AgxRunScenario& read, int route, const std::string& disk);
// The refusal of a value no sound file holds: fault ("the probability 1.5") as field ("the
// self-application probability") where only range ("probabilities from 0 to 1") can stand.
AgxRunRefusal UnsoundAgxValueRefusal(const std::string& disk, const std::string& fault, const std::string& field,
                                     const std::string& range);

// A breach of a rule the run holds: where (the side, schedule slot, route and residue
// scenario it lies in, 0 where none), what the file holds there ("the through days 29 14 7
// 0") and the rule, in the run's words.
struct AgxRunBreach {
  int side = 0;       // kSelfSide or kProfessionalSide
  int slot = 0;       // schedule slot
  int route = 0;      // 1..3
  int scenario = 0;   // residue scenario 1..40
  std::string value;
  std::string rule;
};
// The first breach, in file order, for a route row of `route`:
//  - of each schedule set the run reads: a time unit other than weeks for regular schedules
//    (model 1), or other than days or weeks for any other model; a slot given twice; a
//    schedule with a probability above 0 that the run can never draw; under any model but 1
//    (the run reads them all as seasonal) a schedule the run can draw without applications,
//    a follow-on interval below 0 or intervals beyond the year;
//  - of each day-of-week line the run reads: a day with a probability above 0 that the run
//    can never draw;
//  - of each week table the run draws from: weeks not from 1 to 52 rising, cumulative
//    probabilities falling or above 1, a last row below 1 at week 52;
//  - of the route's contact sets (the weekend one where the route splits the week): thru
//    weeks that do not rise from week 1, or reach week 52 before the last period;
//  - of the route's residue scenarios: "every schedule" (-1) elsewhere than first in a list
//    of a side the run reads, a persistence above a year, through days below 0 or not
//    rising; a schedule of a side the run reads that two scenarios serve, and one the run
//    can draw that none serves (named in the scenario editor's words).
// The slots each set named come with the scenario.  Negative and non-finite values are
// UnsoundAgxValue's.
std::optional<AgxRunBreach> RunRuleBreach(const AgxRunScenario& read, int route);

}  // namespace tolv10
