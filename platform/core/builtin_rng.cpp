#include "platform/core/builtin_rng.h"

#include <bit>

namespace plat {

void BuiltinRng::fill(float* out, std::size_t n) {
  x_ = FillFrom(x_, out, n);
  if (n > 0) last_ = out[n - 1];
}

uint32_t BuiltinRng::FillFrom(uint32_t x, float* out, std::size_t n) {
  // Four states a step apart, each going four steps at a time (x -> a^4 x + c (a^3 + a^2 +
  // a + 1), the same arithmetic modulo 2^24): four short chains of multiplications in
  // place of one long one, and the same values in the same order.
  constexpr uint32_t a = 0x43FD43FDu, c = 0xC39EC3u, mask = 0xFFFFFFu;
  constexpr uint32_t a2 = a * a, c2 = c * a + c;
  constexpr uint32_t a3 = a2 * a, c3 = c2 * a + c;
  constexpr uint32_t a4 = a2 * a2, c4 = c2 * a2 + c2;
  std::size_t i = 0;
  if (n >= 4) {
    // The four states straight from x, each one multiplication away.
    uint32_t s0 = (x * a + c) & mask;
    uint32_t s1 = (x * a2 + c2) & mask;
    uint32_t s2 = (x * a3 + c3) & mask;
    uint32_t s3 = (x * a4 + c4) & mask;
    for (; i + 4 <= n; i += 4) {
      out[i] = ValueOfState(s0);
      out[i + 1] = ValueOfState(s1);
      out[i + 2] = ValueOfState(s2);
      out[i + 3] = ValueOfState(s3);
      x = s3;
      s0 = (s0 * a4 + c4) & mask;
      s1 = (s1 * a4 + c4) & mask;
      s2 = (s2 * a4 + c4) & mask;
      s3 = (s3 * a4 + c4) & mask;
    }
  }
  for (; i < n; ++i) {
    x = (x * a + c) & mask;
    out[i] = ValueOfState(x);
  }
  return x;
}

BuiltinRng::Affine BuiltinRng::StepsOf(unsigned long long n) {
  // The step is an affine map modulo 2^24, and so is any power of it.
  uint32_t a = 0x43FD43FDu, c = 0xC39EC3u;
  Affine total;
  for (unsigned long long k = n; k > 0; k >>= 1) {
    if (k & 1) {
      total.a = (total.a * a) & 0xFFFFFFu;
      total.c = (total.c * a + c) & 0xFFFFFFu;
    }
    c = (c * a + c) & 0xFFFFFFu;
    a = (a * a) & 0xFFFFFFu;
  }
  return total;
}

void BuiltinRng::skip(unsigned long long n) {
  if (n > 0) standAt(StepsOf(n).from(x_));
}

float BuiltinRng::rnd(float arg) {
  if (arg < 0) {
    const uint32_t b = std::bit_cast<uint32_t>(arg);
    x_ = (b + (b >> 24)) & 0xFFFFFFu;
    return next();
  }
  if (arg == 0) return last_;
  return next();
}

void BuiltinRng::randomize(double n) {
  const uint32_t h = static_cast<uint32_t>(std::bit_cast<uint64_t>(n) >> 32);
  x_ = (x_ & 0xFF0000FFu) | ((((h & 0xFFFFu) ^ (h >> 16)) << 8) & 0xFFFF00u);
}

}  // namespace plat
