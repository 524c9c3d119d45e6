#pragma once
// What a run holds a treatment scenario to before it stores anything of it: the values it
// takes that no sound file holds, and the rules of common/core/agx/rules.h whose breach
// leaves the run's own reading of the file without a sound meaning (common/core/agx/
// run_rules.h finds them; the scenario editor's save holds its files to the same).  What the
// run gives a defined meaning stays: schedule or day-of-week probabilities short of 1 (the
// last schedule, or day, with a probability above 0 takes the rest: a schedule of 0 % is
// never drawn and needs no residue scenario), a day line of seven zeros (every application
// on a Saturday), a week table ending below 1 before week 52 (closed with week 52 at 1),
// through days from a first one above 0, a persistence of 0 or less (never active), any
// finite degradation code and parameter, a week table of a side that draws no first week
// from it, a schedule model other than 1 and 2 (read as seasonal, without follow-on
// intervals), a contact set without periods or a contact index of 0 (no contact), a last
// contact period beyond week 52 (through the year's end).
//
// The run check (the set-up reader's extent pass) and the run's own reading both apply it,
// so that a file changed between the two is refused alike.
#include <optional>
#include <string>

#include "common/core/agx/run_rules.h"
#include "common/core/agx/scenario.h"
#include "tolv10/core/readers/agx_run_conversion.h"

namespace tolv10 {

// The parts of a scenario a run reads, by side k (kSelfSide, kProfessionalSide, the sets'
// own numbers).
static_assert(kSelfSide == agx::kSA && kProfessionalSide == agx::kPA);
using AgxRunSides = agx::RunSides;
inline AgxRunSides RunSides(const agx::AgxScenario& sc) { return agx::SidesARunReads(sc); }

// The first value, in file order, that a run of a route row of `route` takes from the
// scenario and that no sound file holds (agx::FindUnsoundValue); then the first breach of
// the rules the run holds (RunRuleBreach).  The refusal names disk (the file as the disk
// spells it), the route and residue scenario or the schedule set, the value and the rule
// the run holds.
std::optional<AgxRunRefusal> UnsoundAgxValue(const AgxRunScenario& read, int route, const std::string& disk);
// The refusal of a value no sound file holds: fault ("the probability 1.5") as field ("the
// self-application probability") where only range ("probabilities from 0 to 1") can stand.
AgxRunRefusal UnsoundAgxValueRefusal(const std::string& disk, const std::string& fault, const std::string& field,
                                     const std::string& range);

// The first breach, in file order, for a route row of `route` (agx::FindRunBreach).  The
// slots each set named come with the scenario.
using AgxRunBreach = agx::RunBreach;
inline std::optional<AgxRunBreach> RunRuleBreach(const AgxRunScenario& read, int route) {
  return agx::FindRunBreach(read, route);
}

}  // namespace tolv10
