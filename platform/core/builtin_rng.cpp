#include "platform/core/builtin_rng.h"

#include <bit>

namespace plat {

void BuiltinRng::fill(float* out, std::size_t n) {
  uint32_t x = x_;
  for (std::size_t i = 0; i < n; ++i) {
    x = (x * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    out[i] = static_cast<float>(static_cast<double>(x) / 16777216.0);
  }
  x_ = x;
  if (n > 0) last_ = out[n - 1];
}

void BuiltinRng::skip(unsigned long long n) {
  if (n == 0) return;
  // n - 1 steps at once (the step is an affine map modulo 2^24, and so is any power of
  // it), then the last one as a draw.
  uint32_t a = 0x43FD43FDu, c = 0xC39EC3u, totalA = 1, totalC = 0;
  for (unsigned long long k = n - 1; k > 0; k >>= 1) {
    if (k & 1) {
      totalA = (totalA * a) & 0xFFFFFFu;
      totalC = (totalC * a + c) & 0xFFFFFFu;
    }
    c = (c * a + c) & 0xFFFFFFu;
    a = (a * a) & 0xFFFFFFu;
  }
  x_ = (x_ * totalA + totalC) & 0xFFFFFFu;
  next();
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
