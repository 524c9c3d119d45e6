#pragma once
// The random draws of a participant-iteration and their seeding.
//
// Every draw of the run driver and of the residential model is one DrawUniform: the
// platform's built-in generator (g_RngType 0) or the Mersenne Twister (types 1 and 2), each
// value held as a single in [0, 1).  Both generators belong to the program state (they
// keep their sequence from one run to the next); the run's IterationGenerator draws from
// them by reference, and the residential model draws through the same object.
//
// Each iteration is seeded from the user's seed, the period's first day, the iteration
// and the participant number, so a fixed seed reproduces every participant-iteration:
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

namespace tolv10 {

// What a run's iterations came to: the participant-iterations, the uniform draws and the
// quantile evaluations by distribution type (1 uniform, 2 Pareto, 3 triangular, 4 normal,
// 5 lognormal), counted as they are made (a benchmark's floor replays them).
struct RunCounts {
  long long iterations = 0;
  long long recomputed = 0;   // of a sweep on several threads: iterations the fold computed again
  long long draws = 0;
  std::array<long long, 6> quantiles{};

  void add(const RunCounts& o) {
    iterations += o.iterations;
    recomputed += o.recomputed;
    draws += o.draws;
    for (std::size_t k = 0; k < quantiles.size(); ++k) quantiles[k] += o.quantiles[k];
  }
};

class IterationGenerator {
 public:
  IterationGenerator(plat::BuiltinRng& builtin, common::MTRNG& mt, int rngType)
      : builtin_(&builtin), mt_(&mt), rngType_(rngType) {}

  // DrawUniform.
  float drawUniform() {
    ++counts_.draws;
    if (rngType_ == 0) return builtin_->next();
    return common::StoreDrawAsSingle(mt_->NextMTReal());
  }
  // A quantile evaluation of distribution type 1 to 5 (others are not counted).
  void countQuantile(int type) {
    if (type >= 1 && type <= 5) ++counts_.quantiles[static_cast<std::size_t>(type)];
  }
  const RunCounts& counts() const { return counts_; }
  int rngType() const { return rngType_; }
  plat::BuiltinRng& builtin() { return *builtin_; }
  common::MTRNG& mersenneTwister() { return *mt_; }

 private:
  plat::BuiltinRng* builtin_;
  common::MTRNG* mt_;
  int rngType_;
  RunCounts counts_;
};


// (seed x 23 + periodFirstDay + iteration x 365 + pid x 17) x 1000, worked in 64 bits; the
// low 32 bits kept as a signed value (exact wherever the value fits).
int32_t IterationSeed(int seed, int periodFirstDay, int iteration, long long pid);

// What seeding keeps for the run.
struct SeedingState {
  int g_Seed = 0;              // the user's seed; set to 1 by a critical-exposure pass when 0
  int CecPass = 0;             // 0 none, 1 or 2 the critical-exposure pass
  bool MtSeededInRun = false;  // false when the run starts, never reset during it
};

// SeedIteration: seeds g for the iteration; returns the IterationSeed it used (0 when the
// seed came from the clock or was the CEC pass's 1).  secondsSinceMidnight is read only
// for a seed of 0 outside a critical-exposure pass.
int32_t SeedIteration(IterationGenerator& g, SeedingState& s, int periodFirstDay, int iteration, long long pid,
                      double secondsSinceMidnight);

}  // namespace tolv10
