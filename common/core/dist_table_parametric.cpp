#include "common/core/dist_table.h"
#include "common/core/distributions.h"

namespace dist {

namespace {

float quantile(int type, float p, float p1, float p2, float p3) {
  float r = 0;
  switch (type) {
    case 1: common::GetUniformQuantile(p, p1, p2, r); break;
    case 2: common::GetParetoQuantile(p, p2, p1, p3, r); break;  // shape before location
    case 3: common::GetTriangularQuantile(p, p1, p2, p3, r); break;
    case 4: common::GetNormalQuantile(p, p1, p2, p3, r); break;
    case 5: common::GetLognormalQuantile(p, p1, p2, p3, r); break;
  }
  return r;
}

}  // namespace

bool buildParametricTable(int type, float p1, float p2, float p3, DistTable& out) {
  out = DistTable{};
  if (type < 1 || type > 5) return false;
  for (int k = 0; k < kTableRows; ++k) {
    float v = quantile(type, samplingValue(k), p1, p2, p3);
    if (type == 4 && v < 0) v = 0;
    out.rows[k] = v;
  }
  out.top = quantile(type, kTopSamplingValue, p1, p2, p3);
  return true;
}

}  // namespace dist
