#include "tolv10/core/driver/exposure_bins.h"

#include <algorithm>
#include <cmath>

#include "tolv10/core/reports/bin_tables.h"

namespace tolv10 {

namespace {

constexpr float kMoeCap = 1000000.0f;

}  // namespace

void SetBinScales(PeriodResults& results, const ExposureSources& sources, float maxExpInhal, float maxExpDermal,
                  float maxExpOral, bool calibrationPass) {
  const double inhal = static_cast<double>(maxExpInhal) / 1000000.0;
  const double dermal = static_cast<double>(maxExpDermal) / 1000000.0;
  const double oral = static_cast<double>(maxExpOral) / 1000000.0;
  double combined = 0;
  if (sources.IncludeInhal) combined = std::max(combined, inhal);
  if (sources.IncludeDermal) combined = std::max(combined, dermal);
  if (sources.IncludeOral) combined = std::max(combined, oral);
  for (int k = 0; k < kResultKinds; ++k) {
    auto& row = results.BinScale[static_cast<std::size_t>(k)];
    row[0] = calibrationPass ? 0.0 : combined;
    for (int c = 1; c < kCategories; ++c) {
      const double routeScale = c == 1 ? inhal : c == 2 ? dermal : oral;
      row[static_cast<std::size_t>(c)] = calibrationPass ? 1.0 : routeScale;
    }
    if (!calibrationPass)
      for (double& s : row)
        if (s == 0.0) s = kFallbackBinScale;
  }
}

int ExposureBinOf(const PeriodResults& results, int kind, int category, float e, bool calibrationPass) {
  if (calibrationPass) return -1;
  if (e == 0.0f) return 0;
  const double scale = results.BinScale[static_cast<std::size_t>(kind)][static_cast<std::size_t>(category)];
  const int k = ComputeBinIndex(static_cast<double>(e), scale);
  return std::clamp(k, 1, results.BinCount + 1);
}

void AddBinnedExposure(PeriodResults& results, int kind, int category, float e, int bin, int32_t w) {
  const std::size_t kk = static_cast<std::size_t>(kind), cc = static_cast<std::size_t>(category);
  const double ed = static_cast<double>(e);
  results.ExposureSums[1][kk][cc] += ed * w;
  results.ExposureSums[2][kk][cc] += ed * ed * w;
  if (e > results.HighestExposure[kk][cc]) results.HighestExposure[kk][cc] = e;
  if (bin < 0) return;
  if (bin > results.BinCount) results.BinOverflow[kk][cc] = 1;
  results.BinWeights(kind, category, bin) += w;
}

void AddToExposureBins(PeriodResults& results, int kind, int category, float e, int32_t w, bool calibrationPass) {
  AddBinnedExposure(results, kind, category, e, ExposureBinOf(results, kind, category, e, calibrationPass), w);
}

void AddToMoeHistogram(PeriodResults& results, float m, int kind, int32_t w) {
  if (m > kMoeCap) m = kMoeCap;
  const std::size_t kk = static_cast<std::size_t>(kind);
  results.MoeHistogramWeight[kk] += w;
  int decade = 0;
  float scaled = 0;
  if (m < 10.0f) {
    decade = 1;
    scaled = m * 10.0f;
  } else if (m < 100.0f) {
    decade = 2;
    scaled = m;
  } else if (m < 1000.0f) {
    decade = 3;
    scaled = m / 10.0f;
  } else if (m < 10000.0f) {
    decade = 4;
    scaled = m / 100.0f;
  } else if (m < 100000.0f) {
    decade = 5;
    scaled = m / 1000.0f;
  } else {
    decade = 6;
    scaled = m / 10000.0f;
  }
  // A value a rounding step below a decade edge may scale to the edge itself: keep it in range.
  const int index = std::clamp(static_cast<int>(std::floor(scaled)), 0, 100);
  results.MoeHistogram[kk][static_cast<std::size_t>(decade)][static_cast<std::size_t>(index)] += w;
}

bool CombinedMoeApplies(const ExposureSources& sources) {
  return sources.IncludeNonDietary && sources.NoelBasis && sources.IncludedRouteCount() >= 2;
}

std::array<float, 3> ComputeRiskSums(const ExposureSources& s, const IterationExposureTable& x) {
  std::array<float, 3> risk{};
  if (!CombinedMoeApplies(s)) return risk;
  const auto add = [&risk](std::size_t kind, float term, float noel) {
    if (term != 0.0f) risk[kind] += term / noel;
  };
  for (std::size_t k = 0; k < 3; ++k) {
    if (s.IncludeInhal) add(k, x[k][1], s.NoelInhal);
    if (s.IncludeDermal) add(k, x[k][2], s.NoelDermal);
  }
  if (s.IncludeOral) {
    if (s.IncludeDietary || s.NWaterYears > 0) {
      add(0, x[0][3] + x[0][4] + x[0][5], s.NoelOral);
      add(1, x[1][3], s.NoelOral);
      add(2, x[2][3] + x[0][4] + x[0][5], s.NoelOral);
    } else {
      for (std::size_t k = 0; k < 3; ++k) add(k, x[k][3], s.NoelOral);
    }
  }
  return risk;
}

bool CombinedMarginsOfExposure(const ExposureSources& sources, const IterationExposureTable& x, int cecPass,
                               std::array<float, 3>& RiskSum, std::array<float, 3>& Margins) {
  RiskSum = {};
  Margins = {};
  if (cecPass >= 2 || !CombinedMoeApplies(sources)) return false;
  RiskSum = ComputeRiskSums(sources, x);
  for (std::size_t k = 0; k < 3; ++k) {
    const float r = RiskSum[k];
    if (r != 0.0f) Margins[k] = static_cast<double>(r) <= 0.000001 ? kMoeCap : 1.0f / r;
  }
  return true;
}

bool AddCombinedMarginOfExposure(PeriodResults& results, const ExposureSources& sources,
                                 const IterationExposureTable& x, int32_t w, int cecPass,
                                 std::array<float, 3>& RiskSum) {
  std::array<float, 3> margins{};
  if (!CombinedMarginsOfExposure(sources, x, cecPass, RiskSum, margins)) return false;
  for (int k = 0; k < 3; ++k)
    if (margins[static_cast<std::size_t>(k)] != 0.0f) AddToMoeHistogram(results, margins[static_cast<std::size_t>(k)], k, w);
  return true;
}

}  // namespace tolv10
