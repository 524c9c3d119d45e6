#include "tolv10/core/driver/exposure_bins.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "tolv10/core/reports/bin_tables.h"

namespace tolv10 {

namespace {

constexpr float kMoeCap = 1000000.0f;

// A slice works out its cells once it has binned this many exposures with one scale (the
// working out costs about as much as binning 30,000 by the formula).
constexpr int64_t kLookupsBeforeCells = 16384;
constexpr int kCellShift = BinCells::kShift;
constexpr uint32_t kCellLast = 0xFFFF;
constexpr uint32_t kLastFiniteCell = 0x7F7F;

// The bin of a nonzero exposure by the formula.
int FormulaBin(double scale, int binCount, float e) {
  return std::clamp(ComputeBinIndex(static_cast<double>(e), scale), 1, binCount + 1);
}

// c's cells for scale and binCount: from a cell whose least value is in bin 1 to one whose
// greatest is beyond the last bin.  False when the formula's bins do not fit cells (a cell
// holding the starts of two bins, or a bin below the one before it).
bool WorkOutCells(BinCells& c, double scale, int binCount) {
  const auto bin = [&](uint32_t bits) { return FormulaBin(scale, binCount, std::bit_cast<float>(bits)); };
  const double top = scale * std::pow(1.01, binCount + 1);
  if (!(scale > 0.0) || !(top < static_cast<double>(std::numeric_limits<float>::max()))) return false;
  const auto low = static_cast<float>(scale);
  const auto high = static_cast<float>(top);
  if (!(low > 0.0f)) return false;
  uint32_t first = std::bit_cast<uint32_t>(low) >> kCellShift;
  while (first > 1 && bin(first << kCellShift) > 1) --first;
  uint32_t last = std::bit_cast<uint32_t>(high) >> kCellShift;
  while (last < kLastFiniteCell && bin((last << kCellShift) | kCellLast) <= binCount) ++last;
  if (bin(first << kCellShift) != 1 || bin((last << kCellShift) | kCellLast) != binCount + 1) return false;
  c.first = first;
  c.cells.clear();
  c.cells.reserve(last - first + 1);
  int previous = 1;
  for (uint32_t cell = first; cell <= last; ++cell) {
    const uint32_t lo = cell << kCellShift, hi = lo | kCellLast;
    const int a = bin(lo), b = bin(hi);
    if (a < previous || b < a || b > a + 1) return false;
    float split = std::numeric_limits<float>::infinity();
    if (b > a) {
      uint32_t below = lo, at = hi;  // bin(below) == a, bin(at) == b
      while (at - below > 1) {
        const uint32_t mid = below + (at - below) / 2;
        (bin(mid) >= b ? at : below) = mid;
      }
      split = std::bit_cast<float>(at);
    }
    c.cells.push_back({split, a});
    previous = b;
  }
  return true;
}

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

int ExposureBinWorkedOut(PeriodResults& results, int kind, int category, float e, bool calibrationPass) {
  if (calibrationPass) return -1;
  if (e == 0.0f) return 0;
  const auto kk = static_cast<std::size_t>(kind), cc = static_cast<std::size_t>(category);
  const double scale = results.BinScale[kk][cc];
  const int binCount = results.BinCount;
  BinCells& c = results.BinCellsData[kk][cc];
  if (c.scale != scale || c.binCount != binCount) {
    c.scale = scale;
    c.binCount = binCount;
    c.lookups = 0;
    c.failed = false;
    c.cells.clear();
  }
  if (!c.cells.empty() && e > 0.0f) return CellBin(c, binCount, e);
  if (c.cells.empty() && !c.failed && ++c.lookups >= kLookupsBeforeCells && !WorkOutCells(c, scale, binCount)) {
    c.failed = true;
    c.cells.clear();
  }
  return FormulaBin(scale, binCount, e);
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
  // The bounds are applied before the conversion, which a value that is not a number (the
  // readers refuse the inputs that would give one) would otherwise make undefined.
  const float cell = std::floor(scaled);
  const int index = cell >= 100.0f ? 100 : cell >= 0.0f ? static_cast<int>(cell) : 0;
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
