#pragma once
// Random draws of the engines: the uniform generator of a run and the quantile of a
// parametric residue distribution.
//
// API:
//   EngineGenerators g;  g.seedPass(mersenneTwister, seed, secondsSinceMidnight);
//   float u = g.drawUniform();                 // [0, 1), single precision
//   float v = ParametricQuantile(type, u, #1, #2, #3);
// One generator belongs to one run; nothing here allocates, so both calls are safe in
// the hottest loops.  The distribution tables of the editors (dist_table.h) go through
// the same ParametricQuantile, so a tabulated value and a Monte Carlo draw at the same
// sampling value agree bit for bit.
#include <cstdint>

#include "common/core/distributions.h"
#include "common/core/mtrng.h"
#include "platform/core/builtin_rng.h"

namespace common {

// The uniform draws of a run: the suite's Mersenne Twister or the platform's built-in
// generator, seeded once per pass.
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

  // Passes over the next n draws (a pass on several threads starts each block of
  // person-days at its own place in the one sequence).
  void discard(unsigned long long n) {
    if (useMT_)
      mt_.Discard(n);
    else
      builtin_.skip(n);
  }

  bool usesMersenneTwister() const { return useMT_; }
  // True when a Mersenne Twister draw came before any seeding (an internal error).
  bool unseededDraw() const { return mt_.UnseededDraw(); }
  void clearUnseededDraw() { mt_.ClearUnseededDraw(); }

 private:
  MTRNG mt_;
  plat::BuiltinRng builtin_;
  bool useMT_ = true;
};

// Distribution types of a residue distribution list row.
enum RdlKind : int16_t {
  kRdlConstant = -1,
  kRdlUnused = 0,
  kRdlUniform = 1,
  kRdlPareto = 2,
  kRdlTriangular = 3,
  kRdlNormal = 4,
  kRdlLognormal = 5,
  kRdlRdfValues = 6,         // values of an RDF file
  kRdlLegacyCumulative = 7,  // a row of an earlier layout, kept as it stands
};

// The quantile of a parametric list row (types 1 to 5) at u; 0 for any other type.  A
// Pareto row is read as location, shape, high bound (StoredParetoValue).
float ParametricQuantile(int type, float u, float p1, float p2, float p3);

// The same for a type known where it is compiled, so a loop over the draws of one type has
// no branch on the type; a lognormal row takes its shape (PrepareLognormal(p1, p2), worked
// out once by a caller that draws the row many times), the other types ignore it.
template <int Type>
inline float TypedQuantile(float u, float p1, float p2, float p3, const LognormalShape& shape) {
  float v = 0;
  if constexpr (Type == kRdlUniform) {
    GetUniformQuantile(u, p1, p2, v);
  } else if constexpr (Type == kRdlPareto) {
    v = StoredParetoValue(u, p1, p2, p3);
  } else if constexpr (Type == kRdlTriangular) {
    GetTriangularQuantile(u, p1, p2, p3, v);
  } else if constexpr (Type == kRdlNormal) {
    GetNormalQuantile(u, p1, p2, p3, v);
  } else {
    static_assert(Type == kRdlLognormal);
    GetLognormalQuantile(u, shape, p3, v);
  }
  return v;
}

}  // namespace common
