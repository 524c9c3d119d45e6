#pragma once
// MTRNG: the suite's Mersenne Twister generator (MT19937).
//
// Bit for bit the published MT19937: the 1812433253 seeding recurrence, the 32-bit tempered
// output and the real on [0, 1) with a resolution of 2^-32.  Words are handed out as signed
// 32-bit integers whose bit pattern is the unsigned word, as the engines store them.
//
// One generator belongs to one program state (the engine that draws from it holds it by
// reference); it is not shared between threads.  Seeding restarts the sequence; nothing else
// resets it, so the sequence carries over from one run to the next until it is seeded again.
//
// A draw before any seeding is an internal error (every pass that draws seeds first).  The
// generator then seeds itself with 5489, the reference default, hands out that sequence and
// records the error: the caller tests UnseededDraw() after the pass and turns it into a failed
// run instead of going on with numbers it never asked for.
#include <cstdint>

namespace common {

// Unsigned 32-bit operations on signed words (bit patterns), as the generator defines them.
// (a + b) mod 2^32.
int32_t AddUnsigned32(int32_t a, int32_t b);
// The low 32 bits of the unsigned product; with b a power of two, the left shift.
int32_t MultiplyUnsigned32(int32_t a, int32_t b);
// a taken as unsigned, divided by d and truncated.  Meant for powers of two of at least 2
// (logical right shifts by 1, 11, 18 and 30), where the result lies in 0 to 2^31 - 1.
// d = 1 gives a itself; d = 0 gives 0.
int32_t ShiftRightUnsigned32(int32_t a, uint32_t d);

// A draw from NextMTReal stored in single precision: a value that rounds to 1.0 there
// (the 128 largest words) becomes 0.99999988 (0x3F7FFFFE, 1 - 2^-23), so every stored draw
// lies in [0, 1).
inline constexpr float kLargestStoredDraw = 0.99999988f;
inline float StoreDrawAsSingle(double draw) {
  const float f = static_cast<float>(draw);
  return f >= 1.0f ? kLargestStoredDraw : f;
}

class MTRNG {
 public:
  static constexpr int kStateSize = 624;
  static constexpr uint32_t kDefaultSeed = 5489u;

  // Restarts the sequence; the seed's bit pattern is the reference seed (-1 seeds 4294967295).
  void SeedMersenneTwister(int32_t seed);

  // The next tempered word; its bit pattern is the reference's next 32-bit output.
  int32_t NextMTWord() { return static_cast<int32_t>(NextWord()); }
  // The next word as a non-negative double, 0 to 4294967295.
  double NextMTUnsigned() { return static_cast<double>(NextWord()); }
  // The first n tempered words (n at most kMaxFirstWords) of a generator seeded with seed,
  // worked out from the few state words they need: the words NextWord gives after
  // SeedMersenneTwister(seed), at a fraction of the cost.
  static constexpr int kMaxFirstWords = 8;
  static void FirstWords(int32_t seed, uint32_t* words, int n);
  // Passes over the next n words: afterwards the sequence goes on as after n draws.
  void Discard(unsigned long long n);
  // The next word times 2^-32: a double in [0, 1), at most 1 - 2^-32.
  double NextMTReal() { return static_cast<double>(NextWord()) * (1.0 / 4294967296.0); }
  // The next real stored as the engines store a draw (see StoreDrawAsSingle).
  float NextMTSingle() { return StoreDrawAsSingle(NextMTReal()); }

  // The next word, unsigned.
  uint32_t NextWord() {
    if (next_ >= kStateSize) Regenerate();
    return Temper(state_[next_++]);
  }

  // Two generators that stand alike draw alike.
  bool operator==(const MTRNG&) const = default;

  bool MTSeeded() const { return seeded_; }
  // Index of the next state word to temper: 0 before seeding, 624 right after it (the next
  // draw regenerates the state vector first), then 1 to 624.
  int MTIndex() const { return seeded_ ? next_ : 0; }

  // True when a draw came before any seeding (an internal error; see above).  Cleared only
  // by ClearUnseededDraw, so that one test after a pass sees every such draw of the pass.
  bool UnseededDraw() const { return unseededDraw_; }
  void ClearUnseededDraw() { unseededDraw_ = false; }

 private:
  void Regenerate();  // also seeds with kDefaultSeed (and records the error) when unseeded
  static uint32_t Temper(uint32_t y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    return y ^ (y >> 18);
  }

  uint32_t state_[kStateSize] = {};
  int next_ = kStateSize;  // at kStateSize the next draw regenerates (or seeds first)
  bool seeded_ = false;
  bool unseededDraw_ = false;
};

}  // namespace common
