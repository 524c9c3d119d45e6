/*
 * Looks through a scenario already read from a file for the first value no sound file holds and
 * for the first rule a run would find broken, and puts each finding into words. Both searches
 * start from SidesARunReads, which leaves out the parts of a side the run does not read, and go on
 * to a route's own parts when that route is in range and included. Their checks return true at the
 * first finding and leave it in a member that find() hands out, so the order of the checks decides
 * what is reported. Apart from these, the code works out how a set's weekday rule is taken and
 * walks a route's record numbers to the first one not held.
 */
#include "common/core/agx/run_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/core/agx/rules.h"
#include "platform/core/numforms.h"

namespace agx {

namespace {

// The scenario's arrays are used from element 1 on with int indices, as the file counts them. A
// negative index would turn into a huge one here, so callers check the range first.
std::size_t at(int i) { return static_cast<std::size_t>(i); }
std::string num(long long v) { return std::to_string(v); }

// Element 0 is blank so that kSA and kPA index the names directly. The day names below work the
// same way, with Sunday as day 1.
constexpr const char* kSideNames[3] = {"", "self-application", "professional-application"};
constexpr const char* kDayNames[8] = {"", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                      "Saturday"};

// Puts one blank before each item, so the head must not end in one: "the through days" with 29,
// 14, 7 and 0 gives "the through days 29 14 7 0". An empty list leaves the head alone.
std::string joined(const std::string& head, const std::vector<std::string>& items) {
  std::string s = head;
  for (const std::string& i : items) s += " " + i;
  return s;
}

// ---------------------------------------------------------------- the rules, in the run's words

std::string SlotTwiceRule() {
  return "A schedule is given once: a run keeps what is given last, and the schedule given first is lost.";
}
std::string UndrawnScheduleRule() {
  return "Every schedule with a probability above 0 must be one a run can draw: a run draws among the schedules up "
         "to the one given last and takes the first whose cumulative probability is above its draw, which is below "
         "1.";
}
std::string NoApplicationsRule() {
  // The figures in these texts come from the constants the checks themselves use, so changing a
  // limit changes the check and its wording together.
  return "A schedule a run can draw has at least " + num(kLeastApplications) +
         " application a year: a run places its first application, then the follow-on ones.";
}
std::string ApplicationsHeldRule() {
  return "A schedule has from 0 to " + num(kMostApplications) +
         " applications a year: a run keeps the applications of a schedule in a year of " +
         num(kMostApplications) + " and has none to keep below 0.";
}
std::string IntervalBelowRule() {
  return "A follow-on interval is " + num(kLeastRunFollowOnInterval) +
         " or more: a run places each application its interval after the one before it and takes the dates of a "
         "schedule as rising.";
}
std::string BeyondYearRule(bool days) {
  // The flag picks both the limit and the unit's name. The caller must pass the same reading of
  // the time unit that it gave to FirstApplicationBeyondYear, or the text states another limit
  // than the one applied.
  return "The follow-on intervals of a schedule add up to at most " + num(FollowOnLimit(days)) +
         (days ? " days" : " weeks") + ": a run moves an application beyond the year's end into the year once only.";
}
std::string TimeUnitsRule(bool regular) {
  if (regular)
    return "The intervals of regular schedules are counted in weeks (time unit " + num(kWeeksUnit) +
           "): a run draws the first week of a regular schedule from its interval in weeks, and has none for an "
           "interval counted in days or in any other unit.";
  return "The follow-on intervals of a schedule set are counted in days (time unit " + num(kDaysUnit) +
         ") or in weeks (" + num(kWeeksUnit) +
         "): a run takes those of any other unit as days, where the scenario editor shows them as weeks.";
}
std::string UnservedRule(int k, int route, const std::vector<int>& slots) {
  // Each slot brings its own leading blank, so the list handed on starts with one.
  std::string list;
  for (const int s : slots) list += " " + num(s);
  return UnservedSchedulesStatement(k, routeName(route), list) +
         ". A run that draws such a schedule finds no residue scenario for it and stops.";
}
std::string ContactWeeksRule() {
  return "The contact periods of a route run through rising weeks from week 1, and only the last one reaches week " +
         num(kWeeksInYear) +
         ": a run takes for each day the first period that runs through its week (the last period after week " +
         num(kWeeksInYear - 1) +
         ") and gives no contact after the last period, so a period out of order is used on days that are not its "
         "own, or never.";
}
std::string UndrawnWeekdayRule() {
  return "Every day of the week with a probability above 0 must be one a run can draw: a run takes the first day "
         "whose cumulative probability is above its draw, which is below 1.";
}
std::string WeekTableRule(WeekFault f) {
  const std::string last = num(kWeeksInYear);
  // The default branch words the fault of a table whose last row at week 52 stays below 1. A new
  // WeekFault without a case of its own would get that text too, with no complaint from the
  // switch.
  switch (f) {
    case WeekFault::WeekBeyondYear:
      return "The weeks of a first-application week table are weeks of the year, 1 to " + last + ".";
    case WeekFault::WeeksNotRising:
      return "The weeks of a first-application week table rise from row to row from week 1 on: a run spreads the "
             "probability of a row over the weeks after the row before it.";
    case WeekFault::CumulativeFalling:
      return "The cumulative probabilities of a first-application week table do not fall from row to row: a run would "
             "give the weeks between two rows a probability below 0.";
    case WeekFault::CumulativeAboveOne:
      return "A cumulative probability of a first-application week table is at most 1: a run draws no week after the "
             "table reaches 1.";
    default:
      return "A first-application week table that runs to week " + last +
             " ends at the cumulative probability 1: a run draws no first week for a draw above its last cumulative "
             "probability (a table that ends before week " +
             last + " is closed with week " + last + " at 1).";
  }
}
std::string EveryScheduleRule() {
  return "The entry " + num(kEverySchedule) +
         " (every schedule) stands first in a schedule list: a run looks for it there only, and elsewhere it serves "
         "no schedule.";
}
std::string PersistenceRule() {
  return "The maximum residue persistence is at most " + num(kMostPersistence) +
         " days: a run carries the applications of the previous year into the year, not those of earlier years.";
}
std::string ThroughDaysRule() {
  // The least first day is read from kRunThroughDays, the same limits residueScenario gives to
  // FirstBadThroughDay.
  return "The through days of a residue scenario start at " + num(kRunThroughDays.firstLeast) +
         " or later and each is above the one before it: a run takes the columns in turn as the days pass, so a "
         "column out of order is used on days that are not its own, or never.";
}
std::string ServedTwiceRule() {
  return "A schedule is served by one residue scenario of a route: a run takes the first scenario that serves it, "
         "and never the other.";
}

// ---------------------------------------------------------------- finding the first breach

class BreachFinder {
 public:
  // Keeps references into the reading rather than copies, so the reading must outlive the finder.
  // FindRunBreach uses a finder for a single call, and its result owns its strings.
  BreachFinder(const RunReading& read, int route)
      : sc_(read.scenario), named_(read.namedSlots), route_(route), sides_(SidesARunReads(read.scenario)) {}

