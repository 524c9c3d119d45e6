#pragma once
// The first steps of a participant-iteration, each taking its draws from the run's
// generator (IterationGenerator, or any object with float drawUniform(), so that a test
// can script and count the draws): the census region, the PRZM-EXAMS water year, the
// timekeeper patterns and the random analysis day of analysis type 1.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>

#include "tolv10/core/residential/appexpos.h"
#include "tolv10/core/residential/timekeeper_tables.h"

namespace tolv10 {

// A step that stops the run: the guard number of its message ("Error @ n"), 0 when the
// step went well.
using GuardNumber = int;

// DrawCensusRegion: the first draw of the iteration; the first selected region k (1 to 9)
// whose cumulative share is at least u.  Shares summed in single precision may end just
// below 1: a draw above the last share goes to the last selected region.  With no region
// selected the result is 0 and the run stops ("Error @ 19").
// The run's regions are worked out once (CensusRegions); each draw then compares u with
// every region on its own, from the last to the first, each region that takes u replacing
// the one found so far (no branch that the draw decides).
struct CensusRegions {
  std::array<float, 10> upTo{};  // the share of region k, NaN for a region not selected (it takes no u)
  int last = 0;                  // the highest selected region (0: none)

  CensusRegions(const std::array<int, 10>& regionFlags, const std::array<float, 10>& shares) {
    upTo.fill(std::numeric_limits<float>::quiet_NaN());
    for (std::size_t k = 1; k <= 9; ++k)
      if (regionFlags[k] != 0) {
        upTo[k] = shares[k];
        last = static_cast<int>(k);
      }
  }
  int of(float u) const {
    int first = last;
#pragma GCC unroll 9
    for (int k = 9; k >= 1; --k) first = u <= upTo[static_cast<std::size_t>(k)] ? k : first;
    return first;
  }
};

inline int CensusRegionOf(float u, const std::array<int, 10>& regionFlags, const std::array<float, 10>& shares) {
  return CensusRegions(regionFlags, shares).of(u);
}

template <class Generator>
GuardNumber DrawCensusRegion(Generator& g, const CensusRegions& regions, int& region) {
  const float u = g.drawUniform();
  region = regions.of(u);
  return region == 0 ? 19 : 0;
}

// The water year 1 to nWaterYears of a draw u.
inline int WaterYearOf(float u, int nWaterYears) { return static_cast<int>(static_cast<float>(nWaterYears) * u) + 1; }

// PickWaterYear: a year 1 to nWaterYears; no draw without water years (the index stays).
template <class Generator>
void PickWaterYear(Generator& g, int nWaterYears, int& WaterYearIndex) {
  if (nWaterYears <= 0) return;
  WaterYearIndex = WaterYearOf(g.drawUniform(), nWaterYears);
}

// The first schedule of a set whose cumulative probability is at least u; a draw above
// the last one (probabilities that sum to 0.9999 and more are accepted) goes to the last
// schedule.  0 when the set has none.
inline int ScheduleOf(float u, std::span<const float> cumProbs) {
  const int count = static_cast<int>(cumProbs.size()) - 1;
  for (int j = 1; j <= count; ++j)
    if (cumProbs[static_cast<std::size_t>(j)] >= u) return j;
  return count > 0 ? count : 0;
}

// PickTimekeeperPatterns, when timekeeping is in use: per season a weekday and then a
// weekend schedule of the participant's age group give the available times; the claimed
// times of days 0 to daysInPeriod are emptied.  A set without schedules stops the run
// ("Error @ 20" weekday, "Error @ 21" weekend).
template <class Generator>
GuardNumber PickTimekeeperPatterns(Generator& g, const TimekeeperTables& tables, int group, int daysInPeriod,
                                   TimekeepingWork& t) {
  const int seasons = tables.TimekeeperSeasonCount;
  t.resize(seasons);
  for (int s = 1; s <= seasons; ++s) {
    for (int dayType : {1, 0}) {
      const float u = g.drawUniform();
      const int j = ScheduleOf(u, tables.cumProbs(group, s, dayType));
      if (j == 0) return dayType == 1 ? 20 : 21;
      t.inside(s, dayType) = tables.ScheduleInsideHours(group, s, dayType, j);
      t.outside(s, dayType) = tables.ScheduleOutsideHours(group, s, dayType, j);
    }
  }
  const int last = std::clamp(daysInPeriod, 0, kPeriodDayLimit);
  for (int r = 0; r <= 3; ++r) {
    auto& in = t.claimedIn[static_cast<std::size_t>(r)];
    auto& out = t.claimedOut[static_cast<std::size_t>(r)];
    std::fill(in.begin(), in.begin() + last + 1, 0.0f);
    std::fill(out.begin(), out.begin() + last + 1, 0.0f);
  }
  return 0;
}

// The day of the year of analysis type 1 at the draw u: the first season flag set, in the
// order All Year, Spring, Summer, Fall, Winter (flags[0] to [4]), decides.  0 when no
// flag is set (the run's selection always sets one).
// scaled(length) is the season's length x u as a single.
template <class Scaled>
int RandomAnalysisDayBy(Scaled scaled, const std::array<int, 5>& seasonFlags) {
  static constexpr std::array<int, 5> length = {365, 91, 91, 91, 92};
  static constexpr std::array<int, 5> before = {0, 79, 171, 263, 354};
  for (std::size_t s = 0; s < 5; ++s) {
    if (seasonFlags[s] == 0) continue;
    int day = static_cast<int>(scaled(length[s])) + 1 + before[s];
    if (day > 365) day -= 365;
    return day;
  }
  return 0;
}
inline int RandomAnalysisDayOf(float u, const std::array<int, 5>& seasonFlags) {
  return RandomAnalysisDayBy([u](int length) { return static_cast<float>(length) * u; }, seasonFlags);
}
// The same day from the built-in generator's state x (u = x / 2^24, exact): length x u
// worked out as x x (length / 2^24), the same exact product rounded once, one
// multiplication fewer after the draw.
inline int RandomAnalysisDayOfState(uint32_t x, const std::array<int, 5>& seasonFlags) {
  return RandomAnalysisDayBy(
      [x](int length) { return static_cast<float>(x) * (static_cast<float>(length) * 0x1p-24f); }, seasonFlags);
}

template <class Generator>
void DrawRandomAnalysisDay(Generator& g, const std::array<int, 5>& seasonFlags, int& PeriodFirstDay) {
  const float u = g.drawUniform();
  PeriodFirstDay = RandomAnalysisDayOf(u, seasonFlags);
}

}  // namespace tolv10
