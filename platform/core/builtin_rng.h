#pragma once
// The original platform's own generator: a 24-bit linear congruential generator.
#include <cstdint>

namespace plat {

class BuiltinRng {
 public:
  // Rnd(): the next value in [0, 1) as a single.
  float next();
  // Rnd(arg): arg < 0 first re-seeds from the bit pattern of the single arg and returns
  // the value of that seed; arg == 0 repeats the last value; arg > 0 is next().
  float rnd(float arg);
  // Randomize n: mixes the high word of n (as a double) into the state.
  void randomize(double n);
  uint32_t state() const { return x_; }

 private:
  uint32_t x_ = 0x50000;
  float last_ = 0;
};

}  // namespace plat
