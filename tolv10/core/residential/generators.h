#pragma once
// The two generators the residential model draws from, for which its bodies are compiled
// (appexpos.cpp and its neighbours instantiate them): the run's IterationGenerator and the
// tests' ScriptedDraws.  Every draw is one float drawUniform() in [0, 1).
#include <array>
#include <cstddef>
#include <vector>

#include "common/core/mtrng.h"
#include "common/core/random_draws.h"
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

  // n quantile evaluations of distribution type 1 to 5 (others are not counted).
  void countQuantile(int type, long long n) {
    if (type >= 1 && type <= 5) quantiles[static_cast<std::size_t>(type)] += n;
  }
  void add(const RunCounts& o) {
    iterations += o.iterations;
    recomputed += o.recomputed;
    draws += o.draws;
    for (std::size_t k = 0; k < quantiles.size(); ++k) quantiles[k] += o.quantiles[k];
  }
};

// The run's draws (DrawUniform): the platform's built-in generator (g_RngType 0) or the
// Mersenne Twister (types 1 and 2), each value held as a single.  Both generators belong to
// the program state; this object draws from them by reference and counts its draws and
// quantile evaluations.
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
  // The next n draws into out, as n calls of drawUniform give them.
  void drawUniforms(float* out, std::size_t n) {
    counts_.draws += static_cast<long long>(n);
    if (rngType_ == 0) {
      builtin_->fill(out, n);
      return;
    }
    for (std::size_t i = 0; i < n; ++i) out[i] = common::StoreDrawAsSingle(mt_->NextMTReal());
  }
  // n quantile evaluations of distribution type 1 to 5 (others are not counted).
  void countQuantile(int type, long long n = 1) { counts_.countQuantile(type, n); }
  const RunCounts& counts() const { return counts_; }
  void addCounts(const RunCounts& c) { counts_.add(c); }
  int rngType() const { return rngType_; }
  // Where the generator in use stands: one that stands again where it stood draws the same
  // values again.
  struct Place {
    plat::BuiltinRng builtin;
    common::MTRNG mt;
  };
  void mark(Place& p) const {
    if (rngType_ == 0)
      p.builtin = *builtin_;
    else
      p.mt = *mt_;
  }
  bool standsAt(const Place& p) const { return rngType_ == 0 ? *builtin_ == p.builtin : *mt_ == p.mt; }
  void standAt(const Place& p) {
    if (rngType_ == 0)
      *builtin_ = p.builtin;
    else
      *mt_ = p.mt;
  }
  plat::BuiltinRng& builtin() { return *builtin_; }
  common::MTRNG& mersenneTwister() { return *mt_; }

 private:
  plat::BuiltinRng* builtin_;
  common::MTRNG* mt_;
  int rngType_;
  RunCounts counts_;
};

// The built-in generator's draws made on a copy of its state, so that a run of draws keeps
// the state in registers; counted as IterationGenerator counts them.  giveBack() leaves the
// generator and the counts as the same draws made on the generator itself would.
class BuiltinDrawsInHand {
 public:
  explicit BuiltinDrawsInHand(IterationGenerator& g) : g_(&g), rng_(g.builtin()) {}
  float drawUniform() {
    ++counts_.draws;
    return rng_.next();
  }
  void drawUniforms(float* out, std::size_t n) {
    counts_.draws += static_cast<long long>(n);
    rng_.fill(out, n);
  }
  // n draws left to be made later from the state returned (plat::BuiltinRng::FillFrom): the
  // generator stands as after them now, in one step.  kind (0 to 3) names runs of draws that
  // mostly have one length (a survey day's planned draws): the step of the last length of
  // each kind is kept.
  uint32_t drawUniformsLater(std::size_t kind, std::size_t n) {
    const uint32_t from = rng_.state();
    counts_.draws += static_cast<long long>(n);
    if (n == 0) return from;
    Later& later = later_[kind & 3];
    if (later.n != n) later = {n, plat::BuiltinRng::StepsOf(n)};
    rng_.standAt(later.steps.from(from));
    return from;
  }
  void countQuantile(int type, long long n = 1) { counts_.countQuantile(type, n); }
  plat::BuiltinRng& builtin() { return rng_; }
  // Draws made on builtin() directly.
  void countDraws(long long n) { counts_.draws += n; }
  void giveBack() {
    g_->builtin() = rng_;
    g_->addCounts(counts_);
    counts_ = {};
  }

 private:
  struct Later {
    std::size_t n = 0;
    plat::BuiltinRng::Affine steps;
  };
  IterationGenerator* g_;
  plat::BuiltinRng rng_;
  RunCounts counts_;
  std::array<Later, 4> later_{};
};

// The tests' draws: the given draws in order, then 0.5 each, or, with a generator to go on
// with (then), that generator's draws, each kept in draws.  taken counts every draw, so a
// test sees how many draws a step takes and in which order it uses them.
struct ScriptedDraws {
  std::vector<float> draws;
  std::size_t taken = 0;
  common::EngineGenerators* then = nullptr;

  float drawUniform() {
    if (taken < draws.size()) return draws[taken++];
    ++taken;
    if (!then) return 0.5f;
    draws.push_back(then->drawUniform());
    return draws.back();
  }
};

}  // namespace tolv10
