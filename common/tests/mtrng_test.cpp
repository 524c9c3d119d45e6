/*
 * Checks a Mersenne Twister generator against known first words and, draw by draw, against
 * std::mt19937. A generator is seeded first, then drawn from; each draw moves an index through 624
 * state words, and using them up makes the next draw regenerate them. The signed word is the basic
 * form, and the unsigned, real and single forms are compared with it or with one another on
 * generators seeded alike. Drawing without a seed still works but raises a flag. The 32-bit
 * helpers for unsigned arithmetic on signed integers are tested on their own.
 */
#include "common/core/mtrng.h"
#include "testing/test_names.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using common::MTRNG;

struct KnownWords {
  int32_t seed;
  std::vector<uint32_t> words;
};

class MTKnownWords : public ::testing::TestWithParam<KnownWords> {};

TEST_P(MTKnownWords, StartTheSequence) {
  MTRNG rng;
  rng.SeedMersenneTwister(GetParam().seed);
  for (const uint32_t w : GetParam().words) EXPECT_EQ(static_cast<uint32_t>(rng.NextMTWord()), w);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MTKnownWords,
                         ::testing::Values(KnownWords{5489, {3499211612u, 581869302u, 3890346734u}},
                                           KnownWords{1, {1791095845u, 4282876139u, 3093770124u}},
                                           // -1 seeds with its bit pattern, 4294967295
                                           KnownWords{-1, {419326371u, 479346978u, 3918654476u}}),
                         [](const ::testing::TestParamInfo<KnownWords>& i) {
                           return "seed_" + plat::testing::testName(i.param.seed);
                         });

class MTReference : public ::testing::TestWithParam<int32_t> {};

