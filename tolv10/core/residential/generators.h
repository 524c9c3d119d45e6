#pragma once
// The two generators the residential model draws from, for which its bodies are compiled
// (appexpos.cpp and its neighbours instantiate them): the run's IterationGenerator and the
// tests' ScriptedDraws.  Every draw is one float drawUniform() in [0, 1).
#include <cstddef>
#include <vector>

#include "common/core/mtrng.h"
#include "common/core/random_draws.h"
#include "platform/core/builtin_rng.h"

namespace tolv10 {

// The run's draws (DrawUniform): the platform's built-in generator (g_RngType 0) or the
// Mersenne Twister (types 1 and 2), each value held as a single.  Both generators belong to
// the program state; this object draws from them by reference and counts its draws.
class IterationGenerator {
 public:
  IterationGenerator(plat::BuiltinRng& builtin, common::MTRNG& mt, int rngType)
      : builtin_(&builtin), mt_(&mt), rngType_(rngType) {}

  // DrawUniform.
  float drawUniform() {
    ++drawn_;
    if (rngType_ == 0) return builtin_->next();
    return common::StoreDrawAsSingle(mt_->NextMTReal());
  }
  int rngType() const { return rngType_; }
  plat::BuiltinRng& builtin() { return *builtin_; }
  common::MTRNG& mersenneTwister() { return *mt_; }
  // The draws taken through this object.
  unsigned long long drawsTaken() const { return drawn_; }

 private:
  plat::BuiltinRng* builtin_;
  common::MTRNG* mt_;
  int rngType_;
  unsigned long long drawn_ = 0;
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
