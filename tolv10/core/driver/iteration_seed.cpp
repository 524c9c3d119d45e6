#include "tolv10/core/driver/iteration_seed.h"

#include <cmath>

namespace tolv10 {

int32_t IterationSeed(int seed, int periodFirstDay, int iteration, long long pid) {
  const int64_t v = (static_cast<int64_t>(seed) * 23 + periodFirstDay + static_cast<int64_t>(iteration) * 365 +
                     static_cast<int64_t>(pid) * 17) *
                    1000;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

namespace {

// The Mersenne Twister is seeded once per run with type 1, at every call with type 2.
void SeedTwister(IterationGenerator& g, SeedingState& s, int32_t seed) {
  if (!s.MtSeededInRun || g.rngType() == 2) {
    g.mersenneTwister().SeedMersenneTwister(seed);
    s.MtSeededInRun = true;
  }
}

}  // namespace

int32_t SeedIteration(IterationGenerator& g, SeedingState& s, int periodFirstDay, int iteration, long long pid,
                      double secondsSinceMidnight) {
  plat::BuiltinRng& builtin = g.builtin();
  const int32_t seed = s.g_Seed != 0 ? IterationSeed(s.g_Seed, periodFirstDay, iteration, pid) : 0;
  // Restart, whatever the generator of the run; the built-in generator seeded and drawn from
  // right away keeps nothing of the restart (its state and its last value both replaced).
  if (s.g_Seed == 0 || g.rngType() != 0) builtin.rnd(-1.0f);
  if (s.g_Seed != 0) {
    if (g.rngType() == 0) {
      builtin.setSeedState(static_cast<uint32_t>(seed));
      builtin.next();
      builtin.next();
    } else {
      SeedTwister(g, s, seed);
    }
    return seed;
  }
  if (s.CecPass == 0) {
    if (g.rngType() == 0) {
      builtin.randomize(static_cast<double>(static_cast<float>(secondsSinceMidnight)));
    } else {
      SeedTwister(g, s, static_cast<int32_t>(std::nearbyint(secondsSinceMidnight)));
    }
    return 0;
  }
  // A critical-exposure analysis needs the same draws in both passes: seed 1 from here on.
  s.g_Seed = 1;
  if (g.rngType() == 0)
    builtin.setSeedState(1);
  else
    SeedTwister(g, s, 1);
  return 1;
}

}  // namespace tolv10
