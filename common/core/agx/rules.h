#pragma once
// The rules a treatment scenario's stored values are held to, each in one place: its bounds
// as named constants, one predicate over the stored values (ApplicationScheduleSet,
// ApplicationSchedule, FirstApplicationWeekTable, ResidueScenario, RouteExposure) that says
// where the rule breaks, and the scenario editor's message where the editor holds it.
//
// The scenario editor calls a predicate once it has read its grid or boxes into stored
// values.  The aggregate run calls those whose breach leaves its own reading of a file
// without a sound meaning, with messages of its own.
// Where the editor and a run hold one rule to different bounds, both bounds are named here
// and the predicate takes the one its caller holds.
//
// Stored values are fractions where the editor shows percentages (day-of-week and schedule
// probabilities, cumulative week probabilities): the rules take them as stored.
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "common/core/agx/scenario.h"

namespace agx {

// ---------------------------------------------------------------- the year

inline constexpr int kDaysInYear = 365;
inline constexpr int kWeeksInYear = 52;

// ---------------------------------------------------------------- how a run draws

// A run draws u from [0, 1) and takes the smallest entry i of 1..n whose cumulative
// probability is above u.  Its cumulative probabilities are running sums in single precision
// from entry 1 (entry 0 is 0).  A draw at or above them all (probabilities short of 1, as
// given or by rounding: .96, .03 and .01 add up to 1 - 2^-24) takes the rest entry: the last
// entry whose probability is above 0 (its cumulative probability above the one before it), so
// that an entry of probability 0 is never drawn; n when no entry has a probability above 0.
inline int RestEntry(const float* cumulative, int n) {
  for (int i = n; i >= 1; --i)
    if (cumulative[i] > cumulative[i - 1]) return i;
  return n;
}
inline int DrawnEntry(const float* cumulative, int n, float u) {
  for (int i = 1; i <= n; ++i)
    if (u < cumulative[i]) return i;
  return RestEntry(cumulative, n);
}
// Entry i can come out of such a draw when some u lies at or above the cumulative probability
// before it and below its own, or when it is the rest entry and a draw can reach it (the
// cumulative probability before it is below 1).
bool CanBeDrawn(const float* cumulative, int n, int i);

// A schedule set as a run draws from it: the slots are the ones the set gives (named, in the
// file's order), the highest is the one given last, and the cumulative probabilities run
// over slots 1 to it (a slot not given counts 0).  The last slot with a probability above 0
// takes the rest.
struct ScheduleDraw {
  int highest = 0;
  std::array<float, kScheduleSlots + 1> cumulative{};
  bool drawn(int slot) const { return slot >= 1 && slot <= highest && CanBeDrawn(cumulative.data(), highest, slot); }
};
ScheduleDraw RunScheduleDraw(const ApplicationScheduleSet& set, const std::vector<int>& named);

// The day-of-week values of a set (1 Sunday .. 7 Saturday) as a run draws a weekday from
// them: the last day with a probability above 0 takes the rest (Saturday, unless its
// probability is 0).  A line of seven zeros gives no values: a run leaves its table as it was
// (at 0, so that every draw gives Saturday).
struct WeekdayDraw {
  bool given = false;  // a value other than 0
  std::array<float, 8> cumulative{};
  bool drawn(int day) const { return CanBeDrawn(cumulative.data(), 7, day); }
};
WeekdayDraw RunWeekdayDraw(const std::array<float, 8>& days);

// ---------------------------------------------------------------- schedule sets

// The first slot that `named` (the slots a set gives, in order) gives a second time; 0 when
// none.  A run keeps the values given last.
int FirstSlotGivenTwice(const std::vector<int>& named);
// The first slot the set gives with a probability above 0 that a run can never draw (it
// lies above the slot given last, or the probabilities before it reach 1); 0 when none.
int FirstUndrawnSchedule(const ApplicationScheduleSet& set, const std::vector<int>& named);
// The first weekday with a probability above 0 that a run can never draw; 0 when none.
int FirstUndrawnWeekday(const std::array<float, 8>& days);

// Percentages as the editors keep them: floor(v * 1000 + .1) / 1000, worked in double
// precision and held in single precision.
float PercentThousandths(double v);
// The editors' schedule total: the probabilities, added in percent, come to 100 after
// PercentThousandths.
bool ScheduleTotalIs100(float totalPercent);
// The save: the day-of-week fractions of a set (entries 1..7), added in single precision,
// from kDaySumLeast to kDaySumMost.
inline constexpr float kDaySumLeast = 0.9999f;
inline constexpr float kDaySumMost = 1.0001f;
bool DayFractionsAddUp(const std::array<float, 8>& days);

// ---------------------------------------------------------------- time units

// A schedule set counts its intervals in days or in weeks; the scenario editor keeps a regular
// set (model 1) in weeks.  A run multiplies the intervals of a set in weeks by 7 and takes
// those of any other unit as days: it draws the first week of a regular schedule from its
// interval in weeks (none for a set in days), and reads a set of another unit in days where
// the scenario editor shows weeks.
inline constexpr int kDaysUnit = 1;
inline constexpr int kWeeksUnit = 2;
// Weeks for a regular set; days or weeks for any other.
bool TimeUnitsHeld(int model, long long units);

// ---------------------------------------------------------------- regular schedules (model 1)

// Weeks between the applications of a regular schedule: the editor takes
// kLeastRegularInterval to kMostRegularInterval; a run takes any interval from
// kLeastRegularInterval on (one beyond the year gives one application a year) and has no
// number of applications for an interval below it.
inline constexpr int kLeastRegularInterval = 1;
inline constexpr int kMostRegularInterval = kWeeksInYear;

// ---------------------------------------------------------------- seasonal schedules (model 2)

// Applications per year of a schedule.
inline constexpr int kLeastApplications = 1;
inline constexpr int kMostApplications = kMaxApplications;
// Above 0 and at most kMostApplications: a schedule has applications (the seasonal editor's
// message 2 tests the number typed; a run, the schedules it can draw).
bool HasApplications(double applications);
// From kLeastApplications to kMostApplications (the seasonal editor's message 6).
bool ApplicationsInRange(double applications);
// The most the follow-on intervals of a schedule may add up to, in the set's time unit: a
// year, kDaysInYear days or kWeeksInYear weeks.  A run moves an application beyond the
// year's end into the year once only.
int FollowOnLimit(bool days);
// The first application j of 2..last at which the follow-on intervals 2..j add up to more
// than FollowOnLimit; 0 when none.
int FirstApplicationBeyondYear(const ApplicationSchedule& a, int last, bool days);
// The seasonal editor counts the initial application and every follow-on interval above 0
// (entries 2..kMaxApplications); its schedule declares as many applications.
int CountedApplications(const ApplicationSchedule& a);
// A run places application j its follow-on interval after application j - 1: an interval of
// 0 is a second application on the same day, one below 0 would go back before it.
inline constexpr int kLeastRunFollowOnInterval = 0;
// The first application j of 2..ScheduleFrequency whose follow-on interval is below least;
// 0 when none.
int FirstIntervalBelow(const ApplicationSchedule& a, int least);

// ---------------------------------------------------------------- first-application week tables

// Which reading holds a table: the seasonal editor's ends at a cumulative probability of
// exactly 1; a run's may end below 1 before week kWeeksInYear (the run closes it with that
// week at 1), and holds no cumulative probability above 1.
enum class WeekTableReading { Editor, Run };
enum class WeekFault {
  None,
  WeekBeyondYear,      // a week above kWeeksInYear (editor's message 11)
  WeeksNotRising,      // a week not above the one before it, or not above 0 (12)
  CumulativeFalling,   // a cumulative probability below the one before it (13)
  CumulativeAboveOne,  // a run: a cumulative probability above 1
  LastNotOne,          // editor: the last cumulative probability is not 1 (14); a run: below 1 at the last week
};
struct WeekTableBreak {
  WeekFault fault = WeekFault::None;
  int row = 0;  // 1..the row count
  explicit operator bool() const { return fault != WeekFault::None; }
};
// The first breach: weeks (rows in order), then the cumulative probabilities, then the last
// row.  A table without rows (every week alike) holds every rule.
WeekTableBreak FindWeekTableBreak(const FirstApplicationWeekTable& t, WeekTableReading reading);

// ---------------------------------------------------------------- residue scenarios

// Maximum residue persistence in days: the editor's box takes kLeastPersistence to
// kMostPersistence; a run carries the applications of the previous year into the year (not
// those of earlier years), so it holds kMostPersistence only (0 or less: never active).
inline constexpr int kLeastPersistence = 1;
inline constexpr int kMostPersistence = kDaysInYear;
bool PersistenceInRange(long long days);
bool PersistenceWithinCarryOver(long long days);

// Through days of a residue scenario by days: the first one from firstLeast to firstMost,
// each later one above the one before it and at most `most`.  The editor's first column is
// the application day (0) and its days end within the year; a run maps elapsed days to the
// columns in turn from any first day of 0 or more (days 0 to the first through day to
// column 1), and a day beyond the persistence is never reached.
struct ThroughDayBounds {
  long long firstLeast, firstMost, most;
};
inline constexpr ThroughDayBounds kEditorThroughDays{0, 0, kDaysInYear};
inline constexpr ThroughDayBounds kRunThroughDays{0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
bool ThroughDayFollows(long long previous, long long day, const ThroughDayBounds& b);
// The position (1..count) of the first stored through day that breaks the bounds; 0 when none.
int FirstBadThroughDay(const std::array<int, kMaxDayEntries + 1>& days, int count, const ThroughDayBounds& b);

// The editor's degradation function: code 1 half life or 2 straight line, and a parameter
// of kLeastDegradationDays to kMostDegradationDays days.  (A run degrades in a straight line
// under any code but 1 and takes a parameter of 0 or less as no degradation.)
inline constexpr int kHalfLifeCode = 1;
inline constexpr int kStraightLineCode = 2;
inline constexpr float kLeastDegradationDays = 0;
inline constexpr float kMostDegradationDays = kDaysInYear;
bool DegradationCodeValid(long long code);
bool DegradationDaysValid(double days);

// ---------------------------------------------------------------- contact periods

// The thru weeks of the contact periods of a contact set (1..count).  The editor takes rising
// weeks from kFirstWeek to kWeeksInYear.  A run takes for a day the first period whose thru
// week reaches the day's week (the last period after week kWeeksInYear - 1) and gives no
// contact after a last thru week below kWeeksInYear: it reads rising weeks from 1 on, of
// which only the last one may reach kWeeksInYear (beyond it, it stands for kWeeksInYear).
inline constexpr int kFirstWeek = 1;
// The editor: week follows the thru week before it (0 for the first period).
bool ContactWeekFollows(long long previous, long long week);
// The position (1..count) of the first thru week that breaks a run's reading; 0 when none.
int FirstBadContactWeek(const std::array<int, kMaxContactPeriods + 1>& weeks, int count);

// ---------------------------------------------------------------- schedule use of a route

// The entry of a schedule list that serves every schedule of its set.  The editor stores it
// as the list's one entry; a run looks for it in the first entry only.
inline constexpr int kEverySchedule = -1;
// The first position (2..count) of set k's list of scenario rs that holds kEverySchedule;
// 0 when none.
int MisplacedEverySchedule(const ResidueScenario& rs, int set);
// The residue scenarios (1..count) of a route that serve schedule `schedule` of set k, the
// first two in order; a list holding kEverySchedule serves every schedule.  0 for none.
struct ScheduleService {
  int first = 0, second = 0;
  bool firstAll = false, secondAll = false;  // served through kEverySchedule
};
ScheduleService ServingScenarios(const RouteExposure& r, int set, int schedule);
// Whether a run finds a residue scenario of the route for schedule `schedule` of set k: one
// whose list of the set starts with kEverySchedule or names the schedule.
bool RunFindsScenario(const RouteExposure& r, int set, int schedule);

// ---------------------------------------------------------------- the editor's messages

// Return of a schedule editor: the seven day boxes cut to thousandths do not add up to
// exactly 100 (sumPercent as the editor adds them).  The regular-interval editor (model 1)
// writes "DAY OF WEEK", the seasonal one "day of week".
std::string DayOfWeekSumMessage(float sumPercent, bool regularEditor);
// The save: the stored day-of-week fractions of set kSA or kPA do not add up to 1.
std::string DaysNotAddingUpMessage(int set);
// The schedule probabilities of a set do not add up to 100 (model 1 and model 2 editors).
std::string ScheduleTotalMessage(int model);
// Model 2, schedule slot s: a probability without applications (message 2), applications
// per year out of range (6), a follow-on interval sum beyond the limit at application k (8),
// applications per year that differ from the initial application plus the positive
// intervals (9).
std::string NoApplicationsMessage(int slot);
std::string ApplicationsRangeMessage(int slot);
std::string IntervalSumMessage(int slot, int application, bool days);
std::string DeclaredApplicationsMessage(int slot, int declared, int counted);
// Model 2 first-application week table: messages 11 to 14.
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
// The save: on route routeName, the schedules of set kSA or kPA in listText (each number
// after a blank: " 2 5") have a probability and no residue scenario serving them.
std::string UnservedSchedulesStatement(int set, const std::string& routeName, const std::string& listText);
// The save: on route routeName, schedule `schedule` of set kSA or kPA is served by the two
// residue scenarios of `use` (first and second).
std::string ServedTwiceStatement(int set, const std::string& routeName, int schedule, const ScheduleService& use);

}  // namespace agx
