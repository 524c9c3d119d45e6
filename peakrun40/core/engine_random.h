#pragma once
// The acute engine's uniform draws: the Mersenne Twister of the suite or the platform's
// built-in generator, seeded once per pass, and the quantile functions behind each
// distribution type.
#include <cstdint>

#include "common/core/mtrng.h"
#include "platform/core/builtin_rng.h"

namespace peakrun40 {

class EngineGenerators {
 public:
  // Seeds the chosen generator.  seed 0 takes the seconds since midnight: rounded for
  // the Mersenne Twister, as a single for the built-in generator (reset first).
  void seedPass(bool mersenneTwister, int seed, double secondsSinceMidnight);

  // One uniform draw as a single in [0, 1).  A Mersenne Twister draw that rounds to 1
  // in single precision becomes 0.99999988 (1 - 2^-23).
  float drawUniform() {
    if (useMT_) return mt_.NextMTSingle();
    return builtin_.rnd(1.0f);
  }

  bool usesMersenneTwister() const { return useMT_; }
  // True when a Mersenne Twister draw came before any seeding (an internal error).
  bool unseededDraw() const { return mt_.UnseededDraw(); }
  void clearUnseededDraw() { mt_.ClearUnseededDraw(); }

 private:
  common::MTRNG mt_;
  plat::BuiltinRng builtin_;
  bool useMT_ = true;
};

// Distribution types of the residue distribution list.
enum RdlKind : int16_t {
  kRdlConstant = -1,
  kRdlUnused = 0,
  kRdlUniform = 1,
  kRdlPareto = 2,
  kRdlTriangular = 3,
  kRdlNormal = 4,
  kRdlLognormal = 5,
  kRdlRdfValues = 6,
};

// The quantile of a parametric list entry (types 1 .. 5) at u.  The list stores a Pareto
// entry as location, shape, high bound; the quantile function takes shape first.
float ParametricQuantile(int16_t type, float u, float p1, float p2, float p3);

}  // namespace peakrun40
