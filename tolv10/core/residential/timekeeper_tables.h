#pragma once
// The season and age-group calendar of a run (read from timekeeper.txt) and the two
// day-of-year look-ups.
//
// For each retained age group k (1 to TimekeeperGroupCount), season s (1 to
// TimekeeperSeasonCount) and day type t (1 weekday, 0 weekend day) the calendar holds a
// discrete distribution of day schedules j = 1 to its count: the cumulative probability of
// schedules 1 to j and the hours spent inside and outside.  Each set keeps only its own
// schedules (element j = 0 holds cumulative probability 0); entries past a set's count
// read as 0.
//
// DayIsWeekday does not depend on the file: a seven-day cycle from day 1 (positions 1 and
// 7 are weekend days) and four fixed holidays.  DaySeason gives each day the season of its
// month.  Both cover the days past 365 that a period can reach: the weekday cycle goes on,
// and day d takes the season of day d - 365.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tolv10 {

// The last day of the day-of-year look-ups (two years: beyond any period's end).
inline constexpr int kDayTableLastDay = 730;
// Days that are never weekdays.
inline constexpr std::array<int, 4> kHolidays = {149, 247, 327, 359};
// The last day of each month (no leap day).
inline constexpr std::array<int, 12> kMonthLastDay = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

struct TimekeeperTables {
  int TimekeeperSeasonCount = 0;
  int TimekeeperGroupCount = 0;
  std::vector<int> TimekeeperGroupLow, TimekeeperGroupHigh;   // 0 to n (0 not used)
  std::vector<int> WeekdayScheduleCount, WeekendScheduleCount;  // (group 0 to n, season 1 to S)

  std::array<int16_t, kDayTableLastDay + 1> DaySeason{};     // season of day d (0 for day 0)
  std::array<int16_t, kDayTableLastDay + 1> DayIsWeekday{};  // 1 weekday, 0 weekend day or holiday

  // Empty tables for n retained groups and S seasons.
  void resize(int groupCount, int seasonCount);
  int scheduleCount(int group, int season, int dayType) const;
  // Opens the schedule set of (group, season, day type): count schedules, all 0.  Sets are
  // opened once each, in any order.
  void openSet(int group, int season, int dayType, int count);
  // Schedule j of a set (1 to its count); out-of-range j reads 0 and writes nothing.
  float ScheduleCumProb(int group, int season, int dayType, int j) const;
  float ScheduleInsideHours(int group, int season, int dayType, int j) const;
  float ScheduleOutsideHours(int group, int season, int dayType, int j) const;
  void setSchedule(int group, int season, int dayType, int j, float cumProb, float inside, float outside);
  // The cumulative probabilities of a set, elements 0 (= 0) to its count.
  std::span<const float> cumProbs(int group, int season, int dayType) const;

 private:
  std::size_t setIndex(int group, int season, int dayType) const;
  long long element(int group, int season, int dayType, int j) const;  // -1 outside
  std::vector<std::size_t> setFirst_;   // per set: position of its element 0
  std::vector<int> setCount_;           // per set: its schedule count
  std::vector<float> cumProb_, inside_, outside_;
};

// The age group (1 to n) whose hours a person of this age takes, among the groups of lowest
// ages groupLow[1] to groupLow[n] and highest ages groupHigh[1] to groupHigh[n] (element 0
// not used), in whatever order they stand: the group whose lowest to highest ages hold the
// person's age in years; an age between two groups takes the nearest group above it, an age
// above every group the oldest group.  The age is in years, or in months as a number of 0 or
// below for an infant, whose age in years is 0.  Where groups overlap, of those holding the
// age the one of the lowest highest age (then of the highest lowest age).  0 with no groups.
int TimekeeperGroupOfAge(std::span<const int> groupLow, std::span<const int> groupHigh, int age);

// DayIsWeekday for every day of the tables.
void BuildDayIsWeekday(TimekeeperTables& tables);
// DaySeason from the season of each month (monthSeason[1] to [12]).
void BuildDaySeason(TimekeeperTables& tables, const std::array<int, 13>& monthSeason);

}  // namespace tolv10
