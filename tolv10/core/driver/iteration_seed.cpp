#include "tolv10/core/driver/iteration_seed.h"

#include <cmath>

namespace tolv10 {

namespace {

// The Mersenne Twister is seeded once per run with type 1, at every call with type 2.
void SeedTwister(IterationGenerator& g, SeedingState& s, int32_t seed) {
  if (!s.MtSeededInRun || g.rngType() == 2) {
    g.mersenneTwister().SeedMersenneTwister(seed);
    s.MtSeededInRun = true;
  }
}

}  // namespace

int32_t SeedOtherwise(IterationGenerator& g, SeedingState& s, int periodFirstDay, int iteration, long long pid,
                      double secondsSinceMidnight) {
  // Restart, whatever the generator of the run (the built-in generator with a fixed seed
  // does not come here).
  g.builtin().rnd(-1.0f);
  if (s.g_Seed != 0) {
    const int32_t seed = IterationSeed(s.g_Seed, periodFirstDay, iteration, pid);
    SeedTwister(g, s, seed);
    return seed;
  }
  plat::BuiltinRng& builtin = g.builtin();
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
