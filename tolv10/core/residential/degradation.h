#pragma once
// The fraction of an applied residue that remains d days after the application, for the
// residue scenarios of the degradation-function kind (code 1 half-life, 2 straight line,
// the scenario's parameter in days).
#include <cstddef>
#include <span>
#include <vector>

#include "tolv10/core/residential/agx_tables.h"

namespace tolv10 {

// 0.5 ^ (d / halfLife): d as a single, the quotient and the power in double precision, the
// result stored as a single.
float HalfLifeFactor(int d, float halfLife);
// 1 - min(d / T, 1), the quotient rounded to a single; 0 for every day when T is 0.
float LinearDegradationFactor(int d, float duration);

// The factors of days lo to hi into list[d] (list indexed by day; days outside it are
// left out).  Nothing when lo > hi.
void BuildHalfLifeTable(int lo, int hi, float halfLife, std::span<float> list);
void BuildLinearDegradationTable(int lo, int hi, float duration, std::span<float> list);

// The factor of a degradation scenario (parameter above 0) d days after the application:
// half-life when its degradation code is 1, else straight line.
float ScenarioDegradationFactor(const AgxResidueScenario& scenario, int d);

// The factors of every degradation scenario of a run's route rows for days 0 to kDays,
// worked out once per run with the functions above, so that a residential day reads its
// factor instead of computing a power (the same single, bit for bit).  A day beyond the
// table, or a scenario the table does not hold, is worked out as before.
class DegradationTables {
 public:
  // Two years and a day: an application of the year before is at most that far back.
  static constexpr int kDays = 2 * 366;

  // The tables of rows 1..n of the scenario tables (scenarios of type 4 whose parameter
  // is above 0).
  void prepare(const AgxScenarioTables& tables);
  // The factors of scenario `scenario` of route row `row` by day (empty when not held).
  std::span<const float> days(int row, int scenario) const {
    const std::size_t i = static_cast<std::size_t>(row) * scenariosPerRow_ + static_cast<std::size_t>(scenario);
    if (row < 0 || scenario < 0 || static_cast<std::size_t>(scenario) >= scenariosPerRow_ || i >= start_.size() ||
        start_[i] == kNone)
      return {};
    return {factors_.data() + start_[i], static_cast<std::size_t>(kDays) + 1};
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t scenariosPerRow_ = 0;
  std::vector<std::size_t> start_;   // (row, scenario): offset of day 0 in factors_
  std::vector<float> factors_;
};

}  // namespace tolv10
