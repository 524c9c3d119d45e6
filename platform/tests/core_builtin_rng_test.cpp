#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/builtin_rng.h"

namespace plat {
namespace {

TEST(BuiltinRng, CheckValues) {
  BuiltinRng g;
  EXPECT_EQ(g.state(), 0x50000u);
  EXPECT_FLOAT_EQ(g.next(), 0.7055475f);
  EXPECT_FLOAT_EQ(g.rnd(1), 0.533424f);
  EXPECT_FLOAT_EQ(g.next(), 0.5795186f);
  EXPECT_EQ(g.rnd(0), g.rnd(0));
  EXPECT_FLOAT_EQ(g.rnd(0), 0.5795186f);
  // A negative argument restarts one fixed sequence, whatever came before.
  EXPECT_FLOAT_EQ(g.rnd(-1), 0.224007f);
  const float second = g.next();
  BuiltinRng h;
  h.next();
  EXPECT_FLOAT_EQ(h.rnd(-1), 0.224007f);
  EXPECT_EQ(h.next(), second);
  // Values are x / 2^24 exactly.
  EXPECT_EQ(g.rnd(0), static_cast<float>(g.state() / 16777216.0));
}

TEST(BuiltinRng, RandomizeMixesTheHighWordIntoTheMiddleBytes) {
  BuiltinRng g;
  g.rnd(-1);
  const uint32_t before = g.state();
  g.randomize(1.0);  // high word 0x3FF00000: (0x0000 ^ 0x3FF0) << 8
  EXPECT_EQ(g.state(), (before & 0xFF0000FFu) | 0x3FF000u);
  g.randomize(12345.0);  // high word 0x40C81C80: (0x1C80 ^ 0x40C8) << 8
  EXPECT_EQ(g.state(), (before & 0xFF0000FFu) | 0x5C4800u);

  // The same reset and seed repeat the same draws; another seed does not.
  auto draws = [](double seed) {
    BuiltinRng r;
    r.next();
    r.rnd(-1);
    r.randomize(seed);
    return std::vector<float>{r.next(), r.next(), r.next()};
  };
  EXPECT_EQ(draws(5), draws(5));
  EXPECT_NE(draws(5), draws(6));
  for (float v : draws(43210.5)) {
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 1.0f);
  }
}

// The state of a seed is the whole 32-bit seed modulo 16777213; the draws follow from
// it by the one step.  Every multiple of 1000 below 2^32 has a state of its own.
TEST(BuiltinRng, TheSeedStateTakesTheWholeSeed) {
  BuiltinRng g;
  g.setSeedState(1560000);
  EXPECT_EQ(g.state(), 1560000u);
  EXPECT_EQ(g.next(), static_cast<float>(((1560000u * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu) / 16777216.0));
  g.setSeedState(0xFFFFFFFFu);
  EXPECT_EQ(g.state(), 0xFFFFFFFFu % 16777213u);
  g.setSeedState(16777213u + 5);
  EXPECT_EQ(g.state(), 5u);

  std::vector<bool> seen(16777216, false);
  for (uint64_t s = 0; s < (1ull << 32); s += 1000) {
    g.setSeedState(static_cast<uint32_t>(s));
    ASSERT_FALSE(seen[g.state()]) << s;
    seen[g.state()] = true;
  }
}

// The folded remainder is the remainder: at the edges of each fold and across the whole
// 32-bit range.
TEST(BuiltinRng, TheFoldedSeedStateIsTheRemainder) {
  constexpr uint32_t M = 16777213u;
  for (const uint32_t s : {0u, 1u, M - 1, M, M + 2, M + 3, 0xFFFFFFu, 0x1000000u, 0x1000002u, 0x1000003u, 2 * M - 1,
                           2 * M, 2 * M + 1, 0xFF000000u, 0xFEFFFFFFu, 0xFFFFFFFDu, 0xFFFFFFFFu})
    EXPECT_EQ(BuiltinRng::StateOfSeed(s), s % M) << s;
  for (uint64_t s = 0; s < (1ull << 32); s += 997)
    ASSERT_EQ(BuiltinRng::StateOfSeed(static_cast<uint32_t>(s)), static_cast<uint32_t>(s) % M) << s;
}

// Steps taken at once stand where as many draws stand, value included.
TEST(BuiltinRng, StepsAtOnceStandWhereTheDrawsWould) {
  for (const uint32_t seed : {0u, 1u, 1560000u, 16777212u}) {
    BuiltinRng drawn, stepped;
    drawn.setSeedState(seed);
    drawn.next();
    drawn.next();
    drawn.next();
    stepped.standAt(BuiltinRng::StepsFrom<3>(BuiltinRng::StateOfSeed(seed)));
    EXPECT_EQ(stepped.state(), drawn.state()) << seed;
    EXPECT_EQ(stepped.rnd(0.0f), drawn.rnd(0.0f)) << seed;
    drawn.next();
    EXPECT_EQ(BuiltinRng::StepsFrom<4>(seed % 16777213u), drawn.state()) << seed;
  }
}

TEST(BuiltinRng, SkipStandsWhereTheSameNumberOfDrawsWould) {
  for (unsigned long long n : {0ull, 1ull, 2ull, 3ull, 1000ull, 16777216ull, 16777217ull, 123456789ull}) {
    SCOPED_TRACE(n);
    BuiltinRng drawn, skipped;
    drawn.rnd(-1);
    skipped.rnd(-1);
    const unsigned long long steps = n % 16777216ull;  // the state repeats after 2^24 steps
    for (unsigned long long i = 0; i < steps; ++i) drawn.next();
    skipped.skip(n);
    EXPECT_EQ(skipped.state(), drawn.state());
    if (n > 0) {
      EXPECT_EQ(skipped.rnd(0), drawn.rnd(0));
    }
    EXPECT_EQ(skipped.next(), drawn.next());
  }
}

// Every one of the 2^24 states gives the value of the quotient worked in double and rounded.
TEST(BuiltinRng, ValueOfEveryStateIsTheQuotient) {
  for (uint32_t x = 0; x < (1u << 24); ++x)
    if (ValueOfState(x) != static_cast<float>(static_cast<double>(x) / 16777216.0)) FAIL() << x;
}

TEST(BuiltinRng, FillGivesTheDrawsOfNext) {
  for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{4}, std::size_t{7}, std::size_t{1000}}) {
    SCOPED_TRACE(n);
    BuiltinRng drawn, filled;
    drawn.rnd(-1);
    filled.rnd(-1);
    drawn.next();
    filled.next();
    std::vector<float> values(n + 1, -1.0f);
    filled.fill(values.data(), n);
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(values[i], drawn.next()) << i;
    EXPECT_EQ(values[n], -1.0f);
    EXPECT_EQ(filled.state(), drawn.state());
    EXPECT_EQ(filled.rnd(0), drawn.rnd(0));  // the last value, also after no draw
  }
}

}  // namespace
}  // namespace plat
