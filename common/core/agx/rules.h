#pragma once
// The save-time rules of a treatment scenario, with the scenario editor's messages: what its
// schedule editors, its residue scenario store and its save refuse.  The editor applies them
// to what the user typed; a reader that takes a scenario from a file (the aggregate run)
// holds the stored values to the same rules with FindSavedRuleBreach, so that a file edited
// by hand or written by a script is refused where the editor would not have saved it.
//
// Stored values are fractions where the editor shows percentages (day-of-week and schedule
// probabilities, cumulative week probabilities): the rules below take them as stored.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/core/agx/scenario.h"

namespace agx {

// ---------------------------------------------------------------- the editor's messages

// Return of a schedule editor: the seven day boxes cut to thousandths do not add up to
// exactly 100 (sumPercent as the editor adds them).  The regular-interval editor (model 1)
// writes "DAY OF WEEK", the seasonal one "day of week".
std::string DayOfWeekSumMessage(float sumPercent, bool regularEditor);
// The save: the stored day-of-week fractions of set kSA or kPA do not add up to 1.
std::string DaysNotAddingUpMessage(int set);
// The schedule probabilities of a set do not add up to 100 (model 1 and model 2 editors).
std::string ScheduleTotalMessage(int model);
// Model 2, schedule slot s: a probability without applications (message 2), a follow-on
// interval sum beyond the limit at application k (8), applications per year that differ
// from the initial application plus the positive intervals (9).
std::string NoApplicationsMessage(int slot);
std::string IntervalSumMessage(int slot, int application, bool days);
std::string DeclaredApplicationsMessage(int slot, int declared, int counted);
// Model 2 first-application week table: a week above 52 (11), weeks that do not rise (12),
// a cumulative probability below the one above it (13), a last one other than 100 % (14).
std::string WeekAbove52Message();
std::string WeeksNotRisingMessage();
std::string CumulativeFallingMessage();
std::string LastCumulativeMessage();
// Residue scenarios: the persistence box, the through days (message 5), the degradation
// code (3) and parameter (4).
std::string PersistenceRangeMessage();
std::string ThroughDaysMessage();
std::string DegradationCodeMessage();
std::string DegradationParameterMessage();
// Schedule use of the residue scenarios of a route.  Set kSA or kPA.  All-used: scenario
// `all` serves every schedule of the set while scenario `shown` is to serve one of them.
std::string AllSchedulesAssignedMessage(int set, int all, int shown);
// Schedule `schedule` is served by scenario `scenario` already (the statement the editor's
// question opens with).
std::string ScheduleAssignedStatement(int set, int schedule, int scenario);

// ---------------------------------------------------------------- the rules

// Percentages as the editors keep them: floor(v * 1000 + .1) / 1000, worked in double
// precision and held in single precision.
float PercentThousandths(double v);
// The schedule probabilities of a set, added in percent, come to 100 after PercentThousandths.
bool ScheduleTotalIs100(float totalPercent);
// Stored day-of-week fractions (entries 1..7) add up to 1 within the save's margin (.9999 to
// 1.0001, added in single precision).
bool DayFractionsAddUp(const std::array<float, 8>& days);
// The most a model 2 schedule's follow-on intervals may add up to: 365 days or 52 weeks.
int IntervalLimit(bool days);
// Maximum residue persistence of the persistence box: 1 to 365 days.
bool PersistenceInRange(long long days);
// A through day that may follow `previous` (0 for the application day): above it, at most 365.
bool ThroughDayFollows(long long previous, long long day);
// Degradation function code (1 half life, 2 straight line) and parameter (0 to 365 days).
bool DegradationCodeValid(long long code);
bool DegradationDaysValid(double days);
// The position (1..count) of the first stored through day that breaks the rule (entry 1 the
// application day, 0; each later one above the one before it and at most 365); 0 when none.
int FirstBadThroughDay(const std::array<int, kMaxDayEntries + 1>& days, int count);

// A breach of a save-time rule in a stored scenario: where (the set, slot, route and
// residue scenario it lies in, 0 where none), what the file holds there (value, "the
// through days 29 14 7 0") and the editor's message for it.
struct RuleBreach {
  int set = 0;        // kSA or kPA
  int slot = 0;       // schedule slot
  int route = 0;      // 1..3
  int scenario = 0;   // residue scenario 1..40
  std::string value;
  std::string message;
};

// The first breach, in file order, of the rules whose breach changes what a run of a route
// row of `route` draws from the scenario:
//  - of each schedule set the run reads (self application when its probability is not 0,
//    professional application when it is not 1): schedule slots named twice or out of
//    rising order (the run takes the slot named last as the highest); the schedule
//    probabilities adding up to 100 %; under model 2 a probability without applications, a
//    follow-on interval that is not positive (the declared applications then differ from
//    the intervals), intervals beyond 52 weeks or 365 days; the day-of-week probabilities
//    adding up to 1; under model 2 the first-application week table (weeks 1 to 52 rising,
//    cumulative probabilities not falling, the last one 1, or no rows);
//  - of the route's residue scenarios: an "all schedules" entry (-1) that is not the list's
//    only entry, a maximum persistence below 0 or above 365, through days that do not start
//    with 0 and rise up to at most 365, a degradation code other than 1 and 2 and a
//    degradation parameter above 365; a schedule that the route serves with two scenarios
//    (a scenario serving every schedule counts for each).
// namedSlots[kSA], [kPA]: the slot numbers each set named, in file order.  Negative values
// are left to the caller (a reader names them as values no sound file holds).
std::optional<RuleBreach> FindSavedRuleBreach(const AgxScenario& sc, const std::array<std::vector<int>, 3>& namedSlots,
                                              int route);

}  // namespace agx
