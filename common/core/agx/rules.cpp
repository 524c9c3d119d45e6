#include "common/core/agx/rules.h"

#include <algorithm>
#include <cmath>

#include "platform/core/numforms.h"

namespace agx {

namespace {

std::string num(long long v) { return std::to_string(v); }

const char* sideName(int set) { return set == kPA ? "professional-application" : "self-application"; }

}  // namespace

// ---------------------------------------------------------------- messages

std::string DayOfWeekSumMessage(float sumPercent, bool regularEditor) {
  return std::string("Sum of probabilities of application by ") + (regularEditor ? "DAY OF WEEK" : "day of week") +
         " is " + plat::bareForm(sumPercent) + "%. This must equal 100%";
}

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

std::string IntervalSumMessage(int slot, int application, bool days) {
  return "For Application Schedule #" + plat::strForm(slot) + " at app #" + plat::strForm(application) +
         " the sum of the application intervals exceeds" + plat::strForm(IntervalLimit(days)) +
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

std::string PersistenceRangeMessage() { return "Maximum period of residue persistence must be between 1 and 365."; }

std::string ThroughDaysMessage() {
  return "The 'Through day' entries under Post Application Residue Assignments for this schedule has a problem. The "
         "appication day must be set to 0 and each subsequent day must have a value greater than the day before. The "
         "highest day value cannot exceed 365.";
}

std::string DegradationCodeMessage() {
  return "Under Residue Index Assignment, the degradation function code can only be 1 (half-life method) or 2 "
         "(straight-line method).";
}

std::string DegradationParameterMessage() {
  return "Under Residue Index Assignment, the degradation parameter must be greater than zero and less than 365.";
}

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

// ---------------------------------------------------------------- rules

float PercentThousandths(double v) { return static_cast<float>(std::floor(v * 1000.0 + 0.1) / 1000.0); }

bool ScheduleTotalIs100(float totalPercent) { return PercentThousandths(totalPercent) == 100.0f; }

bool DayFractionsAddUp(const std::array<float, 8>& days) {
  float sum = 0;
  for (int d = 1; d <= 7; ++d) sum += days[d];
  return sum >= 0.9999f && sum <= 1.0001f;
}

int IntervalLimit(bool days) { return days ? 365 : 52; }

bool PersistenceInRange(long long days) { return days >= 1 && days <= 365; }

bool ThroughDayFollows(long long previous, long long day) { return day > previous && day <= 365; }

bool DegradationCodeValid(long long code) { return code == 1 || code == 2; }

bool DegradationDaysValid(double days) { return days >= 0 && days <= 365; }

int FirstBadThroughDay(const std::array<int, kMaxDayEntries + 1>& days, int count) {
  if (count >= 1 && days[1] != 0) return 1;
  for (int j = 2; j <= count && j <= kMaxDayEntries; ++j)
    if (!ThroughDayFollows(days[j - 1], days[j])) return j;
  return 0;
}

// ---------------------------------------------------------------- a stored scenario

namespace {

std::string joined(const std::string& head, const std::vector<std::string>& items) {
  std::string s = head;
  for (const std::string& i : items) s += " " + i;
  return s;
}

class BreachFinder {
 public:
  BreachFinder(const AgxScenario& sc, const std::array<std::vector<int>, 3>& named, int route)
      : sc_(sc), named_(named), route_(route) {}

  std::optional<RuleBreach> find() {
    const float sa = sc_.SelfApplicationProbability;
    // The sides as a run reads them: a set when its probability is not 0, a day line when
    // the self-application probability is not 0 (SA) or below 1 (PA).
    const bool readSA = sa != 0.0f, readPA = 1.0f - sa != 0.0f;
    if ((readSA && scheduleSet(kSA)) || (readPA && scheduleSet(kPA))) return breach_;
    if ((readSA && days(kSA)) || (sa < 1.0f && days(kPA))) return breach_;
    if ((readSA && weeks(kSA)) || (readPA && weeks(kPA))) return breach_;
    if (route_ < 1 || route_ > kRouteCount || sc_.RouteIncluded[route_] == 0) return std::nullopt;
    const RouteExposure& r = sc_.Routes[route_];
    const int count = std::min(r.ResidueScenarioCount, kMaxResidueScenarios);
    for (int s = 1; s <= count; ++s)
      if (residueScenario(s, r.ResidueScenarios[static_cast<std::size_t>(s)])) return breach_;
    if ((readSA && scheduleUse(kSA, r, count)) || (readPA && scheduleUse(kPA, r, count))) return breach_;
    return std::nullopt;
  }

 private:
  bool fail(RuleBreach b) {
    breach_ = std::move(b);
    return true;
  }
  const ApplicationScheduleSet& set(int k) const { return sc_.ScheduleSets[k]; }
  std::string setName(int k) const { return std::string(sideName(k)) + " schedules"; }

  // Slots in rising order, each once; the model 2 rules of each slot; the total.
  bool scheduleSet(int k) {
    const ApplicationScheduleSet& s = set(k);
    const std::vector<int>& named = named_[k];
    std::vector<std::string> probabilities;
    float total = 0;
    for (std::size_t i = 0; i < named.size(); ++i) {
      const int slot = named[i];
      if (slot < 1 || slot > kScheduleSlots) continue;  // the walk refuses these
      for (std::size_t j = 0; j < i; ++j) {
        if (named[j] == slot)
          return fail({k, slot, 0, 0, "schedule " + num(slot) + " given twice",
                       "Each schedule is given once, in the order of its number."});
        if (named[j] > slot)
          return fail({k, slot, 0, 0, "schedule " + num(slot) + " given after schedule " + num(named[j]),
                       "Each schedule is given once, in the order of its number."});
      }
      const ApplicationSchedule& a = s.Schedules[static_cast<std::size_t>(slot)];
      if (s.ScheduleModel == 2 && seasonalSlot(k, slot, a, s.TimeUnits != 2)) return true;
      probabilities.push_back(plat::bareForm(a.ScheduleProbability));
      total += a.ScheduleProbability * 100.0f;
    }
    if (!named.empty() && !ScheduleTotalIs100(total))
      return fail({k, 0, 0, 0,
                   joined("the schedule probabilities", probabilities) + " (total " + plat::bareForm(total / 100.0f) +
                       ")",
                   ScheduleTotalMessage(s.ScheduleModel == 1 ? 1 : 2)});
    return false;
  }

  // A model 2 slot: applications with a probability, positive intervals within the limit.
  bool seasonalSlot(int k, int slot, const ApplicationSchedule& a, bool days) {
    const int apps = a.ScheduleFrequency;
    if (a.ScheduleProbability > 0 && apps <= 0)
      return fail({k, slot, 0, 0,
                   "schedule " + num(slot) + " with the probability " + plat::bareForm(a.ScheduleProbability) + " and" +
                       plat::strForm(apps) + " applications",
                   NoApplicationsMessage(slot)});
    std::vector<std::string> intervals;
    int positive = 1;
    long long sum = 0;
    int beyond = 0;
    for (int j = 2; j <= apps && j <= kMaxApplications; ++j) {
      const int v = a.FollowOnInterval[static_cast<std::size_t>(j)];
      intervals.push_back(num(v));
      if (v <= 0) continue;
      ++positive;
      sum += v;
      if (beyond == 0 && sum > IntervalLimit(days)) beyond = j;
    }
    const std::string value = "schedule " + num(slot) + " with" + plat::strForm(apps) + " applications and " +
                              joined("the follow-on intervals", intervals) + " (" + (days ? "days" : "weeks") +
                              ")";
    if (apps >= 1 && positive != apps) return fail({k, slot, 0, 0, value, DeclaredApplicationsMessage(slot, apps, positive)});
    if (beyond != 0) return fail({k, slot, 0, 0, value, IntervalSumMessage(slot, beyond, days)});
    return false;
  }

  bool days(int k) {
    const std::array<float, 8>& d = set(k).DayOfWeekProbability;
    if (DayFractionsAddUp(d)) return false;
    std::vector<std::string> values;
    float sum = 0;
    for (int i = 1; i <= 7; ++i) {
      values.push_back(plat::bareForm(d[i]));
      sum += d[i];
    }
    return fail({k, 0, 0, 0, joined("the day-of-week probabilities", values) + " (total " + plat::bareForm(sum) + ")",
                 DaysNotAddingUpMessage(k)});
  }

  // The first-application week table, which only the seasonal model (2) draws from.
  bool weeks(int k) {
    if (set(k).ScheduleModel != 2) return false;
    const FirstApplicationWeekTable& t = sc_.WeekTables[k];
    const int n = std::min(t.WeekRowCount, kMaxWeekRows);
    auto row = [&](int i) {
      return "row " + num(i) + " (week " + num(t.ThruWeek[static_cast<std::size_t>(i)]) + ", cumulative probability " +
             plat::bareForm(t.WeekCumulativeProbability[static_cast<std::size_t>(i)]) + ") of the first-application week table";
    };
    for (int i = 1; i <= n; ++i) {
      const int week = t.ThruWeek[static_cast<std::size_t>(i)];
      const int before = i > 1 ? t.ThruWeek[static_cast<std::size_t>(i - 1)] : 0;
      if (week > 52) return fail({k, 0, 0, 0, row(i), WeekAbove52Message()});
      if (week <= before) return fail({k, 0, 0, 0, row(i), WeeksNotRisingMessage()});
      if (i > 1 && t.WeekCumulativeProbability[static_cast<std::size_t>(i)] <
                       t.WeekCumulativeProbability[static_cast<std::size_t>(i - 1)])
        return fail({k, 0, 0, 0, row(i), CumulativeFallingMessage()});
    }
    if (n > 0 && t.WeekCumulativeProbability[static_cast<std::size_t>(n)] != 1.0f)
      return fail({k, 0, 0, 0, row(n), LastCumulativeMessage()});
    return false;
  }

  bool residueScenario(int s, const ResidueScenario& rs) {
    for (int k : {kSA, kPA}) {
      const int n = std::min(k == kSA ? rs.SaScheduleCount : rs.PaScheduleCount, kMaxScheduleList);
      const auto& list = k == kSA ? rs.SaSchedules : rs.PaSchedules;
      for (int j = 1; j <= n; ++j)
        if (list[static_cast<std::size_t>(j)] == -1 && n > 1) {
          std::vector<std::string> entries;
          for (int e = 1; e <= n; ++e) entries.push_back(num(list[static_cast<std::size_t>(e)]));
          return fail({k, 0, route_, s, joined(std::string("the ") + sideName(k) + " schedule list", entries),
                       "A list serving every " + std::string(sideName(k)) +
                           " schedule holds the one entry -1 and nothing else."});
        }
    }
    if (rs.MaxPersistenceDays < 0 || rs.MaxPersistenceDays > 365)
      return fail({0, 0, route_, s, "the maximum residue persistence " + num(rs.MaxPersistenceDays),
                   PersistenceRangeMessage()});
    if (rs.ScenarioType == kTypeResidueIndices) {
      const int n = std::min(rs.DayEntryCount, kMaxDayEntries);
      if (FirstBadThroughDay(rs.ThruDay, n) != 0) {
        std::vector<std::string> d;
        for (int j = 1; j <= n; ++j) d.push_back(num(rs.ThruDay[static_cast<std::size_t>(j)]));
        return fail({0, 0, route_, s, joined("the through days", d), ThroughDaysMessage()});
      }
    } else if (rs.ScenarioType == kTypeDegradation) {
      if (!DegradationCodeValid(rs.ResidueIndex[2]))
        return fail({0, 0, route_, s, "the degradation code " + num(rs.ResidueIndex[2]), DegradationCodeMessage()});
      if (rs.DegradationDays > 365.0f)
        return fail({0, 0, route_, s, "the degradation parameter " + plat::bareForm(rs.DegradationDays),
                     DegradationParameterMessage()});
    }
    return false;
  }

  // Each schedule the set names is served by one scenario of the route at most.
  bool scheduleUse(int k, const RouteExposure& r, int count) {
    auto serves = [&](int s, int schedule, bool& all) {
      const ResidueScenario& rs = r.ResidueScenarios[static_cast<std::size_t>(s)];
      const int n = std::min(k == kSA ? rs.SaScheduleCount : rs.PaScheduleCount, kMaxScheduleList);
      const auto& list = k == kSA ? rs.SaSchedules : rs.PaSchedules;
      all = n >= 1 && list[1] == -1;
      if (all) return true;
      for (int j = 1; j <= n; ++j)
        if (list[static_cast<std::size_t>(j)] == schedule) return true;
      return false;
    };
    for (const int schedule : named_[k]) {
      int first = 0;
      bool firstAll = false;
      for (int s = 1; s <= count; ++s) {
        bool all = false;
        if (!serves(s, schedule, all)) continue;
        if (first == 0) {
          first = s;
          firstAll = all;
          continue;
        }
        const std::string value = std::string("the ") + sideName(k) + " schedule " + num(schedule) +
                                  " served by residue scenarios " + num(first) + " and " + num(s);
        if (firstAll || all)
          return fail({k, schedule, route_, s, value,
                       AllSchedulesAssignedMessage(k, firstAll ? first : s, firstAll ? s : first)});
        return fail({k, schedule, route_, s, value, ScheduleAssignedStatement(k, schedule, first)});
      }
    }
    return false;
  }

  const AgxScenario& sc_;
  const std::array<std::vector<int>, 3>& named_;
  int route_;
  RuleBreach breach_;
};

}  // namespace

std::optional<RuleBreach> FindSavedRuleBreach(const AgxScenario& sc, const std::array<std::vector<int>, 3>& namedSlots,
                                              int route) {
  return BreachFinder(sc, namedSlots, route).find();
}

}  // namespace agx