  std::optional<RunBreach> find() {
    // The parts every route row reads come first, each kind for both sides before the next kind: a
    // fault in the professional schedules is reported before one in the self-application weekdays.
    for (int k : {kSA, kPA})
      if (sides_.schedules[at(k)] && scheduleSet(k)) return breach_;
    for (int k : {kSA, kPA})
      if (sides_.days[at(k)] && days(k)) return breach_;
    for (int k : {kSA, kPA})
      if (sides_.weekTable[at(k)] && weeks(k)) return breach_;
    // Route 0 ends here, as does a route the scenario does not include: their route sections are
    // never looked at, and the parts above have already passed.
    if (route_ < 1 || route_ > kRouteCount || sc_.RouteIncluded[at(route_)] == 0) return std::nullopt;
    const RouteExposure& r = sc_.Routes[at(route_)];
    // The second contact set is the weekend one. It is checked only when the route splits the
    // week, since otherwise its content has no use.
    for (int c = 1; c <= (r.WeekendSplit != 0 ? 2 : 1); ++c)
      if (contactWeeks(c, r.ContactSets[at(c)], r.WeekendSplit != 0)) return breach_;
    // The count comes from the file and may exceed the array, so it is cut to the array's size. A
    // count of 0 or below gives no pass of the loop.
    const int count = std::min(r.ResidueScenarioCount, kMaxResidueScenarios);
    for (int s = 1; s <= count; ++s)
      if (residueScenario(s, r.ResidueScenarios[at(s)])) return breach_;
    // This comes after the residue scenarios because it depends on their schedule lists: an "every
    // schedule" entry out of place is then reported as such, and not as a schedule that nothing
    // serves.
    for (int k : {kSA, kPA})
      if (sides_.schedules[at(k)] && scheduleUse(k, r)) return breach_;
    return std::nullopt;
  }

