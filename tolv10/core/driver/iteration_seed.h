#pragma once
// The random draws of a participant-iteration and their seeding.
//
// Every draw of the run driver and of the residential model is one DrawUniform: the
// platform's built-in generator (g_RngType 0) or the Mersenne Twister (types 1 and 2), each
// value held as a single in [0, 1).  Both generators belong to the program state (they
// keep their sequence from one run to the next); the run's IterationGenerator
// (residential/generators.h, which also counts the run's draws) draws from them by
// reference, and the residential model draws through the same object.
//
// Each iteration is seeded from the user's seed, the period's first day, the iteration
// and the participant number, so a fixed seed reproduces every participant-iteration.  A
// seed of 0 takes the clock: the seconds since midnight read once as the run starts stand
// in for the user's seed (every iteration and participant its own seed, every thread of
// the run the same value, a run started a second later other draws).  In a
// critical-exposure pass, whose two passes must draw alike, 0 becomes 1 instead.  Then:
//   g_RngType 0  the built-in generator restarts, takes the state of IterationSeed (the
//                whole seed: distinct seeds of a run, distinct sequences) and passes
//                over two values;
//   g_RngType 1  the Mersenne Twister is seeded once per run (the first iteration that
//                reaches the step), later iterations continue its sequence;
//   g_RngType 2  the Mersenne Twister is re-seeded at every iteration and recomputation.
#include <array>
#include <cstdint>

#include "common/core/mtrng.h"
#include "platform/core/builtin_rng.h"
#include "tolv10/core/driver/iteration_start.h"
#include "tolv10/core/residential/generators.h"

namespace tolv10 {

// (seed x 23 + periodFirstDay + iteration x 365 + pid x 17) x 1000, worked in 64 bits; the
// low 32 bits kept as a signed value (exact wherever the value fits).
inline int32_t IterationSeed(int seed, int periodFirstDay, int iteration, long long pid) {
  const int64_t v = (static_cast<int64_t>(seed) * 23 + periodFirstDay + static_cast<int64_t>(iteration) * 365 +
                     static_cast<int64_t>(pid) * 17) *
                    1000;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// What seeding keeps for the run.
struct SeedingState {
  int g_Seed = 0;              // the user's seed; set to 1 by a critical-exposure pass when 0
  int CecPass = 0;             // 0 none, 1 or 2 the critical-exposure pass
  bool MtSeededInRun = false;  // false when the run starts, never reset during it
  int ClockSeed = 0;           // the whole seconds since midnight as the run started

  // Whether the iteration is seeded by IterationSeed from seed(): always but for a seed of
  // 0 in a critical-exposure pass (that iteration takes 1, and 1 stays the seed).
  bool seedsByFormula() const { return g_Seed != 0 || CecPass == 0; }
  // The seed IterationSeed combines: the user's, or for 0 the run's clock value.
  int seed() const { return g_Seed != 0 ? g_Seed : ClockSeed; }
};

// The run's clock seed: the seconds since midnight, rounded to the nearest whole second
// (halves to even), read once as the run starts.
int RunClockSeed();

// The built-in generator seeded with an iteration's fixed seed: it restarts, takes the
// state of the seed and passes over two values.  Seeded and drawn from right away, it keeps
// nothing of the restart (its state and its last value both replaced).
inline void SeedBuiltin(plat::BuiltinRng& builtin, int32_t seed) {
  builtin.setSeedState(static_cast<uint32_t>(seed));
  builtin.next();
  builtin.next();
}

// A fixed-seed iteration's draws from its seeding to its random day on the built-in
// generator: seeded with seed (SeedBuiltin), the water year's draw (with water years, into
// WaterYearIndex) and the random day's, worked out from the seed's state in one step (the
// chain from one iteration's day to the next one's seed kept short).  b stands as the draws
// leave it; returns the day; draws counts the draws (the two passed over are not).
inline int SeededRandomDay(plat::BuiltinRng& b, int32_t seed, int nWaterYears, int& WaterYearIndex,
                           const std::array<int, 5>& seasonFlags, long long& draws) {
  const uint32_t x0 = plat::BuiltinRng::StateOfSeed(static_cast<uint32_t>(seed));
  uint32_t x = 0;
  if (nWaterYears > 0) {
    WaterYearIndex = WaterYearOf(plat::ValueOfState(plat::BuiltinRng::StepsFrom<3>(x0)), nWaterYears);
    x = plat::BuiltinRng::StepsFrom<4>(x0);
    draws += 2;
  } else {
    x = plat::BuiltinRng::StepsFrom<3>(x0);
    draws += 1;
  }
  b.standAt(x);
  return RandomAnalysisDayOfState(x, seasonFlags);
}

// SeedIteration: seeds g for the iteration; returns the IterationSeed it used (1 for the
// iteration of a critical-exposure pass that turned a seed of 0 into 1).  The built-in
// generator seeded by the formula (every iteration of most runs) is seeded where it is
// called; the other cases take SeedOtherwise.
int32_t SeedOtherwise(IterationGenerator& g, SeedingState& s, int periodFirstDay, int iteration, long long pid);
inline int32_t SeedIteration(IterationGenerator& g, SeedingState& s, int periodFirstDay, int iteration, long long pid) {
  if (!s.seedsByFormula() || g.rngType() != 0) return SeedOtherwise(g, s, periodFirstDay, iteration, pid);
  const int32_t seed = IterationSeed(s.seed(), periodFirstDay, iteration, pid);
  SeedBuiltin(g.builtin(), seed);
  return seed;
}

}  // namespace tolv10
