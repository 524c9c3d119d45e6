/*
 * Writes one period's part of the exposure report. WriteSummaryTables fixes the category range of
 * each result kind, titles the slices it takes and has a distribution section written for those
 * with exposure. SummaryTable then reads the titles, the collected outputs and PercentUsers, so it
 * has to follow the sections, and the comma-separated lines come last from the same data. Kind 0
 * is the occupant, 1 the applicator and 2 their total. Category 0 combines the routes, 1 to 3 are
 * inhalation, dermal and oral, and the higher ones bring in diet and water.
 */
#include "tolv10/core/reports/summary_tables.h"

#include <algorithm>
#include <cmath>

#include "common/core/picture.h"
#include "tolv10/core/reports/report_header.h"

namespace tolv10 {

namespace {

const std::string kRule(79, '=');

// For the other types WriteSummaryTables leaves out the leading population block, the title lines
// of the slices and their "No exposure" lines; the slices are still selected and titled.
bool SinglePeriodType(int type) { return type == 1 || type == 2 || type == 4 || type == 8 || type == 9; }

// The routes of the combined category in its titles.
std::string RouteText(const ReportContext& ctx) {
  // The blanks at both ends of the texts separate them from the words SliceTitle puts around them,
  // as in "Total Occupant Dermal + Oral Exposure".
  const ReportSettings& run = ctx.run;
  if (ctx.IncludedRouteCount == 3) return " Inhalation + Dermal + Oral ";
  if (ctx.IncludedRouteCount == 2) {
    if (run.IncludeInhalation == 1 && run.IncludeOral == 1) return " Inhalation + Oral ";
    if (run.IncludeDermal == 1 && run.IncludeOral == 1) return " Dermal + Oral ";
    if (run.IncludeDermal == 1 && run.IncludeInhalation == 1) return " Inhalation + Dermal ";
  }
  return "";
}

// The title arrays reach exactly as far as the ranges set in WriteSummaryTables: category 6 for
// the occupant and 3 for the applicator, while category 4 of the total is put together below. A
// wider range needs its titles added first.
std::string SliceTitle(const ReportContext& ctx, const PeriodResults& r, int k, int c, const std::string& R) {
  const ReportSettings& run = ctx.run;
  const bool dietary = run.IncludeDietary == "Y";
  const bool water = run.IncludePrzmExams != 0;
  static const char* const kOccupant[] = {"", "Occupant Inhalation Exposure", "Occupant Dermal Exposure",
                                          "Occupant Oral/GI Exposure (non-dietary)", "Dietary Exposure",
                                          "PRZM-EXAMS Water Exposure", "Dietary + PRZM-EXAMS Water Exposure"};
  static const char* const kApplicator[] = {"", "Applicator Inhalation Exposure", "Applicator Dermal Exposure",
                                            "Applicator Oral/GI Exposure"};
  static const char* const kTotal[] = {"", "Total Inhalation Exposure (Occ. + App.)",
                                       "Total Dermal Exposure (Occ. + App.)",
                                       "Total Oral/GI Exposure (Non-dietary (Occ. + App.))"};
  if (k == 0) {
    if (c > 0) return kOccupant[c];
    return "Total Occupant" + R + "Exposure" + (dietary && run.IncludeOral == 1 ? " (including dietary)" : "");
  }
  if (k == 1) return c > 0 ? kApplicator[c] : "Total Applicator" + R + "Exposure";
  if (c == 0)
    return "Total" + R + "Exposure (Occ. + App.)" +
           (run.IncludeOral == 1 && (dietary || run.IncludePrzmExams > 0) ? " (including Dietary)" : "");
  if (c < 4) return kTotal[c];
  // The applicator is named only when it has oral exposure of its own.
  const std::string app = r.UserMean[1][3] != 0.0f ? "App. + " : "";
  if (dietary && water) return "Total Oral/GI Exposure (Occ. + " + app + "Dietary + PE Water)";
  if (water) return "Total Oral/GI Exposure (Occ. + " + app + "PE Water)";
  if (dietary) return "Total Oral/GI Exposure (Occ. + " + app + "Dietary)";
  return "";
}

// The kind-2 selection: the total oral/GI slice by its own mean, the others when both the
// occupant and the applicator have exposure.
bool TotalSliceTaken(const PeriodResults& r, int c) {
  const std::size_t cc = static_cast<std::size_t>(c);
  // With occupant exposure of 0.01 and no applicator exposure, a route's total would only repeat
  // the occupant slice, so it is left out.
  return (c == 4 && r.UserMean[2][4] > 0.0f) || (r.UserMean[0][cc] != 0.0f && r.UserMean[1][cc] != 0.0f);
}

// Both pictures are 11 characters wide. From 1000 up, two decimals are traded for two more leading
// digits, which keeps the columns aligned.
std::string ExposureCell(float v) { return common::FormatAligned(v, v < 1000.0f ? "####.######" : "######.####"); }

// All three pictures are 9 characters wide. A margin below 10 keeps one decimal, larger margins
// and percents of the RfD are whole numbers.
std::string RiskNumberCell(float v, bool margin) {
  if (!margin) return common::FormatAligned(v, "#########");
  return common::FormatAligned(v, v < 10.0f ? "#######.#" : "  #######");
}

// Goes over the slices twice: first to count those with exposure, so that an empty table gets a
// single line instead of headings, then to print the rows.
void SummaryTable(plat::PrintWriter& out, const ReportContext& ctx, const PeriodResults& r, const SliceSelection& slices,
                  const DistributionOutputs& outputs, float PercentUsers) {
  const ReportSettings& run = ctx.run;
  const bool margin = run.RiskBasis == "N";
  out.endl();
  out.line("Summary calculations (mg/kg-BodyWt/day, per capita):");
  out.endl();

  // Runs a step over the selected categories of a kind, held within the bounds of the result
  // arrays.
  const auto categories = [&](int k, auto step) {
    const std::size_t kk = static_cast<std::size_t>(k);
    for (int c = std::max(slices.FirstCategory[kk], 0); c <= slices.LastCategory[kk] && c < kCategories; ++c) step(c);
  };
  int shown = 0;
  for (int k = 0; k <= 2; ++k)
    categories(k, [&](int c) {
      const std::size_t cc = static_cast<std::size_t>(c);
      // Entry 3 is the 99.9th percentile, the highest of the three shown, so a zero there means
      // that the other two are zero as well.
      if (outputs.SummaryExposure[static_cast<std::size_t>(k)][cc][3] == 0.0f) return;
      if (k == 2 && (c == 4 ? r.UserMean[2][4] == 0.0f : r.UserMean[0][cc] == 0.0f || r.UserMean[1][cc] == 0.0f))
        return;
      ++shown;
    });
  if (shown == 0) {
    out.line("No exposure");
    return;
  }
  out.line("       Mean             95th Percentile       99th Percentile      99.9th Percentile");
  out.line(margin ? "  Exposure    MOE       Exposure     MOE      Exposure     MOE      Exposure     MOE"
                  : "  Exposure   % of RfD   Exposure   % of RfD   Exposure   % of RfD   Exposure   % of RfD");
  out.line(" ---------- ---------  ---------- ---------  ---------- ---------  ---------- ---------");

  for (int k = 0; k <= 2; ++k)
    categories(k, [&](int c) {
      const std::size_t kk = static_cast<std::size_t>(k), cc = static_cast<std::size_t>(c);
      if (k == 2 && !TotalSliceTaken(r, c)) return;
      // Without applicators just the total oral/GI slice remains of the last two kinds, because it
      // can consist of dietary or water exposure alone.
      if (k >= 1 && run.ApplicatorsPossible != 1 && c != 4) return;
      if (outputs.SummaryExposure[kk][cc][3] <= 0.0f && r.UserMean[kk][cc] <= 0.0f) return;
      // The combined category needs a NOEL or RfD of its own. Without one its mean and exposure
      // cells read n/a, while the percentile risks are still taken from SummaryRisk.
      const bool undefinedCombined = c == 0 && !((margin ? r.NoelByCategory[0] : r.RfdByCategory[0]) > 0.0f);
      const float noel = r.NoelByCategory[cc], rfd = r.RfdByCategory[cc];

      out.line(slices.SliceTitles[kk][cc]);
      // Spreads the users' mean over the whole population: a mean of 0.02 with 25 percent users
      // gives 0.005 per capita.
      const float M = static_cast<float>(static_cast<double>(r.UserMean[kk][cc]) * PercentUsers / 100.0);
      std::string meanExposure = "    n/a", meanRisk = "    n/a";
      if (!undefinedCombined) {
        meanExposure = ExposureCell(M);
        // Stays negative for a zero mean, which avoids the division and prints n/a. For a mean of
        // 0.005, a NOEL of 5 gives a margin of 1000, and an RfD of 0.05 gives 10 percent.
        float risk = -1.0f;
        if (M != 0.0f)
          risk = margin ? static_cast<float>(static_cast<double>(noel) / M)
                        : static_cast<float>(static_cast<double>(M) * 100.0 / rfd);
        meanRisk = risk <= 0.0f ? "    n/a" : risk >= 1000000.0f ? " >1000000" : RiskNumberCell(risk, margin);
      }
      out.tab(1).text(meanExposure).tab(13).text(meanRisk);
      const bool none = outputs.SummaryExposure[kk][cc][3] == 0.0f;
      for (int p = 1; p <= 3; ++p) {
        const float E = outputs.SummaryExposure[kk][cc][static_cast<std::size_t>(p)];
        const float R = outputs.SummaryRisk[kk][cc][static_cast<std::size_t>(p)];
        std::string exposure = "    n/a", risk = "    n/a";
        if (!none) {
          if (!undefinedCombined) exposure = ExposureCell(E);
          risk = R > 1000000.0f ? " >1000000" : R <= 0.0f ? "   n/a" : RiskNumberCell(R, margin);
        }
        // Each percentile takes 22 columns: exposures start at 23, 45 and 67, risks at 35, 57 and
        // 79, under the heading's rules.
        out.tab(23 + 22 * (p - 1)).text(exposure).tab(35 + 22 * (p - 1)).text(risk);
      }
      out.endl();
      out.endl();
    });
}

}  // namespace

// Builds a running sum of weights from the highest MOE down to the lowest and reads off the value
// at which the sum reaches each percentile's share.
AggregateMoeTable AggregateMoePercentiles(const PeriodResults& results, const std::vector<float>& ReportPercentiles,
                                          int PercentileCount) {
  AggregateMoeTable table{};
  // Slot 0 of the list is not read, so a list of 11 entries yields at most 10 percentiles.
  const int count = std::clamp(PercentileCount, 0, std::min(kPercentileCount, static_cast<int>(ReportPercentiles.size()) - 1));
  if (results.WeightedUsers == 0.0) {
    for (auto& base : table)
      for (auto& kind : base)
        for (int j = 1; j <= count + 1 && j < static_cast<int>(kind.size()); ++j) kind[static_cast<std::size_t>(j)] = -1.0f;
    return table;
  }
  std::vector<float> V;
  std::vector<double> C;
  for (int k = 0; k < kResultKinds; ++k) {
    const std::size_t kk = static_cast<std::size_t>(k);
    const double histogramWeight = results.MoeHistogramWeight[kk];
    // The kind keeps the zeros the table was created with.
    if (histogramWeight == 0.0) continue;
    for (int a = 0; a <= 1; ++a) {
      const double W = a == 0 ? results.WeightedUsers : results.WeightedPopulation;
      V.assign(1, -1.0f);
      // The weight outside the histogram comes first, under the value -1. For W = 100 and a
      // histogram weight of 40 the sum starts at 60, so shares up to 0.6 give -1.
      C.assign(1, W - histogramWeight);
      // Index d sets the step, 10 to the power d - 2: s = 35 stands for 35 at d = 2 and for 3500
      // at d = 4. Both loops run downwards to keep the values in descending order.
      for (int d = 6; d >= 1; --d)
        for (int s = 100; s >= 0; --s) {
          const int64_t h = results.MoeHistogram[kk][static_cast<std::size_t>(d)][static_cast<std::size_t>(s)];
          if (h == 0) continue;
          V.push_back(static_cast<float>(std::pow(10.0, d - 2) * s));
          C.push_back(C.back() + static_cast<double>(h));
        }
      // Kept from one percentile to the next and never moved back, so the percentiles have to come
      // in descending order.
      std::size_t i = 0;
      for (int j = 1; j <= count; ++j) {
        // A percentile of 5 looks for the share 0.95. With sums of 60, 90 and 100 out of 100 it
        // stops at the third entry; a percentile of 25 stops at the second.
        const float t = static_cast<float>((100.0 - ReportPercentiles[static_cast<std::size_t>(j)]) / 100.0);
        while (static_cast<float>(C[i] / W) < t && i + 1 < C.size()) ++i;
        table[static_cast<std::size_t>(a)][kk][static_cast<std::size_t>(j)] = V[i];
      }
    }
  }
  return table;
}

void WriteSummaryTables(plat::PrintWriter& out, const ReportContext& ctx, int& LineCount, PopulationInputs& population,
                        const PeriodResults& results, const std::vector<float>& ReportPercentiles,
                        int PercentileCount, const ExtraPercentiles& extra, SliceSelection& slices,
                        float& PercentUsers, CsvFiles& csv) {
  const ReportSettings& run = ctx.run;
  const bool single = SinglePeriodType(run.AnalysisType);
  // Single-period types write this block twice, after the header and again before the summary
  // table.
  const auto populationBlock = [&] {
    WritePopulationParameters(out, LineCount, population.PopulationLabels, ctx.PopulationFilter,
                              population.RegionNames, ctx.RegionCount, population.AgeRangeMode);
  };

  // 1, 2. Header (and population block of a single period).
  if (run.ReportDestination != "P") LineCount = 0;
  WriteReportHeader(out, ctx, 1, LineCount, run.Iterations, run.Seed, run.CommentLines, kExposureReport, true);
  if (single) populationBlock();

  // 3, 4. Route text and aggregate MOE percentiles.
  const std::string R = RouteText(ctx);
  AggregateMoeTable moe{};
  // Needed only when margins are reported and the combined category has no NOEL of its own;
  // otherwise the table stays zero.
  if (ctx.IncludedRouteCount != 0 && run.RiskBasis == "N" && results.NoelByCategory[0] == 0.0f)
    moe = AggregateMoePercentiles(results, ReportPercentiles, PercentileCount);

  // 5. Category ranges.
  slices = SliceSelection{};
  const bool residential = run.IncludeResidential == "Y";
  // Diet alone starts at category 4 and water alone at 5. Residential exposure by a single route
  // starts at 1, since a combined slice would only repeat that route.
  int first = 0;
  if (run.IncludeResidential == "N" && run.IncludeDietary == "Y") {
    first = 4;
  } else if (!residential && run.IncludeDietary != "Y" && run.IncludePrzmExams != 0) {
    first = 5;
  } else if (residential && ctx.IncludedRouteCount < 2) {
    first = 1;
  }
  slices.FirstCategory = {first, first, first, 0};
  // A range whose first category lies above its last is empty, which drops kinds without further
  // tests. Diet with water but no residential part gives 4 to 6 for the occupant, nothing for the
  // applicator (4 to 3) and category 4 alone for the total.
  slices.LastCategory = {run.IncludePrzmExams != 0 ? (run.IncludeDietary == "Y" ? 6 : 5) : 4, 3, 4, 0};

  // 6, 7. Distribution sections.
  DistributionOutputs outputs;
  ExtraPercentiles wanted = extra;
  // The count comes from the summary files' state, not from the caller's settings, hence the copy.
  wanted.ExtraPercentilesWanted = csv.CsvPeriodCount;
  // A population entirely below the minimum applicator age has no applicators, so of the last two
  // kinds just the total oral/GI slice can remain.
  const bool youngPopulation = ctx.PopulationUpperAge < run.MinApplicatorAge;
  for (int k = 0; k <= 2; ++k) {
    const std::size_t kk = static_cast<std::size_t>(k);
    for (int c = slices.FirstCategory[kk]; c <= slices.LastCategory[kk]; ++c) {
      const std::size_t cc = static_cast<std::size_t>(c);
      if (k == 2 && !TotalSliceTaken(results, c)) continue;
      if (k >= 1 && youngPopulation && c != 4) continue;
      // Set for every slice taken, even one without exposure or in a type that prints no titles
      // here, because the summary table and later readers use it.
      slices.SliceTitles[kk][cc] = SliceTitle(ctx, results, k, c, R);
      if (single) {
        out.line(kRule);
        out.line("  " + slices.SliceTitles[kk][cc]);
        LineCount += 2;
      }
      if (results.UserMean[kk][cc] == 0.0f) {
        if (single) {
          out.line("  No exposure");
          ++LineCount;
        }
        continue;
      }
      WriteDistributionReport(out, ctx, k, c, LineCount, results, ReportPercentiles, PercentileCount, moe, wanted,
                              PercentUsers, outputs);
    }
  }
  if (single) {
    out.endl();
    out.line(kRule);
  }

  // 8 to 10. Population block, summary table, closing rules.
  populationBlock();
  SummaryTable(out, ctx, results, slices, outputs, PercentUsers);
  out.endl();
  out.line(kRule);
  out.line(kRule);

  // 11. The period's lines of the comma-separated summaries.
  WriteCsvPeriodLines(csv, ctx, LineCount, ReportPercentiles, wanted, population, slices, outputs);
}

}  // namespace tolv10
