#include "platform/core/builtin_rng.h"

#include <bit>

namespace plat {

float BuiltinRng::next() {
  x_ = (x_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  last_ = static_cast<float>(static_cast<double>(x_) / 16777216.0);
  return last_;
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
