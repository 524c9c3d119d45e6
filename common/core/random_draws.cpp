#include "common/core/random_draws.h"

#include <cmath>

#include "common/core/distributions.h"

namespace common {

void EngineGenerators::seedPass(bool mersenneTwister, int seed, double secondsSinceMidnight) {
  useMT_ = mersenneTwister;
  if (mersenneTwister) {
    const int32_t s = seed == 0 ? static_cast<int32_t>(std::nearbyint(secondsSinceMidnight))
                                : static_cast<int32_t>(seed);
    mt_.SeedMersenneTwister(s);
    return;
  }
  builtin_.rnd(-1.0f);  // restart the fixed sequence
  if (seed == 0)
    builtin_.randomize(static_cast<float>(secondsSinceMidnight));
  else
    builtin_.randomize(static_cast<double>(seed));
}

float ParametricQuantile(int type, float u, float p1, float p2, float p3) {
  float result = 0;
  switch (type) {
    case kRdlUniform: GetUniformQuantile(u, p1, p2, result); break;
    case kRdlPareto: result = StoredParetoValue(u, p1, p2, p3); break;
    case kRdlTriangular: GetTriangularQuantile(u, p1, p2, p3, result); break;
    case kRdlNormal: GetNormalQuantile(u, p1, p2, p3, result); break;
    case kRdlLognormal: GetLognormalQuantile(u, p1, p2, p3, result); break;
    default: break;
  }
  return result;
}

}  // namespace common
