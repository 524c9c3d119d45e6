/*
 * Stores the schedule calendar as one run of elements per (group, season, day type) in three
 * parallel arrays, and fills the day-of-year look-ups. The tables are sized first, then each set
 * is opened, and only then can its schedules be written or read. Reads and writes of a schedule go
 * through one bounds-checked position look-up, so a bad index or an unopened set gives 0 or an
 * empty span.
 */
#include "tolv10/core/residential/timekeeper_tables.h"

#include <algorithm>

namespace tolv10 {

// One pass keeps three candidates: the best group holding the age, the nearest above it and the
// oldest. With groups 0 to 5 and 10 to 20, age 3 takes the first, age 7 the second and age 30 the
// second.
int TimekeeperGroupOfAge(std::span<const int> groupLow, std::span<const int> groupHigh, int age) {
  const std::size_t n = std::min(groupLow.size(), groupHigh.size());
  const int years = std::max(age, 0);
  std::size_t holding = 0, above = 0, oldest = 0;
  for (std::size_t k = 1; k < n; ++k) {
    const int low = groupLow[k], high = groupHigh[k];
    if (low <= years && years <= high) {
      // The strict comparisons keep the earlier of two groups with identical bounds.
      if (holding == 0 || high < groupHigh[holding] || (high == groupHigh[holding] && low > groupLow[holding]))
        holding = k;
    } else if (low > years) {
      if (above == 0 || low < groupLow[above] || (low == groupLow[above] && high < groupHigh[above])) above = k;
    }
    if (oldest == 0 || high > groupHigh[oldest] || (high == groupHigh[oldest] && low > groupLow[oldest])) oldest = k;
  }
  // Index 0 stands for no candidate, which is why the loop starts at 1.
  return static_cast<int>(holding != 0 ? holding : above != 0 ? above : oldest);
}

void TimekeeperTables::resize(int groupCount, int seasonCount) {
  TimekeeperGroupCount = std::max(groupCount, 0);
  TimekeeperSeasonCount = std::max(seasonCount, 0);
  const std::size_t groups = static_cast<std::size_t>(TimekeeperGroupCount) + 1;
  const std::size_t seasons = static_cast<std::size_t>(TimekeeperSeasonCount) + 1;
  TimekeeperGroupLow.assign(groups, 0);
  TimekeeperGroupHigh.assign(groups, 0);
  WeekdayScheduleCount.assign(groups * seasons, 0);
  WeekendScheduleCount.assign(groups * seasons, 0);
  setFirst_.assign(groups * seasons * 2, 0);
  // The count -1 marks a set not yet opened: even element 0 is then out of range, unlike in an
  // opened set of no schedules.
  setCount_.assign(groups * seasons * 2, -1);
  cumProb_.clear();
  inside_.clear();
  outside_.clear();
}

// Checks no bounds; callers do that first. With 4 seasons, group 2, season 3, weekday gives (2 * 5
// + 3) * 2 + 1 = 27.
std::size_t TimekeeperTables::setIndex(int group, int season, int dayType) const {
  return (static_cast<std::size_t>(group) * static_cast<std::size_t>(TimekeeperSeasonCount + 1) +
          static_cast<std::size_t>(season)) * 2 + (dayType == 1 ? 1 : 0);
}

int TimekeeperTables::scheduleCount(int group, int season, int dayType) const {
  if (group < 0 || group > TimekeeperGroupCount || season < 1 || season > TimekeeperSeasonCount) return 0;
  const std::size_t i = static_cast<std::size_t>(group) * static_cast<std::size_t>(TimekeeperSeasonCount + 1) +
                        static_cast<std::size_t>(season);
  return dayType == 1 ? WeekdayScheduleCount[i] : WeekendScheduleCount[i];
}

// Appends the set's block to the end of the shared arrays, so earlier sets keep their positions.
// The arrays may move as they grow, so a span from cumProbs must not be held across this call.
void TimekeeperTables::openSet(int group, int season, int dayType, int count) {
  if (group < 1 || group > TimekeeperGroupCount || season < 1 || season > TimekeeperSeasonCount) return;
  count = std::max(count, 0);
  const std::size_t i = static_cast<std::size_t>(group) * static_cast<std::size_t>(TimekeeperSeasonCount + 1) +
                        static_cast<std::size_t>(season);
  (dayType == 1 ? WeekdayScheduleCount : WeekendScheduleCount)[i] = count;
  const std::size_t set = setIndex(group, season, dayType);
  // Must be read before the arrays grow. A first set of 3 schedules takes elements 0 to 3, and the
  // next set starts at 4.
  setFirst_[set] = cumProb_.size();
  setCount_[set] = count;
  cumProb_.resize(cumProb_.size() + static_cast<std::size_t>(count) + 1, 0.0f);
  inside_.resize(cumProb_.size(), 0.0f);
  outside_.resize(cumProb_.size(), 0.0f);
}

long long TimekeeperTables::element(int group, int season, int dayType, int j) const {
  if (group < 1 || group > TimekeeperGroupCount || season < 1 || season > TimekeeperSeasonCount) return -1;
  const std::size_t set = setIndex(group, season, dayType);
  if (j < 0 || j > setCount_[set]) return -1;
  return static_cast<long long>(setFirst_[set]) + j;
}

float TimekeeperTables::ScheduleCumProb(int group, int season, int dayType, int j) const {
  const long long e = element(group, season, dayType, j);
  return e < 0 ? 0.0f : cumProb_[static_cast<std::size_t>(e)];
}

float TimekeeperTables::ScheduleInsideHours(int group, int season, int dayType, int j) const {
  const long long e = element(group, season, dayType, j);
  return e < 0 ? 0.0f : inside_[static_cast<std::size_t>(e)];
}

float TimekeeperTables::ScheduleOutsideHours(int group, int season, int dayType, int j) const {
  const long long e = element(group, season, dayType, j);
  return e < 0 ? 0.0f : outside_[static_cast<std::size_t>(e)];
}

void TimekeeperTables::setSchedule(int group, int season, int dayType, int j, float cumProb, float in, float out) {
  const long long e = element(group, season, dayType, j);
  // Element 0 is refused so that the cumulative probabilities keep their leading 0.
  if (e < 0 || j == 0) return;
  cumProb_[static_cast<std::size_t>(e)] = cumProb;
  inside_[static_cast<std::size_t>(e)] = in;
  outside_[static_cast<std::size_t>(e)] = out;
}

// An unopened set gives an empty span, an opened set of no schedules a span of one 0.
std::span<const float> TimekeeperTables::cumProbs(int group, int season, int dayType) const {
  const long long first = element(group, season, dayType, 0);
  if (first < 0) return {};
  const std::size_t set = setIndex(group, season, dayType);
  return std::span<const float>(cumProb_).subspan(static_cast<std::size_t>(first),
                                                  static_cast<std::size_t>(setCount_[set]) + 1);
}

void BuildDayIsWeekday(TimekeeperTables& tables) {
  tables.DayIsWeekday.fill(0);
  for (int d = 1; d <= kDayTableLastDay; ++d) {
    // Day 7 has position 7 and day 8 position 1, both weekend days; day 9 has position 2, a
    // weekday.
    const int position = (d - 1) % 7 + 1;
    tables.DayIsWeekday[static_cast<std::size_t>(d)] = position == 1 || position == 7 ? 0 : 1;
  }
  // Runs after the cycle, which would otherwise overwrite it. Only the first year's dates are
  // cleared: day 514 (149 + 365) stays a weekday.
  for (const int d : kHolidays) tables.DayIsWeekday[static_cast<std::size_t>(d)] = 0;
}

void BuildDaySeason(TimekeeperTables& tables, const std::array<int, 13>& monthSeason) {
  tables.DaySeason.fill(0);
  int month = 1;
  // Stops at 365, the last month end, so the month search cannot run past December. Day 60 is
  // above 59 and moves to month 3.
  for (int d = 1; d <= 365; ++d) {
    while (d > kMonthLastDay[static_cast<std::size_t>(month - 1)]) ++month;
    tables.DaySeason[static_cast<std::size_t>(d)] = static_cast<int16_t>(monthSeason[static_cast<std::size_t>(month)]);
  }
  // Copies from the first year, so that must be filled already: day 366 takes day 1, day 730 day
  // 365.
  for (int d = 366; d <= kDayTableLastDay; ++d)
    tables.DaySeason[static_cast<std::size_t>(d)] = tables.DaySeason[static_cast<std::size_t>(d - 365)];
}

}  // namespace tolv10
