/*
 * Sizes the flat arrays of the cumulative tables and interpolates a draw in one of them. The
 * sizing has to come before filling, because it sets the strides used by every index and clears
 * all contents.
 */
#include "tolv10/core/residential/cumulative_lookup.h"

#include <algorithm>

namespace tolv10 {

void CumulativeTables::resize(int rowCount, int tableCount, int pairCount) {
  rows = std::max(rowCount, 0);
  tables = std::max(tableCount, 0);
  pairs = std::max(pairCount, 0);
  g_CumPairCount.assign(static_cast<std::size_t>(rows + 1) * static_cast<std::size_t>(tables + 1), 0);
  g_CumProbability.assign(g_CumPairCount.size() * static_cast<std::size_t>(pairs + 1), 0.0f);
  g_CumAmount.assign(g_CumProbability.size(), 0.0f);
}

float LookupCumulativeDistribution(float u, int row, int table, const CumulativeTables& t) {
  if (row < 1 || row > t.rows || table < 1 || table > t.tables) return 0.0f;
  // Capped at the pairs stored per table, so a larger count cannot read into the next table.
  const int n = std::min<int>(t.g_CumPairCount[t.tableIndex(row, table)], t.pairs);
  if (n < 1) return 0.0f;
  const float* P = &t.g_CumProbability[t.pairIndex(row, table, 0)];  // P[1] .. P[n]
  const float* V = &t.g_CumAmount[t.pairIndex(row, table, 0)];
  double result;
  if (n == 1) {
    result = V[1];
  } else {
    const int m = std::max(n / 2, 1);
    int k;
    // With P 0.2, 0.5, 1.0 and V 10, 20, 40, a draw of 0.6 starts at m = 1, stops at j = 3 and
    // takes k = 2: 20 + 20 x 0.1 / 0.5 = 24.
    if (u < P[m]) {
      k = m - 1;
      while (k >= 1 && u < P[k]) --k;
      if (k < 1) k = 1;  // below the first probability: segment 1 extended downwards
    } else {
      int j = m + 1;
      while (j <= n && u >= P[j]) ++j;
      k = j - 1;
      if (k > n - 1) k = n - 1;  // at or above the last probability: last segment extended
    }
    const double width = static_cast<double>(P[k + 1]) - P[k];
    if (width == 0.0) {
      result = V[k + 1];
    } else {
      result = V[k] + (static_cast<double>(V[k + 1]) - V[k]) * (static_cast<double>(u) - P[k]) / width;
    }
  }
  float r = static_cast<float>(result);
  // Extending the first segment downwards can give a negative amount.
  if (r < 0.0f) r = 0.0f;
  return r;
}

}  // namespace tolv10
