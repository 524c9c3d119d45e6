/*
 * Computes the share of a residue left after a number of days, by halving or along a straight
 * line, and stores it by scenario and day. Preparing the tables gives each scenario it holds one
 * unbroken block of factors and records where the block starts; the others keep a marker that
 * makes their look-up come back empty.
 */
#include "tolv10/core/residential/degradation.h"

#include <algorithm>
#include <cmath>

namespace tolv10 {

float HalfLifeFactor(int d, float halfLife) {
  // A half-life of 10 days leaves 0.25 after 20 days.
  const double exponent = static_cast<double>(static_cast<float>(d)) / static_cast<double>(halfLife);
  return static_cast<float>(std::pow(0.5, exponent));
}

float LinearDegradationFactor(int d, float duration) {
  if (duration == 0.0f) return 0.0f;
  // With a duration of 30, day 12 gives 1 - 0.4 = 0.6; from day 30 on the cap holds the result at
  // 0.
  float x = static_cast<float>(static_cast<double>(d) / static_cast<double>(duration));
  if (x > 1.0f) x = 1.0f;
  return 1.0f - x;
}

float ScenarioDegradationFactor(const AgxResidueScenario& scenario, int d) {
  const float p = scenario.DegradationParameter;
  return scenario.ResidueAssignment[2] == 1 ? HalfLifeFactor(d, p) : LinearDegradationFactor(d, p);
}

namespace {
template <class Factor>
void FillDays(int lo, int hi, std::span<float> list, Factor factor) {
  const int first = std::max(lo, 0);
  // An empty list makes last -1, so the loop does not run.
  const int last = std::min<long long>(hi, static_cast<long long>(list.size()) - 1);
  for (int d = first; d <= last; ++d) list[static_cast<std::size_t>(d)] = factor(d);
}
}  // namespace

void BuildHalfLifeTable(int lo, int hi, float halfLife, std::span<float> list) {
  FillDays(lo, hi, list, [&](int d) { return HalfLifeFactor(d, halfLife); });
}

void BuildLinearDegradationTable(int lo, int hi, float duration, std::span<float> list) {
  FillDays(lo, hi, list, [&](int d) { return LinearDegradationFactor(d, duration); });
}

void DegradationTables::prepare(const AgxScenarioTables& tables) {
  scenariosPerRow_ = static_cast<std::size_t>(std::max(tables.maxScenarios, 0)) + 1;
  start_.assign(tables.rows.size() * scenariosPerRow_, kNone);
  factors_.clear();
  constexpr std::size_t kLength = static_cast<std::size_t>(kDays) + 1;
  for (std::size_t r = 1; r < tables.rows.size(); ++r) {
    const std::vector<AgxResidueScenario>& scenarios = tables.rows[r].scenarios;
    for (std::size_t s = 1; s < scenarios.size() && s < scenariosPerRow_; ++s) {
      const AgxResidueScenario& sc = scenarios[s];
      // Written as a negated comparison so that a NaN parameter is skipped too.
      if (sc.ResidueScenarioType != 4 || !(sc.DegradationParameter > 0.0f)) continue;
      // An offset rather than a pointer, because a later resize may move the factors.
      start_[r * scenariosPerRow_ + s] = factors_.size();
      factors_.resize(factors_.size() + kLength);
      // Taken after the resize for the same reason; it covers the newest block only.
      const std::span<float> list(factors_.data() + factors_.size() - kLength, kLength);
      for (int d = 0; d <= kDays; ++d) list[static_cast<std::size_t>(d)] = ScenarioDegradationFactor(sc, d);
    }
  }
}

}  // namespace tolv10