// Past several regenerations of the state vector (draws 1, 625, 1249, ...).
TEST_P(MTReference, MatchesTheReferenceWordForWord) {
  const int32_t seed = GetParam();
  MTRNG rng;
  rng.SeedMersenneTwister(seed);
  // The cast keeps the seed's bits, so INT_MIN seeds the reference with 2147483648.
  std::mt19937 reference(static_cast<uint32_t>(seed));
  for (int i = 0; i < 2000; ++i) {
    const uint32_t expected = reference();
    ASSERT_EQ(static_cast<uint32_t>(rng.NextMTWord()), expected) << "draw " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MTReference,
                         ::testing::Values(5489, 1, -1, 0, 32000, 86400, 123456789, INT_MIN, INT_MAX),
                         [](const ::testing::TestParamInfo<int32_t>& i) {
                           return "seed_" + plat::testing::testName(i.param);
                         });

// The first words worked out without the whole state are the sequence's first words.
TEST_P(MTReference, FirstWordsAreTheSequencesFirst) {
  const int32_t seed = GetParam();
  std::mt19937 reference(static_cast<uint32_t>(seed));
  uint32_t words[MTRNG::kMaxFirstWords];
  MTRNG::FirstWords(seed, words, MTRNG::kMaxFirstWords);
  for (int i = 0; i < MTRNG::kMaxFirstWords; ++i) ASSERT_EQ(words[i], reference()) << "word " << i + 1;
}

TEST(MTRNG, IndexFollowsSeedingAndRegeneration) {
  MTRNG rng;
  EXPECT_FALSE(rng.MTSeeded());
  EXPECT_EQ(rng.MTIndex(), 0);
  rng.SeedMersenneTwister(7);
  EXPECT_TRUE(rng.MTSeeded());
  // 624 means that no state word is left, so the first draw after seeding regenerates before it
  // returns anything.
  EXPECT_EQ(rng.MTIndex(), 624);
  rng.NextMTWord();  // regenerates first
  EXPECT_EQ(rng.MTIndex(), 1);
  // One word is already drawn, so these 623 draws bring the index from 1 to 624.
  for (int i = 1; i < 624; ++i) rng.NextMTWord();
  EXPECT_EQ(rng.MTIndex(), 624);
  rng.NextMTWord();  // the 625th regenerates again
  EXPECT_EQ(rng.MTIndex(), 1);
}

TEST(MTRNG, ReseedingRestartsTheSequence) {
  MTRNG rng;
  rng.SeedMersenneTwister(42);
  std::vector<int32_t> first;
  // 700 draws go past the 624 words of one state, so reseeding has to reset a state that has been
  // regenerated and partly used.
  for (int i = 0; i < 700; ++i) first.push_back(rng.NextMTWord());
  rng.SeedMersenneTwister(42);
  for (int i = 0; i < 700; ++i) ASSERT_EQ(rng.NextMTWord(), first[i]) << "draw " << i + 1;
}

TEST(MTRNG, UnsignedAndRealFormsOfTheWord) {
  MTRNG words, unsignedForm, realForm;
  words.SeedMersenneTwister(-1);
  unsignedForm.SeedMersenneTwister(-1);
  realForm.SeedMersenneTwister(-1);
  bool sawNegativeWord = false;
  for (int i = 0; i < 1000; ++i) {
    const int32_t w = words.NextMTWord();
    sawNegativeWord |= w < 0;
    // A negative word stands for itself plus 2^32: -1 becomes 4294967295. A double holds every
    // such value exactly.
    const double u = w < 0 ? w + 4294967296.0 : static_cast<double>(w);
    EXPECT_EQ(unsignedForm.NextMTUnsigned(), u);
    const double r = realForm.NextMTReal();
    // The factor is 2^-32, which changes only the exponent, so exact equality can be asked for.
    EXPECT_EQ(r, u * 2.3283064365386963e-10);
    EXPECT_LT(r, 1.0);
  }
  // Without a negative word among the draws, the conversion above would go untested.
  EXPECT_TRUE(sawNegativeWord);
}

TEST(MTRNG, DrawStoredAsSingleIsBelowOne) {
  constexpr double kStep = 2.3283064365386963e-10;  // 2^-32
  EXPECT_EQ(4294967295.0 * kStep, 0.99999999976716936);
  EXPECT_EQ(common::StoreDrawAsSingle(0.0), 0.0f);
  // The 128 largest words round to 1.0 in single precision and are replaced.
  EXPECT_EQ(std::bit_cast<uint32_t>(common::StoreDrawAsSingle(4294967295.0 * kStep)), 0x3F7FFFFEu);
  // This is 1 - 2^-25, halfway between 1 and the largest single below it. The tie rounds to 1, so
  // the replacement 1 - 2^-23 is stored. One word lower falls short of the halfway point and keeps
  // its own rounding, 1 - 2^-24.
  EXPECT_EQ(common::StoreDrawAsSingle((4294967296.0 - 128.0) * kStep), 0.99999988f);
  EXPECT_EQ(std::bit_cast<uint32_t>(common::StoreDrawAsSingle((4294967296.0 - 129.0) * kStep)),
            0x3F7FFFFFu);  // rounds to the largest single below 1, kept

  MTRNG singles, reals;
  singles.SeedMersenneTwister(5489);
  reals.SeedMersenneTwister(5489);
  for (int i = 0; i < 1000; ++i) {
    const float s = singles.NextMTSingle();
    EXPECT_EQ(s, static_cast<float>(reals.NextMTReal()));
    EXPECT_LT(s, 1.0f);
  }
}

TEST(MTRNG, DrawBeforeSeedingSeedsDefaultAndReportsIt) {
  MTRNG rng;
  EXPECT_EQ(static_cast<uint32_t>(rng.NextMTWord()), 3499211612u);  // seed 5489
  EXPECT_TRUE(rng.UnseededDraw());
  EXPECT_TRUE(rng.MTSeeded());
  EXPECT_EQ(static_cast<uint32_t>(rng.NextMTWord()), 581869302u);
  // Cleared by hand before the new seed, so the check below shows that a seeded draw does not
  // raise the flag again.
  rng.ClearUnseededDraw();
  rng.SeedMersenneTwister(1);
  rng.NextMTWord();
  EXPECT_FALSE(rng.UnseededDraw());

  MTRNG seeded;
  seeded.SeedMersenneTwister(5489);
  seeded.NextMTReal();
  EXPECT_FALSE(seeded.UnseededDraw());
}

// Results wrap modulo 2^32 and come back as signed integers with the same bits. The shift takes a
// power of two and not a bit count: INT_MIN with 2048 is 2^31 / 2^11 = 2^20.
TEST(UnsignedArithmetic, DocumentedResults) {
  EXPECT_EQ(common::AddUnsigned32(2147483647, 1), INT_MIN);
  EXPECT_EQ(common::AddUnsigned32(INT_MIN, INT_MIN), 0);
  EXPECT_EQ(common::AddUnsigned32(-1, 2), 1);
  EXPECT_EQ(common::MultiplyUnsigned32(INT_MIN, INT_MIN), 0);
  EXPECT_EQ(common::MultiplyUnsigned32(-1, -1), 1);
  EXPECT_EQ(common::MultiplyUnsigned32(1812433253, 5489), static_cast<int32_t>(1812433253u * 5489u));
  EXPECT_EQ(common::MultiplyUnsigned32(0x01234567, 128), 0x01234567 << 7);
  EXPECT_EQ(common::MultiplyUnsigned32(0x00012345, 32768), static_cast<int32_t>(0x00012345u << 15));
  EXPECT_EQ(common::ShiftRightUnsigned32(-1, 2), 2147483647);
  EXPECT_EQ(common::ShiftRightUnsigned32(INT_MIN, 2048), 1 << 20);
  EXPECT_EQ(common::ShiftRightUnsigned32(-1, 262144), (1 << 14) - 1);
  EXPECT_EQ(common::ShiftRightUnsigned32(-1, 1073741824), 3);
}

TEST(MTRNG, DiscardGoesOnAsTheSameNumberOfDraws) {
  // The counts lie on and beside the ends of the first and second state, at 624 and 1248, where an
  // index off by one would show.
  for (unsigned long long n : {0ull, 1ull, 623ull, 624ull, 625ull, 1247ull, 1248ull, 100000ull}) {
    SCOPED_TRACE(n);
    MTRNG drawn, skipped;
    drawn.SeedMersenneTwister(25);
    skipped.SeedMersenneTwister(25);
    for (unsigned long long i = 0; i < n; ++i) drawn.NextMTWord();
    skipped.Discard(n);
    // 700 further draws cross at least one more regeneration, so the whole state has to agree and
    // not just the next word.
    for (int i = 0; i < 700; ++i) ASSERT_EQ(skipped.NextMTWord(), drawn.NextMTWord()) << i;
    EXPECT_FALSE(skipped.UnseededDraw());
  }
  // Passing over draws before any seeding is the same internal error as drawing them.
  MTRNG unseeded;
  unseeded.Discard(3);
  EXPECT_TRUE(unseeded.UnseededDraw());
}

}  // namespace