 private:
  // Returns true without exception, so that a check can store its finding and report it in one
  // return statement.
  bool fail(RunBreach b) {
    breach_ = std::move(b);
    return true;
  }
  const ApplicationScheduleSet& set(int k) const { return sc_.ScheduleSets[at(k)]; }

  // A schedule a run can draw, and why: its probability, or its place as the last one given
  // in a set where no schedule has a probability above 0.
  static std::string drawnSchedule(const ApplicationScheduleSet& s, int slot) {
    // The slot must be one the run can draw. For a probability of 0 the text says that it is the
    // last one given and that no schedule has a probability above 0, which holds for a drawn slot
    // only.
    const float p = s.Schedules[at(slot)].ScheduleProbability;
    if (p > 0.0f) return "schedule " + num(slot) + " with the probability " + plat::bareForm(p);
    return "schedule " + num(slot) +
           ", the last one given, with the probability 0 (no schedule of the set has a probability above 0: every "
           "draw takes the last one given)";
  }

  bool scheduleSet(int k) {
    const ApplicationScheduleSet& s = set(k);
    const std::vector<int>& named = named_[at(k)];
    // The time unit is settled first because the later checks read the intervals as either days or
    // weeks. Repeated slots come next, before the draw is worked out, since a slot holds only one
    // schedule.
    if (!TimeUnitsHeld(s.ScheduleModel, s.TimeUnits))
      return fail({k, 0, 0, 0, "schedule model " + num(s.ScheduleModel) + " with the time unit " + num(s.TimeUnits),
                   TimeUnitsRule(s.ScheduleModel == 1)});
    if (const int twice = FirstSlotGivenTwice(named))
      return fail({k, twice, 0, 0, "schedule " + num(twice) + " given twice", SlotTwiceRule()});
    const ScheduleDraw draw = RunScheduleDraw(s, named);
    // With probabilities 0.5, 0.5 and 0.1 for schedules 1 to 3, the cumulative value before
    // schedule 3 is already 1. A draw is below 1, so schedule 2 at the latest takes it and
    // schedule 3 is the slot found.
    if (const int slot = FirstUndrawnSchedule(s, named)) {
      std::string value = "schedule " + num(slot) + " with the probability " +
                          plat::bareForm(s.Schedules[at(slot)].ScheduleProbability);
      // There are two ways to be out of reach, and the text names the one that applies: the slot
      // lies above the last one given, where the draw ends, or the schedules before it have used
      // up the whole range of draws.
      if (slot > draw.highest)
        value += ", given before schedule " + num(draw.highest) + ", the last one given";
      else
        value += " after a cumulative probability of " + plat::bareForm(draw.cumulative[at(slot - 1)]);
      return fail({k, slot, 0, 0, value, UndrawnScheduleRule()});
    }
    // A run reads every model but 1 as seasonal (a model it does not know lists no follow-on
    // intervals: its applications fall on one day).
    if (s.ScheduleModel == 1) return false;
    // Follows the run, which takes any unit but weeks as days. For the models that get this far,
    // the check at the top has left only days and weeks.
    const bool inDays = s.TimeUnits != kWeeksUnit;
    for (const int slot : named) {
      // Intervals and a missing application matter only for a schedule that is drawn. One that no
      // draw reaches has just its number of applications checked, in the second loop.
      if (!draw.drawn(slot)) continue;
      const ApplicationSchedule& a = s.Schedules[at(slot)];
      if (!HasApplications(a.ScheduleFrequency))
        return fail({k, slot, 0, 0,
                     drawnSchedule(s, slot) + (a.ScheduleProbability > 0.0f ? "" : ",") + " and" +
                         plat::strForm(a.ScheduleFrequency) + " applications",
                     NoApplicationsRule()});
      std::vector<std::string> intervals;
      // Interval j leads from application j - 1 to application j, so the list starts at 2: three
      // applications have the intervals 2 and 3. The second bound keeps a large count from the
      // file inside the array.
      for (int j = 2; j <= a.ScheduleFrequency && j <= kMaxApplications; ++j)
        intervals.push_back(num(a.FollowOnInterval[at(j)]));
      const std::string value = "schedule " + num(slot) + " with" + plat::strForm(a.ScheduleFrequency) +
                                " applications and " + joined("the follow-on intervals", intervals) + " (" +
                                (inDays ? "days" : "weeks") + ")";
      // Low intervals are looked for before the total, because a negative interval would lower the
      // sum and could make a schedule that runs too long seem to fit the year.
      if (FirstIntervalBelow(a, kLeastRunFollowOnInterval) != 0)
        return fail({k, slot, 0, 0, value, IntervalBelowRule()});
      if (FirstApplicationBeyondYear(a, a.ScheduleFrequency, inDays) != 0)
        return fail({k, slot, 0, 0, value, BeyondYearRule(inDays)});
    }
    // A schedule no draw reaches is read all the same: its applications a year are kept.
    for (const int slot : named) {
      // Here 0 passes, so an undrawn schedule may have no applications, while a drawn one without
      // any was stopped above. A drawn schedule with too many applications also ends here if its
      // intervals raised nothing.
      const int applications = s.Schedules[at(slot)].ScheduleFrequency;
      if (applications < 0 || applications > kMostApplications)
        return fail({k, slot, 0, 0,
                     "schedule " + num(slot) + " with the probability " +
                         plat::bareForm(s.Schedules[at(slot)].ScheduleProbability) + " and " + num(applications) +
                         " applications",
                     ApplicationsHeldRule()});
    }
    return false;
  }

