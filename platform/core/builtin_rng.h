#pragma once
// The built-in generator, one of the engines' generator choices: a 24-bit linear
// congruential generator.
//   next state  x = (x * 0x43FD43FD + 0xC39EC3) & 0xFFFFFF, value x / 2^24 as a single;
//   the state starts at 0x50000.
#include <cstddef>
#include <cstdint>

namespace plat {

// The value of a 24-bit state, x / 2^24 as a single: exact in single precision, so the single
// product gives the same bits as the quotient worked in double and then rounded.
inline float ValueOfState(uint32_t x) { return static_cast<float>(x) * 0x1p-24f; }

class BuiltinRng {
 public:
  // Rnd(): the next value in [0, 1) as a single.  Inline: every draw of a run is one.
  float next() {
    x_ = (x_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    last_ = ValueOfState(x_);
    return last_;
  }
  // The next n values into out, as n calls of next() give them (the state kept in a
  // register between them).
  void fill(float* out, std::size_t n);
  // The n values that follow state x, into out (as fill on a generator standing at x); the
  // state after them.
  static uint32_t FillFrom(uint32_t x, float* out, std::size_t n);
  // Passes over the next n values: afterwards the generator stands as after n calls of
  // next() (the last value included).
  void skip(unsigned long long n);
  // Rnd(arg): arg < 0 first sets the state from the bit pattern b of the single arg,
  // x = (b + (b >> 24)) & 0xFFFFFF, and then returns the next value (so Rnd(-1) restarts
  // one fixed sequence); arg == 0 repeats the last value returned; arg > 0 is next().
  float rnd(float arg);
  // Randomize n: mixes the high 32-bit word h of n (as a double) into the state:
  // x = (x & 0xFF0000FF) | ((((h & 0xFFFF) ^ (h >> 16)) << 8) & 0xFFFF00).
  void randomize(double n);
  // Sets the whole state from the whole 32-bit pattern of a seed: x = s mod 16777213 (the
  // largest prime below 2^24).  Randomize keeps 16 bits of its number, so at most 65,536
  // sequences follow it; here two seeds give the same state only when they differ by a
  // multiple of 16777213 (seeds that are multiples of 1000 below 2^32 never do).  The
  // draws then follow as ever.
  void setSeedState(uint32_t seed) { x_ = StateOfSeed(seed); }
  uint32_t state() const { return x_; }
  // Two generators that stand alike draw alike.
  bool operator==(const BuiltinRng&) const = default;

  // The state of a seed, seed mod 16777213, by folding: 2^24 leaves 3 modulo 16777213, so
  // the high byte h and the low 24 bits l give h x 3 + l (below 2 x 16777213), at most one
  // subtraction away.  A short chain where a run's next seed waits on it.
  static uint32_t StateOfSeed(uint32_t seed) {
    const uint32_t t = (seed & 0xFFFFFFu) + 3u * (seed >> 24);
    return t >= 16777213u ? t - 16777213u : t;
  }
  // The state n steps on from x, in one step of the same arithmetic modulo 2^24
  // (x -> a^n x + c (a^(n-1) + ... + 1)).
  template <unsigned N>
  static uint32_t StepsFrom(uint32_t x) {
    constexpr Affine p = Power(N);
    return (x * p.a + p.c) & 0xFFFFFFu;
  }
  // The generator as a draw that ended at state x leaves it.
  void standAt(uint32_t x) {
    x_ = x;
    last_ = ValueOfState(x);
  }

  // n steps of the generator as one affine step modulo 2^24.
  struct Affine {
    uint32_t a = 1u, c = 0u;
    uint32_t from(uint32_t x) const { return (x * a + c) & 0xFFFFFFu; }
  };
  // The steps of n draws (found in about log2 n squarings).
  static Affine StepsOf(unsigned long long n);

 private:
  static constexpr Affine Power(unsigned n) {
    Affine p{1u, 0u};
    for (unsigned k = 0; k < n; ++k) p = {p.a * 0x43FD43FDu, p.c * 0x43FD43FDu + 0xC39EC3u};
    return p;
  }
  uint32_t x_ = 0x50000;
  float last_ = 0;
};

}  // namespace plat
