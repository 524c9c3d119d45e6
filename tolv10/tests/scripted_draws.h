#pragma once
// The generator of the residential tests: hands out the given draws in order (0.5 when
// they run out) and counts them, so a test sees how many draws a step takes and in which
// order it uses them.
#include <cstddef>
#include <vector>

namespace tolv10::testing {

struct ScriptedDraws {
  std::vector<float> draws;
  std::size_t taken = 0;
  float drawUniform() {
    const float u = taken < draws.size() ? draws[taken] : 0.5f;
    ++taken;
    return u;
  }
};

}  // namespace tolv10::testing