  bool days(int k) {
    const std::array<float, 8>& d = set(k).DayOfWeekProbability;
    // A result of 0 means that each day with a probability can be drawn. Otherwise, with 0.5 for
    // Sunday and for Monday and 0.25 for Wednesday, the day is 4 and the cumulative value shown is
    // element 3, which is 1.
    const int day = FirstUndrawnWeekday(d);
    if (day == 0) return false;
    std::vector<std::string> values;
    for (std::size_t i = 1; i <= 7; ++i) values.push_back(plat::bareForm(d[i]));
    return fail({k, 0, 0, 0,
                 std::string(kDayNames[day]) + " with the probability " + plat::bareForm(d[at(day)]) +
                     " after a cumulative probability of " +
                     plat::bareForm(RunWeekdayDraw(d).cumulative[at(day - 1)]) + " (" +
                     joined("the day-of-week probabilities", values) + ")",
                 UndrawnWeekdayRule()});
  }

  bool weeks(int k) {
    const FirstApplicationWeekTable& t = sc_.WeekTables[at(k)];
    // The table is judged by the run's reading of it, chosen with WeekTableReading::Run. The
    // result gives the row to quote and the fault that selects the rule's text.
    const WeekTableBreak b = FindWeekTableBreak(t, WeekTableReading::Run);
    if (!b) return false;
    return fail({k, 0, 0, 0,
                 "row " + num(b.row) + " (week " + num(t.ThruWeek[at(b.row)]) + ", cumulative probability " +
                     plat::bareForm(t.WeekCumulativeProbability[at(b.row)]) + ") of the first-application week table",
                 WeekTableRule(b.fault)});
  }

