/*
 * Keeps the generator's state as a block of 624 words: seeding fills it by a recurrence, and
 * Regenerate twists the whole block in place when the index has reached its end. Seeding leaves
 * the index at the end, so the first draw or Discard twists before a word is used. FirstWords runs
 * the same recurrence and twist on a local array and touches no generator.
 */
#include "common/core/mtrng.h"

namespace common {

namespace {
constexpr int kShift = 397;                      // the twist's middle distance
constexpr uint32_t kMatrix = 0x9908B0DFu;        // the twist matrix word
constexpr uint32_t kUpperBit = 0x80000000u;
constexpr uint32_t kLowerBits = 0x7FFFFFFFu;

inline uint32_t Twist(uint32_t far, uint32_t upper, uint32_t lower) {
  const uint32_t y = (upper & kUpperBit) | (lower & kLowerBits);
  return far ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
}
}  // namespace

int32_t AddUnsigned32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t MultiplyUnsigned32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

int32_t ShiftRightUnsigned32(int32_t a, uint32_t d) {
  if (d == 0) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(a) / d);
}

void MTRNG::SeedMersenneTwister(int32_t seed) {
  uint32_t p = static_cast<uint32_t>(seed);
  state_[0] = p;
  for (uint32_t i = 1; i < kStateSize; ++i) {
    p = 1812433253u * (p ^ (p >> 30)) + i;
    state_[i] = p;
  }
  next_ = kStateSize;
  seeded_ = true;
}

void MTRNG::FirstWords(int32_t seed, uint32_t* words, int n) {
  // Word k of the first regeneration takes state words k, k + 1 and k + kShift of the
  // seeding, whose recurrence runs in order: it is followed up to word kShift + n - 1.
  uint32_t state[kShift + kMaxFirstWords];
  // With n = 8 this is 404, the last slot of the 405-word array; a larger n would run past it.
  const int last = kShift + n - 1;
  uint32_t p = static_cast<uint32_t>(seed);
  state[0] = p;
  for (int i = 1; i <= last; ++i) {
    p = 1812433253u * (p ^ (p >> 30)) + static_cast<uint32_t>(i);
    state[i] = p;
  }
  for (int k = 0; k < n; ++k) words[k] = Temper(Twist(state[k + kShift], state[k], state[k + 1]));
}

void MTRNG::Discard(unsigned long long n) {
  while (n > 0) {
    // Right after seeding, Discard(1000) twists, passes 624 words, twists again and leaves the
    // index at 376.
    if (next_ >= kStateSize) Regenerate();
    const unsigned long long left = static_cast<unsigned long long>(kStateSize - next_);
    const unsigned long long take = n < left ? n : left;
    next_ += static_cast<int>(take);
    n -= take;
  }
}

void MTRNG::Regenerate() {
  if (!seeded_) {
    unseededDraw_ = true;
    SeedMersenneTwister(static_cast<int32_t>(kDefaultSeed));
  }
  constexpr int n = kStateSize;
  int k = 0;
  // Ascending order matters: the first 227 words read middle words not yet twisted, the later ones
  // read words already replaced in this pass.
  for (; k < n - kShift; ++k) state_[k] = Twist(state_[k + kShift], state_[k], state_[k + 1]);
  for (; k < n - 1; ++k) state_[k] = Twist(state_[k + kShift - n], state_[k], state_[k + 1]);
  state_[n - 1] = Twist(state_[kShift - 1], state_[n - 1], state_[0]);
  next_ = 0;
}

}  // namespace common
