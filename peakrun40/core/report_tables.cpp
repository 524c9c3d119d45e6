// The acute and DWLOC report: per population the statistics block and the percentile
// tables from the exposure bins, then the final file (summary section and body); and the
// two silent modes that turn the CEC percentiles into exposure bounds.
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/core/picture.h"
#include "peakrun40/core/engine_steps.h"
#include "peakrun40/core/report_writers.h"
#include "platform/core/textio.h"

namespace peakrun40 {
namespace {

// Reduces the weighted exposure bins of each population to cumulative percents, reads percentiles
// off them by interpolation and prints the results. WriteAcutePopulationReports drives this: in
// mode 0 a population with exposure gets its statistics block, then its distributions, then its
// tables, and the summary goes in front of the finished body. The other modes print no report and
// turn the distributions into CEC exposure bounds. The results stay in run.Report, where the
// summary and the plot file read them. Acute curves fall with the bin number and DWLOC curves
// rise, so each has its own builder and percentile walk.
constexpr int kBins = ExposureBins::kBins;
constexpr const char* kValuePicture = "####.######";
constexpr double kMarginCap = 1000000.0;
constexpr float kPercentCap = 10000.0f;

// N asks for margins, R and P for percents, NR and NP for both; another code gives neither, and
// those lines drop out of the report.
bool codeHasMargin(const std::string& code) { return code == "N" || code == "NR" || code == "NP"; }
bool codeHasPercent(const std::string& code) { return code == "R" || code == "NR" || code == "P" || code == "NP"; }

std::string value(double v) { return common::FormatAligned(v, kValuePicture); }
std::string value(float v) { return common::FormatAligned(v, kValuePicture); }

// A margin of exposure of the statistics block: capped, or in "##,###,###".
std::string marginText(double m) {
  // The negated test also takes a NaN or an infinity, which must not reach the integer cast below.
  // A margin of exactly 1,000,000 is capped too.
  if (!(m < kMarginCap)) return ">1,000,000";
  return common::FormatAligned(static_cast<long long>(m), "##,###,###");
}
std::string percentText(float v) {
  // An infinite percent, the mark of a population without a positive dose, comes out capped here.
  if (!(v < kPercentCap)) return ">10,000";
  return common::FormatAligned(v, "####.##");
}

// Per-user and per-capita columns: both, or the selected one at the first column.
struct Columns {
  bool both, users;
};
// With neither selection set, both fields are false and the per-capita figures are shown.
Columns columnsOf(const AcuteRunState& st) { return {st.SpecUsers != 0 && st.SpecPerCapita != 0, st.SpecUsers != 0}; }

// Writes the capita and user texts at the given columns (one column: the selected text).
void writeColumns(plat::PrintWriter& out, Columns c, int first, int second, const std::string& capita,
                  const std::string& user) {
  if (c.both)
    out.tab(first).text(capita).tab(second).text(user);
  else
    out.tab(first).text(c.users ? user : capita);
}

void writeSpreadLine(plat::PrintWriter& out, Columns c, const char* label, double capita, double user) {
  out.tab(13).text(label);
  if (c.both)
    out.text(value(capita)).text("  ").text(value(user));
  else
    out.text(value(c.users ? user : capita));
  out.endl();
}

}  // namespace

// Derives the figures from running sums, s1 of weight times exposure and s2 of weight times its
// square. Per capita uses the same sums with the weight of all days, since days without exposure
// add nothing to them. For wu = 4, s1 = 8 and s2 = 28 the user variance is (28 - 64 / 4) / 3 = 4
// and the deviation 2; with w = 8 the per-capita variance is (28 - 64 / 8) / 7, about 2.86.
PopulationStatistics ComputePopulationStatistics(const PopulationTotals& t, int p) {
  PopulationStatistics s;
  const double w = t.WeightAll[p], n = t.CountAll[p], wu = t.WeightUsers[p], nu = t.CountUsers[p];
  const double s1 = t.SumWeightedExposure[p], s2 = t.SumWeightedSquares[p];
  s.UserPercent = w != 0 ? static_cast<float>(wu / w * 100.0) : 0.0f;
  // The divisor is wu - 1, so a user weight of 1 or less leaves the deviations and errors, per
  // capita included, at their initial values.
  if (wu > 1) {
    double variance = (s2 - s1 * s1 / wu) / (wu - 1);
    // Rounding can push the difference just below zero when exposures are nearly equal, and its
    // root would be a NaN.
    s.SdUser = std::sqrt(variance < 0 ? 0.0 : variance);
    // Divides by the root of the unweighted day count: a deviation of 2 over 16 days gives 0.5.
    s.SeUser = nu > 0 ? s.SdUser / std::sqrt(nu) : 0.0;
    variance = w > 1 ? (s2 - s1 * s1 / w) / (w - 1) : 0.0;
    s.SdCapita = std::sqrt(variance < 0 ? 0.0 : variance);
    s.SeCapita = n > 0 ? s.SdCapita / std::sqrt(n) : 0.0;
  }
  s.MeanUser = t.UserMean[p];
  // Non-users count as zero: 25 percent users with a mean of 0.4 give 0.1 per capita.
  s.MeanCapita = s.UserPercent * s.MeanUser / 100.0f;
  return s;
}

// Finds the highest bin with weight, or bin 0 if bins 1 and up are empty, and changes the caller's
// bounds in place. Bin 1476 takes part when it has weight or when the largest exposure passes
// bound 1475, and then ends at that exposure. A top bin ending at 0.50 with a largest exposure of
// 0.47 is cut to 0.47, so that interpolation does not run on to values nobody reached.
int16_t RaiseTopBin(float* bounds, const double* weights, float largest) {
  int start = 1475;
  if (largest > bounds[1475] || weights[1476] > 0) {
    bounds[1476] = largest;
    start = 1476;
  }
  int top = 0;
  for (int k = start; k >= 1; --k) {
    if (weights[k] != 0) {
      top = k;
      break;
    }
  }
  if (bounds[top] > largest) bounds[top] = largest;
  return static_cast<int16_t>(top);
}

// Fills the percent of days above each bin, with non-user days added to bin 0 of the per-capita
// curve. For weights 10, 25, 15, a user weight of 50 and 200 in all, the user curve is 80, 30, 0.
// The per-capita curve is 20, 7.5, 0, because 150 non-user days join the first 10. A zero total
// gives zeros, and entries past top are not written.
void BuildAcuteExceedance(const double* weights, int top, double weightUsers, double weightAll, double* user,
                          double* capita) {
  // Repeated subtraction can end slightly below zero, so each step is held at 0.
  auto clamp = [](double v) { return v < 0 ? 0.0 : v; };
  double e = weightUsers > 0 ? clamp(100.0 - weights[0] / weightUsers * 100.0) : 0.0;
  double c = weightAll > 0 ? clamp(100.0 - (weightAll - weightUsers + weights[0]) / weightAll * 100.0) : 0.0;
  user[0] = e;
  capita[0] = c;
  for (int k = 1; k <= top; ++k) {
    if (weightUsers > 0) e = clamp(e - weights[k] / weightUsers * 100.0);
    if (weightAll > 0) c = clamp(c - weights[k] / weightAll * 100.0);
    user[k] = e;
    capita[k] = c;
  }
}

// Adds up from bin 0, so the curve rises: weights 10, 25, 15 of 50 give 20, 70, 100. Without user
// weight it stays at 0.
void BuildDwlocCumulative(const double* weights, double weightUsers, double* cumulative) {
  double e = 0;
  for (int k = 0; k < kBins; ++k) {
    if (weightUsers > 0) e += weights[k] / weightUsers * 100.0;
    cumulative[k] = e;
  }
}

namespace {

// The value at a cumulative percent inside bin k (k > 0), on the straight line from the
// bin's lower to its upper bound.  The tables hold doubles: only the bound difference is
// a single, the rest of the interpolation is in double precision.
double interpolateInBin(const float* bounds, const double* cumulative, int k, float percent) {
  const double c0 = cumulative[k - 1], c1 = cumulative[k];
  // An empty bin leaves the curve flat, and the division below would be by zero.
  if (c0 == c1) return bounds[k];
  const float rise = bounds[k] - bounds[k - 1];
  // Serves falling and rising curves, as numerator and denominator change sign together. Acute:
  // bounds 0.2 to 0.4, curve 12 to 4 and percent 10 give 0.2 + 0.2 * 2 / 8 = 0.25. DWLOC: bounds
  // 50 to 40, curve 80 to 100 and percent 95 give 50 - 10 * 15 / 20 = 42.5.
  return bounds[k - 1] + rise * (c0 - percent) / (c0 - c1);
}

}  // namespace

void AcutePercentiles(const float* bounds, const double* exceedance, int top,
                      const std::array<float, kPercentileLevels>& levels, double* out) {
  // One walk for all levels: the search goes on from the bin of the previous level.
  int k = 0;
  // The walk does not go back, so the levels must not rise from one slot to the next.
  for (int j = 1; j <= kPrintedPercentiles; ++j) {
    const float p = levels[j];
    while (static_cast<float>(exceedance[k]) > p && k < top) ++k;
    if (k == 0) {
      // Inside bin 0 the line starts at exposure 0 with 100 percent above it: if 80 percent lie
      // above the bin, a level of 90 gives 10 / 20 of the first bound.
      const double den = 100.0 - exceedance[0];
      out[j] = den != 0 ? static_cast<float>(bounds[0] * (100.0f - p)) / den : bounds[0];
    } else {
      out[j] = interpolateInBin(bounds, exceedance, k, p);
    }
  }
}

void DwlocPercentiles(const float* bounds, const double* cumulative,
                      const std::array<float, kPercentileLevels>& levels, double* out) {
  int k = 0;
  for (int j = 1; j <= kPrintedPercentiles; ++j) {
    // The curve rises, so the tail is turned round: level 5 looks for a cumulative 95. The targets
    // must not fall from slot to slot.
    const float target = 100.0f - levels[j];
    while (target > static_cast<float>(cumulative[k]) && k < kBins - 1) ++k;
    // Bin 0 holds only levels at its bound, the top of the layout.
    out[j] = k == 0 ? bounds[0] : interpolateInBin(bounds, cumulative, k, target);
  }
}

// The quotient is rounded down and held at 1,000,000: 5 / 0.003 gives 1666. A value of zero or
// less takes the cap without a division.
int32_t PercentileMargin(float noel, double v) {
  if (v <= 0) return static_cast<int32_t>(kMarginCap);
  const double m = noel / v;
  // !(m <= cap) also takes a NaN, which no integer holds.
  return !(m <= kMarginCap) ? static_cast<int32_t>(kMarginCap) : static_cast<int32_t>(std::floor(m));
}

float PercentOfDose(double v, float dose) {
  // Infinity stands for a percent without a usable dose, and the printing code shows it as capped.
  if (!(dose > 0)) return std::numeric_limits<float>::infinity();
  return static_cast<float>(v / dose * 100.0);
}

// The caller passes populations with a nonzero user mean, which the margin relies on because it
// divides by that mean.
void WriteStatisticsBlock(AcuteEngineRun& run, plat::PrintWriter& out, int i, int16_t& lineCount) {
  const AcuteRunState& st = run.state;
  const AcuteRunSettings& s = run.settings();
  const bool dwloc = s.RunKind == 1;
  const PopulationStatistics ps = ComputePopulationStatistics(run.Totals, i);
  const Columns cols = columnsOf(st);
  // Custom populations come after the standard ones and have had their name printed by the caller,
  // so name and underline stay empty for them.
  const std::string name = i <= s.SelectedStandardCount ? ReportPopulationName(run, i) : "";
  const std::string underline(name.size(), '-');
  const char* marker = i == 1 ? " /a" : "";
  const bool errorLines = s.Rdl.RdlCount == 0;
  // A user deviation of 0 prints n/a for the per-capita figures as well.
  const bool spread = ps.SdUser > 0;

  out.endl();
  if (dwloc) {
    out.text(name).tab(36).text("DWLOC per Capita").text(marker).endl();
    out.text(underline).tab(36).text("     (ppm) ").endl();
    out.tab(36).text("----------------").endl();
    out.tab(13).text("Mean").tab(38).text(value(ps.MeanCapita)).endl();
    lineCount += 6;
    out.tab(13).text("Standard Deviation").tab(38).text(spread ? value(ps.SdCapita) : "  n/a").endl();
    ++lineCount;
    if (errorLines) {
      out.tab(13).text("Standard Error of mean").tab(38).text(spread ? value(ps.SeCapita) : "  n/a").endl();
      ++lineCount;
    }
    return;
  }

  out.text(name).tab(36).text(st.TwoDayAverage ? "2-Day Avg Exposure Analysis " : "Daily Exposure Analysis ");
  out.text(marker).endl();
  out.text(underline).tab(36).text(s.DivideByBodyWeight ? "(mg/kg body-weight/day) " : "       (mg/day)         ").endl();
  out.tab(36).text(cols.both ? " per Capita    per User " : (cols.users ? "  per User " : " per Capita")).endl();
  out.tab(36).text(cols.both ? "-----------  -----------" : "-----------").endl();
  out.tab(13).text("Mean");
  writeColumns(out, cols, 36, 49, value(ps.MeanCapita), value(ps.MeanUser));
  out.endl();
  lineCount += 6;

  if (spread) {
    writeSpreadLine(out, cols, "Standard Deviation     ", ps.SdCapita, ps.SdUser);
    ++lineCount;
    if (errorLines) {
      writeSpreadLine(out, cols, "Standard Error of mean ", ps.SeCapita, ps.SeUser);
      ++lineCount;
    }
  } else {
    out.tab(13).line(cols.both ? "Standard Deviation          n/a          n/a" : "Standard Deviation          n/a");
    ++lineCount;
    if (errorLines) {
      out.line(cols.both ? "            Standard Error of mean      n/a          n/a"
                         : "            Standard Error of mean      n/a");
      ++lineCount;
    }
  }

  const std::string& code = s.EndpointCode;
  const float mu = ps.MeanUser, userPercent = ps.UserPercent;
  if (codeHasMargin(code)) {
    const float m = s.NOEL / mu;
    const double user = std::floor(m);
    // The per-capita mean is the user mean times the user share, so the margin is divided by that
    // share: 1000 at 25 percent users becomes 4000. It starts from the unrounded m, so rounding
    // happens once.
    const double capita = userPercent > 0 ? std::floor(m / (userPercent / 100.0f)) : kMarginCap;
    out.text("            Margin of Exposure ").text(i == 1 ? "2/" : "  ");
    writeColumns(out, cols, 37, 50, marginText(capita), marginText(user));
    out.endl();
    ++lineCount;
  }
  if (codeHasPercent(code)) {
    const PopulationDose dose = DoseOfPopulation(run, i);
    const float user = dose.Dose > 0 ? mu / dose.Dose * 100.0f : std::numeric_limits<float>::infinity();
    // Infinity times a user share of 0 would be a NaN, so an infinite percent is passed on
    // unchanged.
    const float capita = std::isinf(user) ? user : userPercent / 100.0f * user;
    out.text(dose.IsPad ? "            Percent of aPAD" : "            Percent of aRfD");
    writeColumns(out, cols, 40, 53, percentText(capita), percentText(user));
    out.endl();
    ++lineCount;
  }
  out.endl();
  out.text(st.TwoDayAverage ? "       Percent of Individuals that are Users (over two days) = "
                            : "       Percent of Person-Days that are User-Days = ");
  out.text(common::FormatAligned(userPercent, "###.##")).line("%");
  lineCount += 2;
}

namespace {

// K and the cumulative distributions of population i from the bins of the last pass.
void buildDistributions(AcuteEngineRun& run, int i) {
  // Has to run before the percentile tables, which read what it stores. In a DWLOC run the rising
  // curve goes into UserExceedance, and CapitaExceedance keeps its zeros.
  AcuteReportTables& r = run.Report;
  const size_t base = static_cast<size_t>(i) * kBins;
  float* bounds = run.Bins.BinUpperBound.data() + base;
  const double* weights = run.Bins.BinWeight.data() + base;
  const PopulationTotals& t = run.Totals;
  if (run.settings().RunKind == 1) {
    r.TopBin[i] = kBins - 1;
    BuildDwlocCumulative(weights, t.WeightUsers[i], r.UserExceedance.data() + base);
    return;
  }
  // This may change the bounds in run.Bins, and the plot file later prints the changed ones.
  r.TopBin[i] = RaiseTopBin(bounds, weights, t.LargestExposure[i]);
  BuildAcuteExceedance(weights, r.TopBin[i], t.WeightUsers[i], t.WeightAll[i], r.UserExceedance.data() + base,
                       r.CapitaExceedance.data() + base);
}

// Margins and percents of values 1 .. 15 of population i (left 0 where the code has none).
void marginsAndPercents(const AcuteEngineRun& run, int i, const double* values, int32_t* margins, float* percents) {
  const AcuteRunSettings& s = run.settings();
  const bool margin = codeHasMargin(s.EndpointCode), percent = codeHasPercent(s.EndpointCode);
  const float dose = DoseOfPopulation(run, i).Dose;
  for (int j = 1; j <= kPrintedPercentiles; ++j) {
    margins[j] = margin ? PercentileMargin(s.NOEL, values[j]) : 0;
    percents[j] = percent ? PercentOfDose(values[j], dose) : 0.0f;
  }
}

// The label of the percentile headings: the endpoints, named by the dose in use.
std::string endpointLabel(const AcuteEngineRun& run, int i) {
  const std::string& code = run.settings().EndpointCode;
  const char* dose = DoseOfPopulation(run, i).IsPad ? "aPAD" : "aRfD";
  if (code == "N") return "Margin of Exposure (MOE)";
  if (code == "R" || code == "P") return std::string("Percent of ") + dose;
  if (code == "NR" || code == "NP") return std::string("Margin of Exposure (MOE) and Percent of ") + dose;
  return "";
}

void writePercentileTables(AcuteEngineRun& run, plat::PrintWriter& out, int i, int16_t& lineCount) {
  const AcuteRunState& st = run.state;
  const AcuteRunSettings& s = run.settings();
  AcuteReportTables& r = run.Report;
  const size_t base = static_cast<size_t>(i) * kBins;
  const float* bounds = run.Bins.BinUpperBound.data() + base;
  double* user = r.UserPercentiles.data() + static_cast<size_t>(i) * kPercentileLevels;
  double* capita = r.CapitaPercentiles.data() + static_cast<size_t>(i) * kPercentileLevels;
  const int order = run.PercentileOrderFlag;
  std::array<int32_t, kPercentileLevels> margins{};
  std::array<float, kPercentileLevels> percents{};

  if (s.RunKind == 1) {
    DwlocPercentiles(bounds, r.UserExceedance.data() + base, run.UpperTailPercents, user);
    // Slot 16 lies past the interpolated levels and takes the extreme of the pass, the smallest
    // value for DWLOC and the largest exposure for acute runs.
    user[16] = run.Totals.SmallestDwloc[i];
    // The DWLOC summary reads the per-capita table and the plot file the user table, so both get
    // the values.
    std::copy(user, user + kPercentileLevels, capita);
    if (st.SpecUsers) {
      lineCount += 4;
      WriteAcutePercentileTable(run, out, i, user, margins.data(), percents.data(), kPrintedPercentiles, lineCount,
                                order);
    }
    return;
  }

  const bool perKg = s.DivideByBodyWeight != 0;
  const std::string label = perKg ? endpointLabel(run, i) : "";
  // Two empty lines, then, when the distribution is shown, its heading and table.
  auto writeTable = [&](bool shown, const char* below, const char* exceeding, const char* perPerson,
                        const double* values) {
    out.endl().endl();
    if (!shown) return;
    out.line(order ? below : exceeding);
    out.line(perKg ? "    in mg/kg body-wt/day with " + label : std::string(perPerson));
    lineCount += 4;
    WriteAcutePercentileTable(run, out, i, values, margins.data(), percents.data(), kPrintedPercentiles, lineCount,
                              order);
  };

  // Computed even when the user table is not shown, because the plot file prints these
  // percentiles.
  AcutePercentiles(bounds, r.UserExceedance.data() + base, r.TopBin[i], run.UpperTailPercents, user);
  user[16] = run.Totals.LargestExposure[i];
  marginsAndPercents(run, i, user, margins.data(), percents.data());
  writeTable(st.SpecUsers != 0, "  Estimated percentile of user-days falling below calculated exposure",
             "  Estimated percentile of user-days exceeding calculated exposure", "                       in mg/day",
             user);

  AcutePercentiles(bounds, r.CapitaExceedance.data() + base, r.TopBin[i], run.UpperTailPercents, capita);
  capita[16] = run.Totals.LargestExposure[i];
  // Clears the user-day figures, which would otherwise stay beside per-capita exposures when the
  // next step is skipped.
  margins.fill(0);
  percents.fill(0);
  if (perKg) marginsAndPercents(run, i, capita, margins.data(), percents.data());
  writeTable(st.SpecPerCapita != 0, "  Estimated percentile of per-capita days falling below calculated exposure",
             "  Estimated percentile of per-capita days exceeding calculated exposure",
             "                            in mg/day", capita);
}

// Modes 1 and 2: the CEC percentiles of population i as exposures.
void setCecBounds(AcuteEngineRun& run, int i, int mode) {
  AcuteReportTables& r = run.Report;
  AcuteRunState& st = run.state;
  float low = 0, high = 0;
  ComputeCecExposureBounds(run, i, low, high);
  if (mode == 1) {
    // The first estimate is widened by a tenth at each end, so 0.10 to 0.50 becomes 0.09 to 0.55,
    // and is kept in run.state for mode 2 to compare with.
    r.CecLowBound[i] = st.CecWindowLow[i] = low * 0.9f;
    r.CecHighBound[i] = st.CecWindowHigh[i] = high * 1.1f;
    return;
  }
  // Separate ranges are tested first, since they would also pass the partial test. Against a
  // window of 0.09 to 0.55, bounds of 0.60 to 0.80 miss it and 0.08 to 0.50 lie partly outside. A
  // warning does not change the bounds stored below.
  if (high < st.CecWindowLow[i] || low > st.CecWindowHigh[i])
    WarnCecBoundsNotCovered(run, i);
  else if (low < st.CecWindowLow[i] || high > st.CecWindowHigh[i])
    WarnCecBoundsPartlyCovered(run, i);
  r.CecLowBound[i] = low;
  r.CecHighBound[i] = high;
}

void warnCecBounds(AcuteEngineRun& run, int p, const char* consequence) {
  const std::string name = ReportPopulationName(run, p);
  run.ui.msg("The CEC percentile boundaries that you entered here do not map well onto the preliminary estimate of "
             "low and high exposure amounts corresponding to these percentiles made in the first pass for "
             "population " +
                 name + consequence +
                 " In this case, it is advisable to rerun your initial analysis with a wider spread between low and "
                 "high percentiles, then use the 'Redo Last CEC' button with your initial values to generate the CEC "
                 "report for this interval.",
             "CEC analysis for " + name, plat::Buttons::OK, plat::Icon::Exclamation);
}

template <typename T>
void ensureSize(std::vector<T>& v, size_t n) {
  // Grows without touching present entries, so the windows of mode 1 are still there in mode 2.
  if (v.size() < n) v.resize(n, T());
}

}  // namespace

void WarnCecBoundsPartlyCovered(AcuteEngineRun& run, int p) {
  warnCecBounds(run, p,
                ". Thus some exposure records falling within your boundaries may not be used in generating the CEC "
                "report.");
}

void WarnCecBoundsNotCovered(AcuteEngineRun& run, int p) {
  warnCecBounds(run, p,
                ". Thus no exposure records falling within your boundaries were available to generate a CEC "
                "report.");
}

StepStatus WriteAcutePopulationReports(AcuteEngineRun& run, int mode) {
  AcuteRunState& st = run.state;
  const AcuteRunSettings& s = run.settings();
  const bool dwloc = s.RunKind == 1;
  const int npop = run.Pops.Count;
  const size_t slots = static_cast<size_t>(npop) + 1;
  AcuteReportTables& r = run.Report;
  // The tables start over on each call, so a population skipped for lack of exposure shows zeros
  // and top bin 0 instead of older results.
  r.TopBin.assign(slots, 0);
  r.UserExceedance.assign(slots * kBins, 0.0);
  r.CapitaExceedance.assign(slots * kBins, 0.0);
  r.UserPercentiles.assign(slots * kPercentileLevels, 0.0);
  r.CapitaPercentiles.assign(slots * kPercentileLevels, 0.0);

  if (mode != 0) {
    ensureSize(r.CecLowBound, slots);
    ensureSize(r.CecHighBound, slots);
    ensureSize(st.CecWindowLow, slots);
    ensureSize(st.CecWindowHigh, slots);
    for (int i = 1; i <= npop; ++i) {
      // The CEC bounds of such a population stay as they were, or 0 when newly added.
      if (run.Totals.UserMean[i] == 0) continue;
      buildDistributions(run, i);
      setCecBounds(run, i, mode);
    }
    return StepStatus::Ok;
  }

  int16_t& lineCount = run.ReportLineCount;
  lineCount = 0;
  run.ReportHeaderKind = dwloc ? kDwlocReportHeader : kAcuteReportHeader;
  const bool everyPopulation = st.SpecHeaderAll != 0;
  plat::PrintWriter body;
  for (int i = 1; i <= npop; ++i) {
    if (i == 1 || everyPopulation) WriteAcuteReportHeader(run, body, i, lineCount, run.ReportHeaderKind);
    if (i > s.SelectedStandardCount) {
      body.endl().line(ReportPopulationName(run, i));
      lineCount += 2;
      WriteCustomPopulationDescription(run, body, i, lineCount);
    }
    if (run.Totals.UserMean[i] == 0) {
      body.endl().line(ReportPopulationName(run, i)).endl().line("No exposure for this subpopulation");
      for (int k = 0; k < 23; ++k) body.endl();
      // Four lines of text and spacing plus 23 empty ones.
      lineCount += 27;
    } else {
      WriteStatisticsBlock(run, body, i, lineCount);
      buildDistributions(run, i);
      writePercentileTables(run, body, i, lineCount);
    }
    if (i == 1 || everyPopulation) WriteAcuteFootnotes(run, body, i == 1, run.ReportPageNumber, lineCount, i == npop);
  }

  // The summary section of all populations, then the body.
  plat::PrintWriter report;
  // The summary needs the percentiles of all populations, so it is written after the loop into a
  // writer of its own. It also restarts the shared line count.
  const int order = run.PercentileOrderFlag;
  if (dwloc) {
    WriteAcuteExposureSummary(run, report, false, lineCount, run.ReportHeaderKind, r.CapitaPercentiles, order);
  } else {
    if (st.SpecPerCapita)
      WriteAcuteExposureSummary(run, report, false, lineCount, run.ReportHeaderKind, r.CapitaPercentiles, order);
    if (st.SpecUsers)
      WriteAcuteExposureSummary(run, report, true, lineCount, run.ReportHeaderKind, r.UserPercentiles, order);
  }
  report.text(body.contents());
  const std::string name = dwloc ? "dwloc.tmp" : "acute.tmp";
  if (!report.saveTo(run.workPath(name))) {
    run.ui.msg(plat::withWriteFailure("The report could not be written to the file " + name + ". Can't continue."),
               "DREV-VEZE Acute Module", plat::Buttons::OK, plat::Icon::Critical);
    // Unlike a lost plot file, a lost report fails the step.
    return StepStatus::Failed;
  }
  return StepStatus::Ok;
}

}  // namespace peakrun40