  bool residueScenario(int s, const ResidueScenario& rs) {
    for (int k : {kSA, kPA}) {
      // Only a side the run reads can fail here. The list 3 -1 is a breach, as the entry for every
      // schedule stands second; -1 3 is not.
      if (!sides_.schedules[at(k)] || MisplacedEverySchedule(rs, k) == 0) continue;
      const int n = std::min(k == kSA ? rs.SaScheduleCount : rs.PaScheduleCount, kMaxScheduleList);
      const auto& list = k == kSA ? rs.SaSchedules : rs.PaSchedules;
      std::vector<std::string> entries;
      for (int e = 1; e <= n; ++e) entries.push_back(num(list[at(e)]));
      return fail({k, 0, route_, s, joined(std::string("the ") + kSideNames[k] + " schedule list", entries),
                   EveryScheduleRule()});
    }
    // Persistence and through days belong to no side, so their breaches carry set 0 and are placed
    // by route and scenario alone.
    if (!PersistenceWithinCarryOver(rs.MaxPersistenceDays))
      return fail({0, 0, route_, s, "the maximum residue persistence " + num(rs.MaxPersistenceDays), PersistenceRule()});
    // Through days are checked only for scenarios that list residue records by day; for other
    // types the columns are not judged as days.
    if (rs.ScenarioType == kTypeResidueIndices) {
      const int n = std::min(rs.DayEntryCount, kMaxDayEntries);
      if (FirstBadThroughDay(rs.ThruDay, n, kRunThroughDays) != 0) {
        std::vector<std::string> d;
        for (int j = 1; j <= n; ++j) d.push_back(num(rs.ThruDay[at(j)]));
        return fail({0, 0, route_, s, joined("the through days", d), ThroughDaysRule()});
      }
    }
    return false;
  }

  // Contact set c of the route (2: weekends, when the route splits the week).
  bool contactWeeks(int c, const ContactAssignmentSet& set, bool split) {
    // A negative count becomes 0 and a large one is cut to the array, so both the check and the
    // list below stay within the periods that exist.
    const int n = std::clamp(set.PeriodCount, 0, kMaxContactPeriods);
    // Weeks 10 30 52 pass. With 30 10 52 the first period already takes weeks 1 to 30, so the
    // second is never used, and the check stops on it.
    if (FirstBadContactWeek(set.PeriodThruWeek, n) == 0) return false;
    std::vector<std::string> weeks;
    for (int j = 1; j <= n; ++j) weeks.push_back(num(set.PeriodThruWeek[at(j)]));
    // The kind of day is named only when the route splits the week; without a split the one set
    // covers all days.
    const char* days = !split ? "" : c == 1 ? " for weekdays" : " for weekends";
    return fail({0, 0, route_, 0, joined(std::string("the contact periods") + days + " through the weeks", weeks),
                 ContactWeeksRule()});
  }

  // Each schedule the set gives is served by one scenario of the route at most, and each
  // one a run can draw by one at least.
  bool scheduleUse(int k, const RouteExposure& r) {
    // Double service is looked for in each schedule the file names, drawn or not, and before any
    // schedule without service. A second of 0 means that at most one scenario serves it.
    for (const int schedule : named_[at(k)]) {
      const ScheduleService use = ServingScenarios(r, k, schedule);
      if (use.second == 0) continue;
      const auto scenario = [](int s, bool all) { return num(s) + (all ? " (every schedule)" : ""); };
      // The breach points at the second scenario, the one the run never takes, while the text
      // names both and marks those that serve through the "every schedule" entry.
      return fail({k, schedule, route_, use.second,
                   std::string("the ") + kSideNames[k] + " schedule " + num(schedule) + " served by residue scenarios " +
                       scenario(use.first, use.firstAll) + " and " + scenario(use.second, use.secondAll),
                   ServedTwiceRule()});
    }
    const ScheduleDraw draw = RunScheduleDraw(set(k), named_[at(k)]);
    std::vector<int> unserved;
    // All drawn schedules without a scenario are gathered, not just the first: the breach carries
    // the lowest slot, and its rule lists the whole set so that they can be mended together.
    for (int slot = 1; slot <= draw.highest; ++slot)
      if (draw.drawn(slot) && ServingScenarios(r, k, slot).first == 0) unserved.push_back(slot);
    if (unserved.empty()) return false;
    return fail({k, unserved.front(), route_, 0,
                 std::string("the ") + kSideNames[k] + " " + drawnSchedule(set(k), unserved.front()),
                 UnservedRule(k, route_, unserved)});
  }

