/*
 * Prints how many weighted users fall into each geometric exposure bin, as tables in a plot file.
 * WritePlotFile writes the header, population and totals, groups the route scales that are equal,
 * and calls WriteBinTable once per group. That call receives no route, only a scale, and
 * TableColumns picks the slices whose stored scale equals it. ComputeBinIndex and BinBoundaries
 * must keep the same ratio of 1.01, or weights would stand beside the wrong ranges.
 */
#include "tolv10/core/reports/bin_tables.h"

#include <cmath>

#include "common/core/picture.h"
#include "tolv10/core/reports/report_header.h"

namespace tolv10 {

namespace {

constexpr const char* kBoundaryPicture = "######.########";
constexpr const char* kWeightPicture = "###########";
constexpr const char* kZeroBoundary = "     0.00000000";

struct Column {
  int kind, category;
};

// The order of the result, by kind and then category, fixes the column numbers in the legend, the
// bin rows and the overflow line alike. A slice must pass all the tests below to get a column.
std::vector<Column> TableColumns(const ReportContext& ctx, const SliceSelection& slices, const PeriodResults& r,
                                 float scale) {
  std::vector<Column> columns;
  for (int k = 0; k <= 2; ++k) {
    const std::size_t kk = static_cast<std::size_t>(k);
    for (int c = slices.FirstCategory[kk]; c <= slices.LastCategory[kk] && c < kCategories; ++c) {
      if (c < 0) continue;
      const std::size_t cc = static_cast<std::size_t>(c);
      // Kind 2 is dropped when the mean of kind 0 or kind 1 is zero for the same category;
      // category 4 is judged by its own kind 2 mean instead. The || belongs wholly to the second
      // branch of the conditional.
      if (k == 2 && (c == 4 ? r.UserMean[2][4] == 0.0f : r.UserMean[0][cc] == 0.0f || r.UserMean[1][cc] == 0.0f))
        continue;
      if (!(k == 0 || ctx.run.ApplicatorsPossible == 1 || c == 4)) continue;
      if (!(r.HighestExposure[kk][cc] > 0.0f)) continue;
      // Both sides are floats before the exact comparison, because a scale such as 0.1 held as a
      // double does not equal its float form.
      if (static_cast<float>(r.BinScale[kk][cc]) != scale) continue;
      columns.push_back({k, c});
    }
  }
  return columns;
}

}  // namespace

float ComputeBinScale(float Maximum) {
  static constexpr float kBounds[] = {0.0000001f, 0.000001f, 0.00001f, 0.0001f, 0.001f,
                                      0.01f,      0.1f,      1.0f,     10.0f,   100.0f};
  static constexpr float kSettings[] = {0.000001f, 0.00001f, 0.0001f, 0.001f, 0.01f, 0.1f,
                                        1.0f,      10.0f,    100.0f,  1000.0f, 10000.0f};
  // The strict test moves a maximum equal to a bound up a step: 0.05 gives 1, but 0.1f gives 10.
  // Zero gives the lowest setting, and a NaN fails each test and ends at 10000.
  for (std::size_t i = 0; i < std::size(kBounds); ++i)
    if (Maximum < kBounds[i]) return kSettings[i];
  return kSettings[std::size(kSettings) - 1];
}

int ComputeBinIndex(double e, double scale) {
  // For e twice the scale, Ln(2) / Ln(1.01) is about 69.66, so the result is 69 + 1 = 70, the bin
  // from about 1.987 to 2.007 times the scale. Values below the scale give 0 or less, so clamp
  // before using the result as a subscript.
  const double k = std::floor(std::log(e / scale) / std::log(1.01)) + 1.0;
  // The range is tested while k is a double, since converting an out-of-range double to int is
  // undefined.
  if (!(k >= -32768.0)) return -32768;  // also a NaN from a scale that is not positive
  if (k > 32767.0) return 32767;
  return static_cast<int>(k);
}

std::vector<float> BinBoundaries(double scale, int binCount) {
  std::vector<float> B(static_cast<std::size_t>(binCount) + 1, 0.0f);
  for (int i = 1; i <= binCount; ++i) B[static_cast<std::size_t>(i)] = static_cast<float>(std::pow(1.01, i) * scale);
  return B;
}

void WriteBinRow(plat::PrintWriter& out, const std::vector<float>& B, int bin, std::span<const int64_t> weights) {
  const std::size_t i = static_cast<std::size_t>(bin);
  // Bin 0 has no entry before it in B, so its lower boundary is a fixed text, as wide as the
  // picture to keep the columns aligned.
  const std::string lower = bin == 0 ? kZeroBoundary : common::FormatAligned(B[i - 1], kBoundaryPicture);
  out.text(lower + "," + common::FormatAligned(B[i], kBoundaryPicture) + ",");
  for (std::size_t m = 0; m < weights.size(); ++m)
    out.tab(16 * static_cast<int>(m) + 34).text(common::FormatAligned(weights[m], kWeightPicture)).text(", ");
  out.endl();
}

void WriteBinTable(plat::PrintWriter& out, const ReportContext& ctx, const SliceSelection& slices,
                   const PeriodResults& results, float CurrentScale) {
  const std::vector<Column> columns = TableColumns(ctx, slices, results, CurrentScale);
  const int n = static_cast<int>(columns.size());
  const int N = results.BinCount;

  out.text("Columns:").tab(16 * n + 32).text("xxx").endl();
  for (int m = 1; m <= n; ++m) {
    const Column& col = columns[static_cast<std::size_t>(m - 1)];
    out.num(m).text(" = " + slices.SliceTitles[static_cast<std::size_t>(col.kind)][static_cast<std::size_t>(col.category)]).endl();
  }
  out.endl();
  out.text("Lower Bin Range, Upper Bin Range,");
  for (int m = 1; m <= n; ++m) out.tab(16 * (m - 1) + 40).text(common::FormatAligned(m, "##")).text(",      ");
  out.endl();

  const std::vector<float> B = BinBoundaries(CurrentScale, N);
  std::vector<int64_t> weights(static_cast<std::size_t>(n));
  for (int i = 0; i <= N; ++i) {
    bool any = false;
    for (int m = 0; m < n; ++m) {
      const Column& col = columns[static_cast<std::size_t>(m)];
      weights[static_cast<std::size_t>(m)] = results.BinWeights(col.kind, col.category, i);
      any = any || weights[static_cast<std::size_t>(m)] != 0;
    }
    // Bins with no weight in any column are left out, so successive rows need not be adjacent
    // bins.
    if (any) WriteBinRow(out, B, i, weights);
  }
  // Weight beyond the last boundary is held at index N + 1, so BinWeights must cover 0 to N + 1.
  out.text("     Exceeds max bin");
  for (int m = 1; m <= n; ++m) {
    const Column& col = columns[static_cast<std::size_t>(m - 1)];
    out.tab(16 * (m - 1) + 32).text(common::FormatAligned(results.BinWeights(col.kind, col.category, N + 1), kWeightPicture)).text(", ");
  }
  out.endl();
}

void WritePlotFile(plat::PrintWriter& out, const ReportContext& ctx, int& LineCount, PopulationInputs& population,
                   const SliceSelection& slices, const PeriodResults& results, double sD, double sO, double sI) {
  const ReportSettings& run = ctx.run;
  WriteReportHeader(out, ctx, 1, LineCount, run.Iterations, run.Seed, run.CommentLines, kPlotFile, true);
  WritePopulationParameters(out, LineCount, population.PopulationLabels, ctx.PopulationFilter, population.RegionNames,
                            ctx.RegionCount, population.AgeRangeMode);
  out.endl();
  const std::string I = std::to_string(run.Iterations);
  if (run.UseSurveyWeights != 0) {
    out.text("Total indivdiuals (times " + I + " iterations, in 1000s): Weighted =").num(results.WeightedPopulation);
    out.text("  Unweighted =").num(results.UnweightedPopulation).endl();
    out.text("Total  users (times " + I + " iterations, in 1000s): Weighted =").num(results.WeightedUsers);
    out.text("  Unweighted =").num(results.UnweightedUsers).endl();
  } else {
    out.text("Total individuals (times " + I + " iterations, in 1000s): Unweighted =").num(results.UnweightedPopulation).endl();
    out.text("Total users (times " + I + " iterations, in 1000s): Unweighted =").num(results.UnweightedUsers).endl();
  }

  struct Group {
    const char* heading;
    double scale;
  };
  std::vector<Group> groups;
  // Routes with equal scales must share a table, as a second call with the same scale would repeat
  // the same columns. Once three equal scales are ruled out, at most one pair can match, so the
  // order of the pair tests does not matter.
  if (sI == sD && sD == sO) {
    groups = {{"Bin Totals (users within bin, in 1000s): ", sD}};
  } else if (sO == sI) {
    groups = {{"A. Bin Totals for oral and inhalation exposure (weighted users within bin, in 1000s):", sO},
              {"B. Bin Totals for dermal exposure (weighted users within bin, in 1000s):", sD}};
  } else if (sO == sD) {
    groups = {{"A. Bin Totals for oral and dermal exposure (weighted users within bin, in 1000s):", sO},
              {"B. Bin Totals for inhalation exposure (weighted users within bin, in 1000s):", sI}};
  } else if (sI == sD) {
    groups = {{"A. Bin Totals for inhalation and dermal exposure (weighted users within bin, in 1000s):", sI},
              {"B. Bin Totals for oral exposure (weighted users within bin, in 1000s):", sO}};
  } else {
    groups = {{"A. Bin Totals for inhalation exposure (weighted users within bin, in 1000s):", sI},
              {"B. Bin Totals for oral exposure (weighted users within bin, in 1000s):", sO},
              {"C. Bin Totals for dermal exposure (weighted users within bin, in 1000s):", sD}};
  }
  for (const Group& g : groups) {
    out.endl();
    out.line(g.heading);
    WriteBinTable(out, ctx, slices, results, static_cast<float>(g.scale));
  }
}

}  // namespace tolv10
