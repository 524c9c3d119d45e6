#include "tolv10/core/driver/iteration_seed.h"

#include <cmath>

#include "platform/core/clock.h"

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

int RunClockSeed() { return static_cast<int>(std::nearbyint(plat::timerSeconds())); }

int32_t SeedOtherwise(IterationGenerator& g, SeedingState& s, int periodFirstDay, int iteration, long long pid) {
  // Restart, whatever the generator of the run (the built-in generator seeded by the
  // formula does not come here).
  g.builtin().rnd(-1.0f);
  if (s.seedsByFormula()) {
    const int32_t seed = IterationSeed(s.seed(), periodFirstDay, iteration, pid);
    SeedTwister(g, s, seed);
    return seed;
  }
  // A critical-exposure analysis needs the same draws in both passes: seed 1 from here on.
  s.g_Seed = 1;
  if (g.rngType() == 0)
    g.builtin().setSeedState(1);
  else
    SeedTwister(g, s, 1);
  return 1;
}

}  // namespace tolv10