  const AgxScenario& sc_;
  const std::array<std::vector<int>, 3>& named_;
  int route_;
  RunSides sides_;
  // Has a meaning only after a check has returned true; until then it is the empty breach.
  RunBreach breach_;
};

// ---------------------------------------------------------------- values no sound file holds

// Goes through the values FindUnsoundValue judges, in file order.
class ValueCheck {
 public:
  ValueCheck(const RunReading& read, int route)
      : sc_(read.scenario), read_(read), route_(route), sides_(SidesARunReads(read.scenario)) {}

  // The first value at fault: the field it stands in ("the household percentage of census
  // region 3"), its fault ("the negative value -40") and what may stand there.
  std::optional<UnsoundValue> find() {
    if (search()) return found_;
    return std::nullopt;
  }

 private:
  bool search() {
    // Element 0 is the national figure and 1 to 9 are the census regions, so the loop starts at 0,
    // unlike the others here.
    for (std::size_t i = 0; i <= 9; ++i)
      if (bad(sc_.HouseholdPercent[i],
              i == 0 ? std::string("the national household percentage")
                     : "the household percentage of census region" + plat::strForm(static_cast<int>(i)),
              "percentages"))
        return true;
    const float sa = sc_.SelfApplicationProbability;
    if (bad(sa, "the self-application probability", "probabilities")) return true;
    // Only this probability has an upper limit here. Negative and non-finite values have already
    // been caught by the line before, so what reaches this test is a finite number.
    if (sa > 1.0f)
      return unsound("the probability " + plat::bareForm(sa), "the self-application probability",
                     "probabilities from 0 to 1");
    for (int k : {kSA, kPA})
      if (sides_.schedules[at(k)] && side(k)) return true;
    for (int k : {kSA, kPA})
      if (sides_.days[at(k)] && days(k)) return true;
    for (int k : {kSA, kPA})
      if (sides_.weekTable[at(k)] && weeks(k)) return true;
    // As in BreachFinder, route 0 and routes not included stop after the shared parts.
    if (route_ < 1 || route_ > kRouteCount || sc_.RouteIncluded[at(route_)] == 0) return false;
    const RouteExposure& r = sc_.Routes[at(route_)];
    for (int s = 1; s <= r.ResidueScenarioCount && s <= kMaxResidueScenarios; ++s) {
      const ResidueScenario& scenario = r.ResidueScenarios[at(s)];
      // Any finite parameter has a meaning (0 or less: no degradation).
      const float days = scenario.DegradationDays;
      // The test for a finite value must come first: unsoundAmountText also gives a text for a
      // negative number, and -5 is a valid parameter here.
      if (scenario.ScenarioType == kTypeDegradation && !std::isfinite(days) &&
          unsound(plat::unsoundAmountText(days),
                  "the degradation parameter of residue scenario" + plat::strForm(s) + " of route" +
                      plat::strForm(route_),
                  "finite numbers of days"))
        return true;
    }
    // Hand-to-mouth percentages belong to the dermal route, number 2, and count only for
    // populations the scenario includes.
    if (route_ != 2) return false;
    for (int p = 1; p <= kPopulationCount; ++p)
      if (sc_.PopulationIncluded[at(p)] != 0 &&
          bad(sc_.HandToMouth[at(p)].HtmPercent, "the hand-to-mouth percentage of population" + plat::strForm(p),
              "percentages"))
        return true;
    return false;
  }

