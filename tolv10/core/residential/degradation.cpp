#include "tolv10/core/residential/degradation.h"

#include <algorithm>
#include <cmath>

namespace tolv10 {

float HalfLifeFactor(int d, float halfLife) {
  const double exponent = static_cast<double>(static_cast<float>(d)) / static_cast<double>(halfLife);
  return static_cast<float>(std::pow(0.5, exponent));
}

float LinearDegradationFactor(int d, float duration) {
  if (duration == 0.0f) return 0.0f;
  float x = static_cast<float>(static_cast<double>(d) / static_cast<double>(duration));
  if (x > 1.0f) x = 1.0f;
  return 1.0f - x;
}

namespace {
template <class Factor>
void FillDays(int lo, int hi, std::span<float> list, Factor factor) {
  const int first = std::max(lo, 0);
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

}  // namespace tolv10
