/*
 * Seeds the generator chosen for a pass, and turns a distribution type known only at run time into
 * a call of the template compiled for that type.
 */
#include "common/core/random_draws.h"

#include <cmath>

#include "common/core/distributions.h"

namespace common {

void EngineGenerators::seedPass(bool mersenneTwister, int seed, double secondsSinceMidnight) {
  useMT_ = mersenneTwister;
  if (mersenneTwister) {
    // With seed 0, 43200.6 seconds give the seed 43201; another seed is used as it stands.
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
  const LognormalShape none;
  switch (type) {
    case kRdlUniform: return TypedQuantile<kRdlUniform>(u, p1, p2, p3, none);
    case kRdlPareto: return TypedQuantile<kRdlPareto>(u, p1, p2, p3, none);
    case kRdlTriangular: return TypedQuantile<kRdlTriangular>(u, p1, p2, p3, none);
    case kRdlNormal: return TypedQuantile<kRdlNormal>(u, p1, p2, p3, none);
    // The shape is worked out anew on each call, from p1 and p2 alone; p3 goes to the quantile
    // itself.
    case kRdlLognormal: return TypedQuantile<kRdlLognormal>(u, p1, p2, p3, PrepareLognormal(p1, p2));
    default: return 0;
  }
}

}  // namespace common
