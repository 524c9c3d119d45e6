/*
 * Builds the empirical distribution table by inverting cumulative shares, and tests a finished
 * table against the warning limit. Zeros, LOD values and listed values share one total, and each
 * row takes its value from the region its sampling value falls in. A refused build leaves the
 * table zeroed, so the status must be checked.
 */
#include "common/core/dist_table.h"

namespace dist {

float samplingValue(int k) { return static_cast<float>(k / 100.0); }

TableStatus buildEmpiricalTable(int64_t zeroCount, int64_t lodCount, float lodResidue, const float* sorted,
                                int64_t n, DistTable& out) {
  out = DistTable{};
  if (zeroCount < 0 || lodCount < 0) return TableStatus::NegativeCount;
  if (n < 0) n = 0;
  const int64_t total = n + lodCount + zeroCount;
  if (total <= 0) return TableStatus::EmptySample;

  const float zf = static_cast<float>(static_cast<double>(zeroCount) / static_cast<double>(total));
  const float lf = static_cast<float>(static_cast<double>(lodCount) / static_cast<double>(total));
  const float zlf = static_cast<float>(static_cast<double>(zf) + lf);
  const float w = n > 0 ? static_cast<float>((1.0 - zf - lf) / static_cast<double>(n)) : 0.0f;
  const float noValue = lodCount != 0 ? lodResidue : 0.0f;

  // The value index only grows with the sampling value, so one walk over the sorted
  // values serves every row.
  int64_t k = 1;
  for (int i = 0; i < kTableRows; ++i) {
    const float p = samplingValue(i);
    if (p < zf) {
      out.rows[i] = 0;
    } else if (p < zlf) {
      out.rows[i] = lodResidue;
    } else if (n == 0) {
      out.rows[i] = noValue;  // only through rounding of the shares
    } else {
      while (k < n && static_cast<float>(static_cast<double>(zf) + lf + static_cast<double>(k) * w) <= p) ++k;
      // With Z = 1, L = 1 and n = 2 each listed value weighs 0.25: p = 0.74 gives sorted[0], p =
      // 0.75 sorted[1]. The k < n test keeps rounding from stepping past the last value.
      out.rows[i] = sorted[k - 1];
    }
  }
  out.top = n > 0 ? sorted[n - 1] : noValue;
  return TableStatus::Ok;
}

bool exceedsHighValueLimit(const DistTable& t, bool rowsToo) {
  if (t.top > kHighValueLimit) return true;
  // The LOD residue may exceed the largest listed value, so a row can pass the limit when the top
  // does not.
  if (rowsToo)
    for (float v : t.rows)
      if (v > kHighValueLimit) return true;
  return false;
}

}  // namespace dist