  // what: the values that may stand there ("probabilities"), of 0 or more.
  bool bad(float v, const std::string& field, const char* what) {
    // An empty text from unsoundAmountText means the value is sound, which unsound turns into
    // false. Callers can therefore build the field's name without testing the value first.
    return unsound(plat::unsoundAmountText(v), field, std::string(what) + " of 0 or more");
  }
  bool unsound(const std::string& fault, const std::string& field, const std::string& range) {
    if (fault.empty()) return false;
    // The members go in as field, fault, range, while the parameters start with the fault. All are
    // strings, so a swap would compile unnoticed.
    found_ = {field, fault, range};
    return true;
  }
  const ApplicationScheduleSet& set(int k) const { return sc_.ScheduleSets[at(k)]; }
  bool side(int k) {
    // Slots outside the array are passed over and never used as an index. The order is the file's,
    // so the first finding is the first one given, not the lowest slot.
    for (const int s : read_.namedSlots[at(k)])
      if (s >= 1 && s <= kScheduleSlots &&
          bad(set(k).Schedules[at(s)].ScheduleProbability,
              std::string("the probability of ") + kSideNames[k] + " schedule" + plat::strForm(s), "probabilities"))
        return true;
    return false;
  }
  bool days(int k) {
    for (std::size_t d = 1; d <= 7; ++d)
      if (bad(set(k).DayOfWeekProbability[d], std::string("the ") + kSideNames[k] + " probability of " + kDayNames[d],
              "probabilities"))
        return true;
    return false;
  }
  bool weeks(int k) {
    const FirstApplicationWeekTable& t = sc_.WeekTables[at(k)];
    // The row count is held to the table's size, and the rows are judged in order for sign and
    // finiteness only; a value above 1 is left to the rules on week tables.
    for (int i = 1; i <= t.WeekRowCount && i <= kMaxWeekRows; ++i)
      if (bad(t.WeekCumulativeProbability[at(i)],
              "the cumulative probability of row" + plat::strForm(i) + " of the " + kSideNames[k] +
                  " first-application week table",
              "probabilities"))
        return true;
    return false;
  }

