// The seeding of a participant-iteration: the seed formula and what each generator choice
// does with it.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "tolv10/core/driver/iteration_seed.h"

namespace tolv10 {
namespace {

TEST(IterationSeeding, SeedFormula) {
  EXPECT_EQ(IterationSeed(7, 100, 3, 12), 1560000);
  EXPECT_EQ(IterationSeed(1, 0, 1, 1), 405000);
  // Beyond the 32-bit range the low 32 bits are kept as a signed value.
  EXPECT_EQ(IterationSeed(1000, 365, 5000, 20000), -2106602296);  // 2,188,365,000 - 2^32
}

struct Generators {
  plat::BuiltinRng builtin;
  common::MTRNG mt;
  IterationGenerator g;
  explicit Generators(int type) : g(builtin, mt, type) {}
};

float FirstMtDraw(int32_t seed) {
  common::MTRNG mt;
  mt.SeedMersenneTwister(seed);
  return common::StoreDrawAsSingle(mt.NextMTReal());
}

TEST(IterationSeeding, BuiltinGeneratorRestartsReseedsAndPassesOverTwoValues) {
  Generators a(0);
  a.builtin.next();  // wherever the generator stands, the seeding restarts it
  SeedingState s;
  s.g_Seed = 7;
  EXPECT_EQ(SeedIteration(a.g, s, 100, 3, 12), 1560000);
  plat::BuiltinRng ref;
  ref.setSeedState(1560000);
  ref.next();
  ref.next();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(a.g.drawUniform(), ref.next());
  // The same seed after a restart gives the same sequence.
  Generators b(0);
  SeedIteration(b.g, s, 100, 3, 12);
  SeedIteration(a.g, s, 100, 3, 12);
  EXPECT_EQ(a.g.drawUniform(), b.g.drawUniform());
  EXPECT_FALSE(s.MtSeededInRun);
}

// One participant's 5,000 iterations: no two of them start with the same three draws,
// whatever the generator (the built-in one takes the state of the whole seed).
TEST(IterationSeeding, NoTwoIterationsOfAParticipantRepeatTheirDraws) {
  struct Case {
    int seed, periodFirstDay;
    long long pid;
  };
  const Case cases[] = {{7, 100, 12}, {1, 0, 1}, {1000, 365, 28000}};
  for (int type : {0, 1, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "generator " << type << ", seed " << c.seed << ", pid " << c.pid);
      Generators g(type);
      SeedingState s;
      s.g_Seed = c.seed;
      std::set<std::array<float, 3>> starts;
      for (int iteration = 1; iteration <= 5000; ++iteration) {
        SeedIteration(g.g, s, c.periodFirstDay, iteration, c.pid);
        starts.insert({g.g.drawUniform(), g.g.drawUniform(), g.g.drawUniform()});
      }
      EXPECT_EQ(starts.size(), 5000u);
    }
  }
}

TEST(IterationSeeding, MersenneTwisterOncePerRunOrAtEveryIteration) {
  const int32_t first = IterationSeed(5, 0, 1, 12), second = IterationSeed(5, 0, 2, 12);
  // Type 1: only the first iteration that reaches the step seeds.
  Generators once(1);
  SeedingState s1;
  s1.g_Seed = 5;
  SeedIteration(once.g, s1, 0, 1, 12);
  EXPECT_TRUE(s1.MtSeededInRun);
  common::MTRNG ref;
  ref.SeedMersenneTwister(first);
  EXPECT_EQ(once.g.drawUniform(), common::StoreDrawAsSingle(ref.NextMTReal()));
  SeedIteration(once.g, s1, 0, 2, 12);
  EXPECT_EQ(once.g.drawUniform(), common::StoreDrawAsSingle(ref.NextMTReal()));
  // Type 2: every iteration and every recomputation.
  Generators every(2);
  SeedingState s2 = s1;
  SeedIteration(every.g, s2, 0, 2, 12);
  EXPECT_EQ(every.g.drawUniform(), FirstMtDraw(second));
  every.g.drawUniform();
  SeedIteration(every.g, s2, 0, 2, 12);
  EXPECT_EQ(every.g.drawUniform(), FirstMtDraw(second));
}

// A seed of 0 outside a critical-exposure pass: the run's clock seed (the seconds since
// midnight as the run started, rounded halves to even) stands in for the user's seed, so
// each iteration is seeded as with that seed given, and no two iterations of a participant
// draw alike (the seconds at each iteration, a whole sweep within one second, gave every
// iteration the same draws).
TEST(IterationSeeding, SeedZeroSeedsEveryIterationFromTheRunsClockSeed) {
  for (const auto& [seconds, whole] : {std::pair{100.5, 100}, std::pair{101.5, 102}, std::pair{7.25, 7},
                                       std::pair{86399.75, 86400}}) {
    const plat::FixedClock clock({2026, 3, 14, 0, 0, 0, seconds});
    EXPECT_EQ(RunClockSeed(), whole) << seconds;
  }
  for (int type : {0, 1, 2})
    for (int clockSeed : {0, 7, 34013, 86400}) {
      SCOPED_TRACE(::testing::Message() << "generator " << type << ", clock seed " << clockSeed);
      Generators fromClock(type), given(type);
      SeedingState clock, user;
      clock.ClockSeed = clockSeed;
      user.g_Seed = clockSeed;  // (0: the clock seed 0 itself)
      std::set<std::array<float, 3>> starts;
      for (int iteration = 1; iteration <= 20; ++iteration) {
        EXPECT_EQ(SeedIteration(fromClock.g, clock, 100, iteration, 12), IterationSeed(clockSeed, 100, iteration, 12));
        SeedIteration(given.g, user, 100, iteration, 12);
        const std::array<float, 3> drawn{fromClock.g.drawUniform(), fromClock.g.drawUniform(), fromClock.g.drawUniform()};
        EXPECT_EQ(drawn, (std::array<float, 3>{given.g.drawUniform(), given.g.drawUniform(), given.g.drawUniform()}));
        starts.insert(drawn);
      }
      EXPECT_EQ(starts.size(), 20u);
      EXPECT_EQ(clock.g_Seed, 0);  // the report still names the seed entered
    }
}

// In a critical-exposure pass a seed of 0 becomes 1: the first iteration is seeded with 1,
// every later one by the formula with seed 1 (the clock seed plays no part).
TEST(IterationSeeding, SeedZeroInACriticalExposurePassBecomesOne) {
  for (int type : {0, 2}) {
    Generators g(type);
    SeedingState s;
    s.CecPass = 1;
    s.ClockSeed = 34013;
    EXPECT_EQ(SeedIteration(g.g, s, 0, 1, 12), 1);
    EXPECT_EQ(s.g_Seed, 1);
    const float afterOne = g.g.drawUniform();
    if (type == 2) {
      EXPECT_EQ(afterOne, FirstMtDraw(1));
    } else {
      plat::BuiltinRng ref;
      ref.setSeedState(1);
      EXPECT_EQ(afterOne, ref.next());  // no values passed over
    }
    EXPECT_EQ(SeedIteration(g.g, s, 0, 2, 12), IterationSeed(1, 0, 2, 12));
  }
}

// The draws from the seeding to the random day worked out from the seed's state in one
// step stand where the seeding, the water year's draw and the day's draw made one by one
// stand: the day, the water year, the generator (its last value included) and the count.
TEST(IterationSeeding, TheRandomDayInOneStepIsTheOneDrawnStepByStep) {
  std::array<int, 5> allYear{1, 0, 0, 0, 0}, winter{0, 0, 0, 0, 1};
  for (const int32_t seed : {0, 1000, 1560000, 16777213, -2106602296, 2147483647})
    for (const int waterYears : {0, 3})
      for (const auto& seasons : {allYear, winter}) {
        SCOPED_TRACE(::testing::Message() << seed << " " << waterYears << " " << seasons[4]);
        Generators ref(0);
        SeedBuiltin(ref.builtin, seed);
        int refYear = 1, refDay = 0;
        PickWaterYear(ref.g, waterYears, refYear);
        DrawRandomAnalysisDay(ref.g, seasons, refDay);

        plat::BuiltinRng b;
        b.next();  // wherever it stood
        int year = 1;
        long long draws = 0;
        EXPECT_EQ(SeededRandomDay(b, seed, waterYears, year, seasons, draws), refDay);
        EXPECT_EQ(year, refYear);
        EXPECT_EQ(draws, ref.g.counts().draws);
        EXPECT_EQ(b.state(), ref.builtin.state());
        EXPECT_EQ(b.rnd(0.0f), ref.builtin.rnd(0.0f));
      }
}

// Draws left to be made later, from the states handed out, are the draws made at once, and
// the generator stands (state, last value, draws counted) as after them, over runs of draws
// of two lengths that come in any order and runs of none.
TEST(IterationSeeding, DrawsLeftForLaterAreTheDrawsMadeNow) {
  const std::array<std::pair<std::size_t, std::size_t>, 7> runs{
      {{1, 13}, {2, 5}, {2, 5}, {1, 13}, {2, 0}, {1, 13}, {2, 5}}};
  Generators now(0), later(0);
  now.builtin.rnd(-1.0f);
  later.builtin.rnd(-1.0f);
  BuiltinDrawsInHand hand(later.g);
  std::vector<float> made, left;
  for (const auto& [kind, n] : runs) {
    std::vector<float> u(n);
    now.g.drawUniforms(u.data(), n);
    made.insert(made.end(), u.begin(), u.end());
    const uint32_t from = hand.drawUniformsLater(kind, n);
    plat::BuiltinRng::FillFrom(from, u.data(), n);
    left.insert(left.end(), u.begin(), u.end());
    EXPECT_EQ(hand.builtin().state(), now.builtin.state());
    EXPECT_EQ(hand.builtin().rnd(0.0f), now.builtin.rnd(0.0f));
  }
  EXPECT_EQ(left, made);
  hand.giveBack();
  EXPECT_EQ(later.g.counts().draws, now.g.counts().draws);
  EXPECT_EQ(later.builtin.next(), now.builtin.next());
}

// The day from the generator's state is the day from its value, for every state and a
// season of each length.
TEST(IterationSeeding, TheDayOfAStateIsTheDayOfItsValue) {
  for (const std::array<int, 5>& seasons : {std::array<int, 5>{1, 0, 0, 0, 0}, std::array<int, 5>{0, 0, 0, 0, 1}})
    for (uint32_t x = 0; x < (1u << 24); ++x)
      ASSERT_EQ(RandomAnalysisDayOfState(x, seasons), RandomAnalysisDayOf(plat::ValueOfState(x), seasons)) << x;
}

}  // namespace
}  // namespace tolv10
