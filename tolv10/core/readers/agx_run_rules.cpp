/*
 * Turns the first fault found in a scenario into the one message the run shows, or into nothing
 * when the scenario passes. Values are searched before rules, and both wordings share a title and
 * an icon.
 */
#include "tolv10/core/readers/agx_run_rules.h"

namespace tolv10 {

std::optional<AgxRunRefusal> UnsoundAgxValue(const AgxRunScenario& read, int route, const std::string& disk) {
  if (const std::optional<agx::UnsoundValue> v = agx::FindUnsoundValue(read, route))
    return UnsoundAgxValueRefusal(disk, v->fault, v->field, v->range);
  // Searched only once no single value has been refused, so a rule's message does not hide the bad
  // value behind it.
  const std::optional<AgxRunBreach> b = RunRuleBreach(read, route);
  if (!b) return std::nullopt;
  return AgxRunRefusal{"In AGX file " + disk + ", " + b->place() + ", " + b->value + ": " + b->rule +
                           " Correct the scenario and run the analysis again. Can't continue.",
                       kAgxReadingTitle, plat::Icon::Information};
}

AgxRunRefusal UnsoundAgxValueRefusal(const std::string& disk, const std::string& fault, const std::string& field,
                                     const std::string& range) {
  return AgxRunRefusal{"File " + disk + " holds " + fault + " as " + field + ", where only " + range +
                           " can stand. Correct the scenario and run the analysis again. Can't continue.",
                       kAgxReadingTitle, plat::Icon::Information};
}

}  // namespace tolv10
