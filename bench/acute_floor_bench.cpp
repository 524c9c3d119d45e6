// The floor of the acute engine's residue draws: one Mersenne Twister draw stored as a
// single and one quantile evaluation, per distribution type of the benchmark run.
#include <benchmark/benchmark.h>

#include "common/core/distributions.h"
#include "common/core/mtrng.h"

namespace {

template <typename Quantile>
void drawLoop(benchmark::State& state, Quantile q) {
  common::MTRNG mt;
  mt.SeedMersenneTwister(25);
  for (auto _ : state) {
    float u = mt.NextMTSingle();
    benchmark::DoNotOptimize(q(u));
  }
}

void BM_Lognormal(benchmark::State& s) {
  drawLoop(s, [](float u) {
    float m = 0.5f, sd = 0.4f, b = 0, r = 0;
    common::GetLognormalQuantile(u, m, sd, b, r);
    return r;
  });
}
void BM_Normal(benchmark::State& s) {
  drawLoop(s, [](float u) {
    float m = 0.3f, sd = 0.1f, b = 0, r = 0;
    common::GetNormalQuantile(u, m, sd, b, r);
    return r;
  });
}
void BM_Uniform(benchmark::State& s) {
  drawLoop(s, [](float u) {
    float lo = 0, hi = 0.6f, r = 0;
    common::GetUniformQuantile(u, lo, hi, r);
    return r;
  });
}
void BM_RdfValues(benchmark::State& s) {
  static float values[1000];
  for (int i = 0; i < 1000; ++i) values[i] = 0.001f * static_cast<float>(i + 1);
  drawLoop(s, [](float u) {
    const int q = static_cast<int>(static_cast<double>(u) * 1500);
    return q < 1000 ? values[q] : (q < 1200 ? 0.005f : 0.0f);
  });
}

BENCHMARK(BM_Lognormal);
BENCHMARK(BM_Normal);
BENCHMARK(BM_Uniform);
BENCHMARK(BM_RdfValues);

}  // namespace