  const AgxScenario& sc_;
  const RunReading& read_;
  int route_;
  RunSides sides_;
  UnsoundValue found_;
};

}  // namespace

RunSides SidesARunReads(const AgxScenario& sc) {
  RunSides s;
  const float sa = sc.SelfApplicationProbability;
  s.schedules[kSA] = sa != 0.0f;
  // Not the same test as for the days two lines down: at 1.5 the difference is -0.5, so the
  // professional schedules count as read while the professional weekdays do not. From 0 to 1 the
  // two agree: 0 leaves only the professional side, 1 only the other, and 0.3 keeps both.
  s.schedules[kPA] = 1.0f - sa != 0.0f;
  s.days[kSA] = sa != 0.0f;
  s.days[kPA] = sa < 1.0f;
  // Must follow the lines above, as it builds on their result. Model 1 is left out because a run
  // draws its first week from the interval and not from the table.
  for (int k : {kSA, kPA}) s.weekTable[at(k)] = s.schedules[at(k)] && sc.ScheduleSets[at(k)].ScheduleModel != 1;
  return s;
}

std::optional<UnsoundValue> FindUnsoundValue(const RunReading& read, int route) {
  return ValueCheck(read, route).find();
}

std::optional<RunBreach> FindRunBreach(const RunReading& read, int route) { return BreachFinder(read, route).find(); }

WeekdayRuleUse RunWeekdayRule(const ApplicationScheduleSet& set) {
  // The values as a run holds them (16-bit).
  const int units = static_cast<int16_t>(set.TimeUnits), held = static_cast<int16_t>(set.SameWeekday);
  WeekdayRuleUse use;
  use.inDays = set.ScheduleModel != 1 && units != kWeeksUnit;
  // The unit is compared with days itself and not through inDays: under an unknown unit a rule of
  // 1 stays 1 and gives a gap of 14 days, although the intervals still count as days.
  const int rule = held == 1 && units == kDaysUnit ? 0 : held;
  if (rule == 0) {
    use.kind = use.inDays ? WeekdayRuleUse::Kind::ExactDays : WeekdayRuleUse::Kind::SameWeekday;
  } else {
    use.kind = WeekdayRuleUse::Kind::Redrawn;
    // A rule of 2 gives 28 days. A rule of -1 gives -14, which any gap reaches, so each follow-on
    // application has its weekday drawn anew.
    use.gapDays = 14 * rule;
  }
  return use;
}

std::optional<RecordBeyond> FirstRecordBeyond(const AgxScenario& sc, int route, int highestContact,
                                              int highestResidue) {
  // With a highest contact record of 50, the records 0 to 50 are held, while 51 and -1 are not.
  // The contact flag selects which of the two limits applies.
  return FirstRecordNotHeld(sc, route, [&](bool contact, int v) {
    return v >= 0 && v <= (contact ? highestContact : highestResidue);
  });
}

std::optional<RecordBeyond> FirstRecordNotHeld(const AgxScenario& sc, int route,
                                               const std::function<bool(bool contact, int record)>& held) {
  // Only the range of the route is tested. Unlike the two finders, this one does not ask whether
  // the scenario includes the route, so that is up to the caller.
  if (route < 1 || route > kRouteCount) return std::nullopt;
  const RouteExposure& r = sc.Routes[at(route)];
  RecordBeyond found;
  // Stores the record it rejects and returns true, so each caller below can stop at once and
  // return found.
  const auto beyond = [&](int v, bool contact, const char* item) {
    if (held(contact, v)) return false;
    found = {item, v, contact};
    return true;
  };
  const auto contactSet = [&](const ContactAssignmentSet& in) {
    const int m = std::min(in.PeriodCount, kMaxContactPeriods);
    // All periods of one population are asked about before the next population: with two of each,
    // the order is (1,1), (1,2), (2,1), (2,2). The applicator's records follow, whichever
    // populations are included.
    for (int p = 1; p <= kPopulationCount; ++p) {
      if (sc.PopulationIncluded[at(p)] == 0) continue;
      for (int j = 1; j <= m; ++j)
        if (beyond(in.ContactIndex[at(p)][at(j)], true, "contact record")) return true;
    }
    for (int j = 1; j <= m; ++j)
      if (beyond(in.ApplicatorContactIndex[at(j)], true, "applicator contact record")) return true;
    return false;
  };
  if (contactSet(r.ContactSets[1]) || (r.WeekendSplit != 0 && contactSet(r.ContactSets[2]))) return found;
  for (int s = 1; s <= std::min(r.ResidueScenarioCount, kMaxResidueScenarios); ++s) {
    const ResidueScenario& in = r.ResidueScenarios[at(s)];
    if (beyond(in.ApplicatorResidueIndex, false, "applicator residue record")) return found;
    // Only a scenario that lists residues by day has one record per column. Any other type has a
    // single record, in column 1, and asking about further columns would take other values for
    // record numbers.
    const int n = in.ScenarioType == kTypeResidueIndices ? std::min(in.DayEntryCount, kMaxDayEntries) : 1;
    for (int j = 1; j <= n; ++j)
      if (beyond(in.ResidueIndex[at(j)], false, "residue record")) return found;
  }
  if (route == 2)
    for (int p = 1; p <= kPopulationCount; ++p)
      if (sc.PopulationIncluded[at(p)] != 0 && sc.HandToMouth[at(p)].HtmContactIndex != 0 &&
          beyond(sc.HandToMouth[at(p)].HtmContactIndex, true, "hand-to-mouth contact record"))
        return found;
  return std::nullopt;
}

std::string RunBreach::place() const {
  // Any set but kPA reads as self-application. The slot never appears in the place, and a side
  // goes unnamed once there is a route, so the breach's value has to name them.
  if (route == 0) return std::string(kSideNames[set == kPA ? kPA : kSA]) + " schedules";
  std::string where = "route" + plat::strForm(route) + " (" + routeName(route) + ")";
  if (scenario != 0) where += ", residue scenario" + plat::strForm(scenario);
  return where;
}

}  // namespace agx
