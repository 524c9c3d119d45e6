/*
 * Holds a treatment scenario's stored values to their rules and words the messages for the
 * breaches. The search functions hand back the position of the first breach, or 0 (for a week
 * table, an empty result) when the rule holds, and a caller can put that position into the
 * matching message. The checks on draws first build a table of running sums from the stored
 * probabilities and then ask CanBeDrawn about single entries of it. Lists count from 1; entry 0 is
 * either passed over or serves as the zero that running sums start from. Nothing is kept between
 * calls, so the functions can be called in whatever order suits.
 */
#include "common/core/agx/rules.h"

#include <algorithm>
#include <cmath>

#include "platform/core/numforms.h"

namespace agx {

namespace {

std::string num(long long v) { return std::to_string(v); }

}  // namespace

// ---------------------------------------------------------------- messages

std::string DayOfWeekSumMessage(float sumPercent, bool regularEditor) {
  return std::string("Sum of probabilities of application by ") + (regularEditor ? "DAY OF WEEK" : "day of week") +
         " is " + plat::bareForm(sumPercent) + "%. This must equal 100%";
}

// Here every value but kPA reads as Self-Application, while the messages further down test for kSA
// and give the professional wording otherwise. Pass one of these two constants and nothing else,
// or the messages will disagree about the set.
std::string DaysNotAddingUpMessage(int set) {
  return std::string("Application day of week probabilities for ") +
         (set == kPA ? "Prof-Application" : "Self-Application") + " do not add to 100%";
}

std::string ScheduleTotalMessage(int model) {
  return model == 1 ? "Total probability of valid application schedules must add to 100.00"
                    : "The total probability of all Application Schedules does not equal 100.";
}

std::string NoApplicationsMessage(int slot) {
  return "Schedule #" + num(slot) + " has a probability assigned but no applications.";
}

std::string ApplicationsRangeMessage(int slot) {
  return "For index" + plat::strForm(slot) + " the number of applications per year must be between " +
         num(kLeastApplications) + " and " + num(kMostApplications) + ".";
}

// The limit in the text comes from FollowOnLimit, the same function FirstApplicationBeyondYear
// tests against, so the number shown cannot drift from the number enforced. Pass the same value of
// days to both.
std::string IntervalSumMessage(int slot, int application, bool days) {
  return "For Application Schedule #" + plat::strForm(slot) + " at app #" + plat::strForm(application) +
         " the sum of the application intervals exceeds" + plat::strForm(FollowOnLimit(days)) +
         (days ? " days." : " weeks.");
}

std::string DeclaredApplicationsMessage(int slot, int declared, int counted) {
  return "For Application Schedule #" + num(slot) + " the number of declared applications (" + num(declared) +
         ") does not equal the initial application plus the number of valid entries in this row (" + num(counted) +
         ").";
}

std::string WeekAbove52Message() {
  return "In the cumulative probability schedule for week of initial application, the week numbers cannot exceed 52.";
}

std::string WeeksNotRisingMessage() {
  return "In the column headed 'Thru week' each successive week listed must be larger than the one above, not to "
         "exceed 52. Once the cumulative probability = 100%, you do not need to continue adding weeks up to 52.";
}

std::string CumulativeFallingMessage() {
  return "In the cumulative probability schedule for week of initial application, each success probability must be "
         ">= the one above, up to 100%. Once the cumulative probability = 100%, you do not need to continue adding "
         "weeks up to 52.";
}

std::string LastCumulativeMessage() {
  return "In the cumulative probability schedule for week of initial application, the last cumulative probability "
         "must be 100%.";
}

std::string PersistenceRangeMessage() {
  return "Maximum period of residue persistence must be between " + num(kLeastPersistence) + " and " +
         num(kMostPersistence) + ".";
}

std::string ThroughDaysMessage() {
  return "The 'Through day' entries under Post Application Residue Assignments for this schedule has a problem. The "
         "appication day must be set to 0 and each subsequent day must have a value greater than the day before. The "
         "highest day value cannot exceed 365.";
}

std::string DegradationCodeMessage() {
  return "Under Residue Index Assignment, the degradation function code can only be 1 (half-life method) or 2 "
         "(straight-line method).";
}

// The bounds are float constants; the casts to whole numbers make them print as 0 and 365, without
// decimals.
std::string DegradationParameterMessage() {
  // The box takes both ends of its range (0: no degradation), and the message says so.
  return "Under Residue Index Assignment, the degradation parameter must be at least " +
         num(static_cast<long long>(kLeastDegradationDays)) + " and at most " +
         num(static_cast<long long>(kMostDegradationDays)) + ".";
}

// The scenario number in shown appears in the professional wording only; for kSA it is ignored.
std::string AllSchedulesAssignedMessage(int set, int all, int shown) {
  if (set == kSA)
    return "All Self-Application schedules are currently assigned to scenario #" + num(all) +
           ". Before saving this file you must return to that scenario and reassign individual Self-Application "
           "schedules. ";
  return "All Professional Application schedules are currently assigned to residue scenario #" + num(all) +
         ". You must return to that scenario and g_Assign individual PA schedules before you can g_Assign scenario #" +
         num(shown) + " to any Professional Application schedule.";
}

std::string ScheduleAssignedStatement(int set, int schedule, int scenario) {
  if (set == kSA)
    return "Self-Application Schedule #" + num(schedule) + " has already been assigned to scenario #" + num(scenario) +
           ".";
  return "Professional Application Schedule #" + num(schedule) + " has already been assigned to residue scenario #" +
         num(scenario) + ".";
}

std::string UnservedSchedulesStatement(int set, const std::string& routeName, const std::string& listText) {
  return "With route " + routeName + " the following " +
         (set == kSA ? "Self-Application" : "Professional Application") +
         " Schedules do not have assigned Residue Assignment Scenarios: " + listText;
}

// Needs a use with both scenarios filled in: a second of 0 would be printed as scenario #0. The
// order matters too, because the text says that the first one is taken and the second never is.
std::string ServedTwiceStatement(int set, const std::string& routeName, int schedule, const ScheduleService& use) {
  const std::string type = set == kSA ? "Self-Application" : "Professional Application";
  // Gives for example "#3", or "#3 (all Self-Application Schedules)" when the scenario serves the
  // schedule through kEverySchedule.
  const auto scenario = [&](int s, bool all) {
    return "#" + num(s) + (all ? " (all " + type + " Schedules)" : "");
  };
  return "With route " + routeName + " the " + type + " Schedule #" + num(schedule) +
         " is assigned to two Residue Assignment Scenarios, " + scenario(use.first, use.firstAll) + " and " +
         scenario(use.second, use.secondAll) + ": an analysis takes scenario #" + num(use.first) +
         " for it and never scenario #" + num(use.second) + ".";
}

// ---------------------------------------------------------------- draws

bool CanBeDrawn(const float* cumulative, int n, int i) {
  // Must come before the reads below: i = 0 would look at entry -1, and i above n would look past
  // the part of the table in use.
  if (i < 1 || i > n) return false;
  const float before = cumulative[i - 1];
  // Draws stay below 1, so once the entries before i reach 1 none is left for it. The negated form
  // also turns away a NaN.
  if (!(before < 1.0f)) return false;
  // With sums .5, .5, 1 entry 2 adds nothing and cannot be drawn, while entry 3 can. The second
  // test matters only when no entry rises above the one before it: RestEntry then falls back to n,
  // so in a table of zeros entry n alone can be drawn.
  return cumulative[i] > before || i == RestEntry(cumulative, n);
}

ScheduleDraw RunScheduleDraw(const ApplicationScheduleSet& set, const std::vector<int>& named) {
  ScheduleDraw d;
  std::array<float, kScheduleSlots + 1> probability{};
  for (const int s : named) {
    if (s < 1 || s > kScheduleSlots) continue;  // the walk refuses these
    // Assigned, not added: a slot named twice still counts once in the sums.
    probability[static_cast<std::size_t>(s)] = set.Schedules[static_cast<std::size_t>(s)].ScheduleProbability;
    // This is the last usable slot in the given order, not the largest. Slots named as 1, 4, 2
    // leave highest at 2, so slot 4 stays out of the sums and drawn(4) is false.
    d.highest = s;
  }
  // Adds in slot order, whatever order the slots were named in, and in single precision. A
  // different order or a wider type could round differently and change which slots count as
  // reachable.
  for (std::size_t s = 1; s <= static_cast<std::size_t>(d.highest); ++s)
    d.cumulative[s] = d.cumulative[s - 1] + probability[s];
  return d;
}

WeekdayDraw RunWeekdayDraw(const std::array<float, 8>& days) {
  WeekdayDraw d;
  // Tests for a value other than 0, so a negative one also counts as given.
  for (std::size_t i = 1; i <= 7; ++i) d.given = d.given || days[i] != 0.0f;
  if (d.given)
    for (std::size_t i = 1; i <= 7; ++i) d.cumulative[i] = d.cumulative[i - 1] + days[i];
  return d;
}

// ---------------------------------------------------------------- schedule sets

int FirstSlotGivenTwice(const std::vector<int>& named) {
  // The outer loop walks the later of the two positions, so the answer is the slot whose repeat
  // turns up first: 3, 5, 5, 3 gives 5. Slot numbers are only compared, never used as an index, so
  // numbers out of range do no harm here.
  for (std::size_t i = 0; i < named.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (named[j] == named[i]) return named[i];
  return 0;
}

// Searches in the order the slots were named, which need not be ascending. With slots 1 and 2 at
// probabilities 1 and .2, the sum before slot 2 is already 1 and the result is 2. Slots outside
// the valid range are passed over, and that test has to stand before the array access.
int FirstUndrawnSchedule(const ApplicationScheduleSet& set, const std::vector<int>& named) {
  const ScheduleDraw d = RunScheduleDraw(set, named);
  for (const int s : named)
    if (s >= 1 && s <= kScheduleSlots && set.Schedules[static_cast<std::size_t>(s)].ScheduleProbability > 0.0f &&
        !d.drawn(s))
      return s;
  return 0;
}

// Sunday at 1 and Monday at .1 give 2, since Sunday already takes every draw. Seven zeros give 0,
// because only days with a probability above 0 are tested.
int FirstUndrawnWeekday(const std::array<float, 8>& days) {
  const WeekdayDraw d = RunWeekdayDraw(days);
  for (int i = 1; i <= 7; ++i)
    if (days[static_cast<std::size_t>(i)] > 0.0f && !d.drawn(i)) return i;
  return 0;
}

// Cuts down to thousandths, except that the .1 lifts a value lying just under the next thousandth.
// 99.99995 becomes 99999.95 + .1, is cut to 100000 and gives 100; 99.9995 becomes 99999.6 and
// gives 99.999.
float PercentThousandths(double v) { return static_cast<float>(std::floor(v * 1000.0 + 0.1) / 1000.0); }

// Exact comparison works because both sides are whole thousandths by then. The accepted range is
// lopsided: a total may fall short of 100 by about .0001 but exceed it by nearly .0009.
bool ScheduleTotalIs100(float totalPercent) { return PercentThousandths(totalPercent) == 100.0f; }

// Takes fractions, not percentages, and ignores entry 0. Seven days at .14286 add up to about
// 1.00002 and pass; at .1428 they reach only .9996 and fail.
bool DayFractionsAddUp(const std::array<float, 8>& days) {
  float sum = 0;
  for (int d = 1; d <= 7; ++d) sum += days[static_cast<std::size_t>(d)];
  return sum >= kDaySumLeast && sum <= kDaySumMost;
}

// ---------------------------------------------------------------- time units

bool TimeUnitsHeld(int model, long long units) {
  return units == kWeeksUnit || (model != 1 && units == kDaysUnit);
}

// ---------------------------------------------------------------- seasonal schedules

bool HasApplications(double applications) { return applications > 0 && applications <= kMostApplications; }

// Differs from HasApplications below 1: a value of .5 counts as having applications but is out of
// range here.
bool ApplicationsInRange(double applications) {
  return applications >= kLeastApplications && applications <= kMostApplications;
}

int FollowOnLimit(bool days) { return days ? kDaysInYear : kWeeksInYear; }

// A sum equal to the limit still passes. In weeks, intervals of 20, 20 and 13 for applications 2
// to 4 run to 20, 40 and 53, so the result is 4. The sign of single intervals is not looked at
// here; FirstIntervalBelow can test that.
int FirstApplicationBeyondYear(const ApplicationSchedule& a, int last, bool days) {
  // Wide enough that adding large stored intervals cannot overflow before the comparison.
  long long sum = 0;
  for (int j = 2; j <= last && j <= kMaxApplications; ++j) {
    sum += a.FollowOnInterval[static_cast<std::size_t>(j)];
    if (sum > FollowOnLimit(days)) return j;
  }
  return 0;
}

// Reads every follow-on entry, whatever ScheduleFrequency says, and a 0 in between does not end
// the count. Intervals 14, 0, 14 followed by zeros give 3, the initial application included.
int CountedApplications(const ApplicationSchedule& a) {
  int counted = 1;
  for (int j = 2; j <= kMaxApplications; ++j)
    if (a.FollowOnInterval[static_cast<std::size_t>(j)] > 0) ++counted;
  return counted;
}

// Looks only at the applications the schedule declares, so a frequency of 1 or less gives 0. A
// least of 0 lets two applications fall on the same day, while a least of 1 refuses that.
int FirstIntervalBelow(const ApplicationSchedule& a, int least) {
  for (int j = 2; j <= a.ScheduleFrequency && j <= kMaxApplications; ++j)
    if (a.FollowOnInterval[static_cast<std::size_t>(j)] < least) return j;
  return 0;
}

// ---------------------------------------------------------------- week tables

WeekTableBreak FindWeekTableBreak(const FirstApplicationWeekTable& t, WeekTableReading reading) {
  // A negative row count is read as an empty table, and one too large is cut to the rows the table
  // can hold.
  const int n = std::clamp(t.WeekRowCount, 0, kMaxWeekRows);
  const auto week = [&](int i) { return t.ThruWeek[static_cast<std::size_t>(i)]; };
  const auto cumulative = [&](int i) { return t.WeekCumulativeProbability[static_cast<std::size_t>(i)]; };
  for (int i = 1; i <= n; ++i) {
    // Tested before the order of the weeks, so a row that breaks both rules is reported as beyond
    // the year.
    if (week(i) > kWeeksInYear) return {WeekFault::WeekBeyondYear, i};
    if (week(i) <= (i > 1 ? week(i - 1) : 0)) return {WeekFault::WeeksNotRising, i};
  }
  // Starts only after all weeks have passed, so a bad week in a late row is reported ahead of a
  // falling probability in an early one. Equal neighbours are allowed.
  for (int i = 2; i <= n; ++i)
    if (cumulative(i) < cumulative(i - 1)) return {WeekFault::CumulativeFalling, i};
  // Has to come before the tests of the last row, which would otherwise read entry 0.
  if (n == 0) return {};
  if (reading == WeekTableReading::Editor) {
    // Exact on purpose of the rule: .99999 fails, and so does a last value above 1.
    if (cumulative(n) != 1.0f) return {WeekFault::LastNotOne, n};
    return {};
  }
  for (int i = 1; i <= n; ++i)
    if (cumulative(i) > 1.0f) return {WeekFault::CumulativeAboveOne, i};
  // A table ending at week 20 with .8 passes for a run, which can still close it at week 52. One
  // that ends at week 52 itself has no later week to take the rest, so it must already be at 1.
  if (week(n) >= kWeeksInYear && cumulative(n) < 1.0f) return {WeekFault::LastNotOne, n};
  return {};
}

// ---------------------------------------------------------------- residue scenarios

bool PersistenceInRange(long long days) { return days >= kLeastPersistence && days <= kMostPersistence; }

bool PersistenceWithinCarryOver(long long days) { return days <= kMostPersistence; }

bool ThroughDayFollows(long long previous, long long day, const ThroughDayBounds& b) {
  return day > previous && day <= b.most;
}

// The first day has no predecessor and gets a range of its own; the rest are compared in pairs.
// Days 0, 7, 7 give 3 under either set of bounds, while 3, 7, 10 give 1 under the editor's and 0
// under a run's. A count of 0 breaks nothing.
int FirstBadThroughDay(const std::array<int, kMaxDayEntries + 1>& days, int count, const ThroughDayBounds& b) {
  if (count >= 1 && (days[1] < b.firstLeast || days[1] > b.firstMost)) return 1;
  for (int j = 2; j <= count && j <= kMaxDayEntries; ++j)
    if (!ThroughDayFollows(days[static_cast<std::size_t>(j - 1)], days[static_cast<std::size_t>(j)], b)) return j;
  return 0;
}

bool DegradationCodeValid(long long code) { return code == kHalfLifeCode || code == kStraightLineCode; }

bool DegradationDaysValid(double days) { return days >= kLeastDegradationDays && days <= kMostDegradationDays; }

// ---------------------------------------------------------------- contact periods

bool ContactWeekFollows(long long previous, long long week) {
  // After a previous week of 52 nothing can follow, since the week would have to be both above 52
  // and at most 52.
  return week >= kFirstWeek && week <= kWeeksInYear && week > previous;
}

int FirstBadContactWeek(const std::array<int, kMaxContactPeriods + 1>& weeks, int count) {
  const int n = std::clamp(count, 0, kMaxContactPeriods);
  for (int j = 1; j <= n; ++j) {
    const int week = weeks[static_cast<std::size_t>(j)];
    if (week <= (j > 1 ? weeks[static_cast<std::size_t>(j - 1)] : 0)) return j;
    // Only the last period may reach the end of the year: 10, 52, 53 gives 2, while 10, 60 passes.
    if (j < n && week >= kWeeksInYear) return j;
  }
  return 0;
}

// ---------------------------------------------------------------- schedule use

namespace {

// The clamp lets callers loop from 1 to the result without checking the index again; a negative
// count reads as an empty list.
int listCount(const ResidueScenario& rs, int set) {
  return std::clamp(set == kSA ? rs.SaScheduleCount : rs.PaScheduleCount, 0, kMaxScheduleList);
}
// Returns a reference into rs, so it must not outlive the scenario. The choice of set has to match
// the one in listCount, or a list would be walked with the other set's count.
const std::array<int, kMaxScheduleList + 1>& listOf(const ResidueScenario& rs, int set) {
  return set == kSA ? rs.SaSchedules : rs.PaSchedules;
}

}  // namespace

// Starts at 2 because entry 1 is the proper place: -1, 3 gives 0 and 3, -1 gives 2.
int MisplacedEverySchedule(const ResidueScenario& rs, int set) {
  const auto& list = listOf(rs, set);
  for (int j = 2; j <= listCount(rs, set); ++j)
    if (list[static_cast<std::size_t>(j)] == kEverySchedule) return j;
  return 0;
}

// Stops at the second match, so later scenarios go unseen. If scenario 1 lists 2 and 3, scenario 2
// holds kEverySchedule and scenario 4 lists 3, then schedule 3 gives first 1 and second 2, with
// secondAll set.
ScheduleService ServingScenarios(const RouteExposure& r, int set, int schedule) {
  ScheduleService out;
  const int count = std::min(r.ResidueScenarioCount, kMaxResidueScenarios);
  for (int s = 1; s <= count && out.second == 0; ++s) {
    const ResidueScenario& rs = r.ResidueScenarios[static_cast<std::size_t>(s)];
    const auto& list = listOf(rs, set);
    // The whole list is read before deciding, so a scenario that names the schedule twice, or
    // names it beside kEverySchedule, still counts as one. In the latter case it is marked as
    // serving all.
    bool all = false, named = false;
    for (int j = 1; j <= listCount(rs, set); ++j) {
      all = all || list[static_cast<std::size_t>(j)] == kEverySchedule;
      named = named || list[static_cast<std::size_t>(j)] == schedule;
    }
    if (!all && !named) continue;
    if (out.first == 0) {
      out.first = s;
      out.firstAll = all;
    } else {
      out.second = s;
      out.secondAll = all;
    }
  }
  return out;
}

// Stricter than ServingScenarios, which accepts kEverySchedule anywhere in the list. A list of 3,
// -1 serves schedule 5 there but not here, so the two results are not interchangeable.
bool RunFindsScenario(const RouteExposure& r, int set, int schedule) {
  const int count = std::min(r.ResidueScenarioCount, kMaxResidueScenarios);
  for (int s = 1; s <= count; ++s) {
    const ResidueScenario& rs = r.ResidueScenarios[static_cast<std::size_t>(s)];
    const auto& list = listOf(rs, set);
    if (list[1] == kEverySchedule) return true;
    for (int j = 1; j <= listCount(rs, set); ++j)
      if (list[static_cast<std::size_t>(j)] == schedule) return true;
  }
  return false;
}

}  // namespace agx
