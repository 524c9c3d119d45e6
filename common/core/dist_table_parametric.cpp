/*
 * Tabulates a parametric distribution row by row, clearing the table first so that a refused type
 * leaves no old values.
 */
#include "common/core/dist_table.h"
#include "common/core/random_draws.h"

namespace dist {

bool buildParametricTable(int type, float p1, float p2, float p3, DistTable& out) {
  out = DistTable{};
  if (type < 1 || type > 5) return false;
  for (int k = 0; k < kTableRows; ++k) {
    float v = common::ParametricQuantile(type, samplingValue(k), p1, p2, p3);
    // Applies to rows only; the top value below may stay negative.
    if (type == 4 && v < 0) v = 0;
    out.rows[k] = v;
  }
  out.top = common::ParametricQuantile(type, kTopSamplingValue, p1, p2, p3);
  return true;
}

}  // namespace dist
