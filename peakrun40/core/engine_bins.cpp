// Exposure bins of every population: layout, calibration scale, adding a value and the
// conversion of CEC percentiles into exposures.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "peakrun40/core/engine_steps.h"
#include "peakrun40/core/report_writers.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"

namespace peakrun40 {
namespace {
const double kLn101 = std::log(1.01);
const double kLn099 = std::log(0.99);

// The geometric bins of the acute layout: bin 101 + j holds the ratios r = x / M with
// Int(ln(r) / ln(1.01)) = j.  That step function of r changes at fixed ratios, found once
// by bisection over the doubles with the same formula, so that a value finds its bin by
// comparisons instead of a logarithm per population.
constexpr int kGeometricSteps = 1376;  // j = 0 .. 1375; j >= 1375 is the top bin

uint64_t bitsOf(double d) { return std::bit_cast<uint64_t>(d); }
double doubleOf(uint64_t b) { return std::bit_cast<double>(b); }
double geometricStep(double r) { return std::floor(std::log(r) / kLn101); }

struct GeometricThresholds {
  std::array<double, kGeometricSteps + 1> t{};  // t[j]: the smallest r with step >= j
  std::array<double, 257> log2Mantissa{};       // log2(1 + i / 256): first guesses
  GeometricThresholds() {
    for (int i = 0; i <= 256; ++i) log2Mantissa[i] = std::log2(1.0 + i / 256.0);
    for (int j = 0; j < kGeometricSteps; ++j) {
      uint64_t lo = bitsOf(j == 0 ? 0.5 : t[j - 1]), hi = bitsOf(1e300);
      while (hi - lo > 1) {
        const uint64_t mid = lo + (hi - lo) / 2;
        (geometricStep(doubleOf(mid)) >= j ? hi : lo) = mid;
      }
      t[j] = doubleOf(hi);
    }
    t[kGeometricSteps] = HUGE_VAL;
  }
};

const GeometricThresholds& thresholds() {
  static const GeometricThresholds table;
  return table;
}

// The bin of x at scale m, with the thresholds at hand.  Whether a value falls below the
// scale, and the last step of the geometric search, depend on the values alone: both
// ways are worked out and one is taken, without a branch to mispredict.
[[gnu::always_inline]] inline int acuteBin(const GeometricThresholds& g, float x, float m) {
  if (x <= 0) return 0;
  const double r = static_cast<double>(x) / m;
  const auto& t = g.t;
  if (r >= t[kGeometricSteps - 1]) return 1476;
  const bool below = static_cast<float>(r) < 1.0f;
  if (!below && r < t[0]) return 100;  // just below 1 in double precision: the logarithm is negative
  // Below the scale: hundredths of it (floor taken by truncation and correction).
  const double hundredths = (below ? r : 0.0) * 100.0;
  int linear = static_cast<int>(hundredths);
  linear -= static_cast<int>(linear > hundredths);
  ++linear;
  // A first guess from the binary exponent and the top bits of the mantissa (within a
  // step of the result), then the exact step by comparison.
  const uint64_t bits = bitsOf(r);
  const int e = static_cast<int>(bits >> 52) - 1023;
  const double log2r = e + g.log2Mantissa[(bits >> 44) & 0xFF];
  int j = static_cast<int>(log2r * 69.66071689357483);  // ln 2 / ln 1.01
  j = std::clamp(j, 0, kGeometricSteps - 2);
  j -= static_cast<int>(j > 0 && r < t[j]);
  j += static_cast<int>(r >= t[j + 1]);
  while (j > 0 && r < t[j]) --j;
  while (r >= t[j + 1]) ++j;
  const int k = std::min(j + 101, 1476);
  const int takeLinear = -static_cast<int>(below);
  return (linear & takeLinear) | (k & ~takeLinear);
}


uint32_t bitsOfSingle(float f) { return std::bit_cast<uint32_t>(f); }
float singleOf(uint32_t b) { return std::bit_cast<float>(b); }
constexpr uint32_t kInfinityBits = 0x7f800000u;
// Positive finite singles: bit patterns 1 .. 0x7f7fffff (in the order of the values).
inline bool positiveFinite(uint32_t b) { return b - 1u < kInfinityBits - 1u; }

// The smallest positive single (as bits) whose bin at scale m is k or above (infinity's
// bits when none is), searched from a guess outwards, then by halves.
uint32_t smallestInBinOrAbove(const GeometricThresholds& g, float m, int k, uint32_t guess) {
  const auto atLeast = [&](uint32_t b) { return b >= kInfinityBits || acuteBin(g, singleOf(b), m) >= k; };
  guess = std::clamp(guess, 1u, kInfinityBits);
  uint32_t lo = 0, hi = guess;  // lo: below (0: no positive single), hi: at or above
  uint32_t step = 1;
  if (atLeast(guess)) {
    while (hi > step && atLeast(hi - step)) {
      hi -= step;
      step *= 2;
    }
    lo = hi > step ? hi - step : 0;
  } else {
    lo = guess;
    for (;;) {
      const uint32_t b = kInfinityBits - lo <= step ? kInfinityBits : lo + step;
      if (atLeast(b)) {
        hi = b;
        break;
      }
      lo = b;
      step *= 2;
    }
  }
  while (hi - lo > 1) {
    const uint32_t mid = lo + (hi - lo) / 2;
    (atLeast(mid) ? hi : lo) = mid;
  }
  return hi;
}

[[gnu::always_inline]] inline int lookupBin(const AcuteBinLookup& l, const GeometricThresholds& g, float x) {
  const uint32_t b = bitsOfSingle(x);
  if (!l.Fast || !positiveFinite(b)) return acuteBin(g, x, l.Scale);
  const int32_t last = static_cast<int32_t>(l.CellBin.size()) - 1;
  const int32_t c = std::clamp(static_cast<int32_t>(b >> AcuteBinLookup::kCellShift) - l.FirstCell, 0, last);
  const int k = l.CellBin[c];
  return k + static_cast<int>(x >= l.Lower[k + 1]);
}
}  // namespace

int AcuteBinIndex(float x, float m) { return acuteBin(thresholds(), x, m); }

AcuteBinLookup MakeAcuteBinLookup(float m) {
  const GeometricThresholds& g = thresholds();
  constexpr int kTop = ExposureBins::kBins - 1;
  AcuteBinLookup l;
  l.Scale = m;
  if (!(m > 0) || !std::isfinite(m)) return l;
  // The steps, each searched from where the layout puts it.
  std::vector<uint32_t> lower(kTop + 2, kInfinityBits);
  lower[0] = 0;
  for (int k = 1; k <= kTop; ++k) {
    const double near = k <= 100 ? static_cast<double>(m) * (k - 1) / 100.0 : g.t[k - 101] * m;
    const float guess = static_cast<float>(std::min(near, 3.0e38));
    lower[k] = smallestInBinOrAbove(g, m, k, std::max(bitsOfSingle(guess), lower[k - 1]));
  }
  if (lower[kTop] >= kInfinityBits || (lower[2] >> AcuteBinLookup::kCellShift) == 0) return l;
  // Cells from the one below the step to bin 2 (all of it in bin 1) to the one above the
  // step to the top bin (all of it in the top bin).
  l.FirstCell = static_cast<int32_t>(lower[2] >> AcuteBinLookup::kCellShift) - 1;
  const int32_t lastCell = static_cast<int32_t>(lower[kTop] >> AcuteBinLookup::kCellShift) + 1;
  l.CellBin.assign(static_cast<size_t>(lastCell - l.FirstCell + 1), 0);
  int k = 1;
  for (int32_t c = l.FirstCell; c <= lastCell; ++c) {
    const uint32_t first = static_cast<uint32_t>(c) << AcuteBinLookup::kCellShift;
    const uint32_t end = first + (1u << AcuteBinLookup::kCellShift);  // one past the cell
    while (k < kTop && lower[k + 1] <= first) ++k;
    // At most one step inside the cell.
    if (k + 2 <= kTop && lower[k + 2] < end) return l;
    l.CellBin[static_cast<size_t>(c - l.FirstCell)] = static_cast<uint16_t>(k);
  }
  l.Lower.resize(lower.size());
  for (size_t j = 0; j < lower.size(); ++j) l.Lower[j] = singleOf(lower[j]);
  l.Fast = true;
  return l;
}

int AcuteBinIndex(const AcuteBinLookup& lookup, float x) { return lookupBin(lookup, thresholds(), x); }

void AddExposuresToBins(const float* exposures, int count, const AcuteBinLookup& lookup, double w, double* bins,
                        float& largest) {
  const GeometricThresholds& g = thresholds();
  float top = largest;
  for (int i = 0; i < count; ++i) {
    const float x = exposures[i];
    if (x > top) top = x;
    bins[lookupBin(lookup, g, x)] += w;
  }
  largest = top;
}

int AcuteBinIndexByLogarithm(float x, float m) {
  if (x <= 0) return 0;
  const double r = static_cast<double>(x) / m;
  double k;
  if (static_cast<float>(r) < 1.0f)
    k = std::floor(r * 100.0) + 1;
  else
    k = geometricStep(r) + 101;
  return k > 1475 ? 1476 : static_cast<int>(k);
}

int DwlocBinIndex(float v, float m, float t) {
  if (v == 0) return 1476;
  if (v > m) {
    // A top at or below the scale leaves no linear range: the level goes to bin 0.
    if (!(t > m)) return 0;
    const float k = 100.0f - std::floor((v - m) * 100.0f / (t - m));
    return k < 0 ? 0 : static_cast<int>(k);
  }
  const double k = std::floor(std::log(static_cast<double>(v) / m) / kLn099) + 101;
  return k > 1475 ? 1475 : static_cast<int>(k);
}

float PopulationEndpoint(const AcuteEngineRun& run, int slot) {
  const AcuteRunSettings& s = run.settings();
  const int number = run.Pops.PopulationNumber[slot];
  const float pad =
      number >= 0 && static_cast<size_t>(number) < s.PopulationPAD.size() ? s.PopulationPAD[number] : 0.0f;
  return (s.PadOn == 1 && pad > 0) ? pad : s.ARfD;
}

void SetUpBinBounds(AcuteEngineRun& run) {
  ExposureBins& b = run.Bins;
  const int npop = run.Pops.Count;
  const size_t n = static_cast<size_t>(npop + 1) * ExposureBins::kBins;
  b.BinUpperBound.assign(n, 0.0f);
  b.BinWeight.assign(n, 0.0);
  b.DwlocBinTop.assign(npop + 1, 0.0f);
  b.Lookup.assign(npop + 1, AcuteBinLookup{});
  if (run.CalibrationFlag) return;
  const bool dwloc = run.settings().RunKind == 1;
  for (int p = 1; p <= npop; ++p) {
    const float m = b.CalibrationMean[p];
    if (!dwloc) {
      b.Lookup[p] = MakeAcuteBinLookup(m);
      for (int k = 1; k <= 100; ++k) b.bound(p, k) = static_cast<float>(k) * m / 100.0f;
      for (int k = 101; k <= 1475; ++k) b.bound(p, k) = static_cast<float>(std::pow(1.01, k - 100) * m);
      // The highest bound is the largest: every bound is finite when it is.
      if (!std::isfinite(b.bound(p, 1475))) {
        const PersonDayAt at = static_cast<size_t>(p) < b.CalibrationLargestAt.size() ? b.CalibrationLargestAt[p]
                                                                                      : PersonDayAt{};
        const std::string largest =
            at.Person < 0 ? ""
                          : " The largest exposure," + plat::strForm(b.CalibrationLargest[p]) + ", is that of " +
                                PersonDayInputsText(run, at) + ".";
        FailRun(run,
                "The exposures of the population " + ReportPopulationName(run, p) +
                    " are beyond the range of the computation: their mean of" + plat::strForm(m) +
                    " puts the upper bounds of the exposure bins beyond 3.4E+38." + largest + " Check " +
                    SurveyInputsText(run) + ". Can't continue.",
                kComputationTitle);
      }
    } else {
      const float e = PopulationEndpoint(run, p);
      const float t = e * b.MaxBodyWeight[p] / 0.03f;
      if (!std::isfinite(t)) {
        const PersonDayAt at =
            static_cast<size_t>(p) < b.MaxBodyWeightAt.size() ? b.MaxBodyWeightAt[p] : PersonDayAt{};
        const SurveyData& sv = run.Survey;
        const std::string whose =
            at.Person < 0 || static_cast<size_t>(at.Person) >= sv.Persons.size()
                ? ""
                : " (that of participant" +
                      plat::strForm(static_cast<long long>(sv.Persons[static_cast<size_t>(at.Person)].ParticipantId)) +
                      " in the food consumption file " + IntakeFileOf(sv, sv.Persons[static_cast<size_t>(at.Person)]) +
                      ")";
        FailRun(run,
                "The drinking water levels of comparison of the population " + ReportPopulationName(run, p) +
                    " are beyond the range of the computation: its endpoint" + plat::strForm(e) +
                    " x its largest body weight" + plat::strForm(b.MaxBodyWeight[p]) + " kg" + whose +
                    " / 0.03 kg of water is not a finite number. Check the aRfD and the population's aPAD, and the "
                    "body weights of the food consumption files. Can't continue.",
                kComputationTitle);
      }
      b.DwlocBinTop[p] = t;
      for (int k = 0; k <= 100; ++k) b.bound(p, k) = (t - m) * static_cast<float>(100 - k) / 100.0f + m;
      for (int k = 101; k <= 1474; ++k) b.bound(p, k) = static_cast<float>(std::pow(0.99, k - 100) * m);
    }
  }
}

void AddToPopulationBins(AcuteEngineRun& run, int p, float value, int32_t weight) {
  ExposureBins& b = run.Bins;
  int k;
  if (run.settings().RunKind != 1) {
    if (value > run.Totals.LargestExposure[p]) run.Totals.LargestExposure[p] = value;
    k = AcuteBinIndex(value, b.CalibrationMean[p]);
  } else {
    if (value < run.Totals.SmallestDwloc[p]) run.Totals.SmallestDwloc[p] = value;
    k = DwlocBinIndex(value, b.CalibrationMean[p], b.DwlocBinTop[p]);
  }
  b.weight(p, k) += static_cast<double>(weight);
}

float InterpolateExceedance(const float* bounds, const double* exceedance, int topBin, float percent) {
  int k = 0;
  while (static_cast<float>(exceedance[k]) > percent && k < topBin) ++k;
  if (k == 0) {
    const float den = 100.0f - static_cast<float>(exceedance[0]);
    return den != 0 ? bounds[0] * (100.0f - percent) / den : bounds[0];
  }
  const float c0 = static_cast<float>(exceedance[k - 1]), c1 = static_cast<float>(exceedance[k]);
  if (c0 == c1) return bounds[k];
  return bounds[k - 1] + (bounds[k] - bounds[k - 1]) * (c0 - percent) / (c0 - c1);
}

void ComputeCecExposureBounds(AcuteEngineRun& run, int p, float& low, float& high) {
  const size_t base = static_cast<size_t>(p) * ExposureBins::kBins;
  const float* bounds = run.Bins.BinUpperBound.data() + base;
  const double* exceedance = run.Report.CapitaExceedance.data() + base;
  const int top = run.Report.TopBin[p];
  low = InterpolateExceedance(bounds, exceedance, top, run.settings().CecLowTailPercent);
  high = InterpolateExceedance(bounds, exceedance, top, run.settings().CecHighTailPercent);
}

}  // namespace peakrun40
