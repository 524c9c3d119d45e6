/*
 * Turns the weighted exposure bins of one slice (kind and category) into a mean, a standard
 * deviation, exposures at fixed percentiles and the matching risk values. WriteDistributionReport
 * runs the same steps twice, for users and per capita: Exceedance makes a descending curve from
 * the bin weights, PercentileExposures reads exposures off it, and PercentileRisks converts them.
 * Printed analysis types get these as text blocks and tables. The per-capita results also go into
 * DistributionOutputs for the summary tables, so the series types, which print no tables here,
 * still pass through the calculation.
 */
#include "tolv10/core/reports/distribution_report.h"

#include <algorithm>
#include <cmath>

#include "common/core/picture.h"
#include "platform/core/numforms.h"
#include "tolv10/core/reports/bin_tables.h"

namespace tolv10 {

namespace {

// The types left out, 3, 5, 6 and 7, are the sequential analyses, whose results are reported
// through outputs.
bool PrintedType(int type) { return type == 1 || type == 2 || type == 4 || type >= 8; }

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A mean or standard deviation cell.
std::string MeanCell(double value) {
  const float v = static_cast<float>(value);
  // The three pictures have the same width of nine places, so cells line up whatever the size of
  // the value; larger values lose decimals.
  const char* picture = v < 10.0f ? "##.######" : v < 1000.0f ? "####.####" : "#######.#";
  return common::FormatAligned(value, picture);
}

// A risk cell of the summary block.
std::string SummaryRiskCell(float value, bool margin) {
  // Each form of this cell is eleven places wide, including the text for values too large to
  // print.
  if (value >= 1000000.0f) return "   >1000000";
  if (!margin) return common::FormatAligned(value, "  #########");
  return common::FormatAligned(value, value < 10.0f ? "  #######.#" : "    #######");
}

float RiskOf(double exposure, bool margin, float noel, float rfd) {
  // A margin is NOEL / exposure and falls as exposure rises; a percent of the RfD rises with it.
  // Exposure 0.05 gives a margin of 100 with a NOEL of 5, and 500 percent with an RfD of 0.01. The
  // margin form needs an exposure other than 0.
  return margin ? static_cast<float>(static_cast<double>(noel) / exposure)
                : static_cast<float>(exposure * 100.0 / static_cast<double>(rfd));
}

// Exceedance in percent above each bin boundary: start - w(i) / total x 100, not below 0.
std::vector<double> Exceedance(double first, const std::vector<int64_t>& w, int hi, double total) {
  std::vector<double> E(static_cast<std::size_t>(hi) + 1);
  E[0] = first;
  for (int i = 1; i <= hi; ++i) {
    // Example: 65 percent above boundary i when 90 are above boundary i - 1 and bin i holds 50 of
    // a total of 200.
    double e = E[static_cast<std::size_t>(i - 1)] - static_cast<double>(w[static_cast<std::size_t>(i)]) / total * 100.0;
    // Repeated subtraction can end slightly below 0 through rounding.
    if (e < 0.0) e = 0.0;
    E[static_cast<std::size_t>(i)] = e;
  }
  return E;
}

// The exposures at percentiles 1 to count: the search position j carries from one
// percentile to the next (the percents descend), and the exposure is interpolated inside
// bin j.
std::vector<double> PercentileExposures(const std::vector<double>& E, const std::vector<float>& U, int hi,
                                        const std::vector<float>& Percentiles, int count) {
  std::vector<double> X(static_cast<std::size_t>(count) + 2, 0.0);
  int j = 0;
  for (int i = 1; i <= count; ++i) {
    // The next loop compares E as a float, the precision of the percents, so a curve value that
    // differs from P just by double rounding counts as reached. Because j does not go back,
    // Percentiles must be in descending order.
    const double P = Percentiles[static_cast<std::size_t>(i)];
    while (static_cast<float>(E[static_cast<std::size_t>(j)]) > P && j < hi) ++j;
    if (j > 0) {
      const double above = E[static_cast<std::size_t>(j - 1)], at = E[static_cast<std::size_t>(j)];
      // Example: with 12 percent above 0.2 and 4 percent above 0.3, P = 10 gives f = (12 - 10) / 8
      // = 0.25 and an exposure of 0.225. Equal ends would divide by 0 and take the lower boundary
      // instead.
      const double f = above != at ? (above - P) / (above - at) : 0.0;
      const double lo = U[static_cast<std::size_t>(j - 1)], up = U[static_cast<std::size_t>(j)];
      X[static_cast<std::size_t>(i)] = lo + (up - lo) * f;
    } else {
      // Reached when no more than P percent have any exposure above 0, so the percentile lies
      // among the zero exposures.
      X[static_cast<std::size_t>(i)] = 0.0;  // U(0) = 0
    }
  }
  return X;
}

// Risk values at the percentiles (-1 where there is none).
std::vector<float> PercentileRisks(const std::vector<double>& X, int count, bool undefinedCombined, bool margin,
                                   bool aggregateMoe, const std::array<float, kPercentileCount + 2>& moe, float noel,
                                   float rfd) {
  std::vector<float> R(static_cast<std::size_t>(count) + 2, 0.0f);
  for (int i = 1; i <= count; ++i) {
    const double x = X[static_cast<std::size_t>(i)];
    float r;
    if (x <= 0.0) {
      // Tested first, so RiskOf is not called with an exposure of 0.
      r = -1.0f;
    } else if (undefinedCombined) {
      // Without a common NOEL or RfD no risk follows from the combined exposure itself; the value
      // is taken from the aggregate MOE table when that applies.
      r = aggregateMoe && static_cast<std::size_t>(i) < moe.size() ? moe[static_cast<std::size_t>(i)] : -1.0f;
    } else {
      r = RiskOf(x, margin, noel, rfd);
    }
    R[static_cast<std::size_t>(i)] = r;
  }
  return R;
}

}  // namespace

void FillReportPercentiles(std::vector<float>& Percentiles) {
  // Percents exceeding, in the descending order PercentileExposures relies on. Positions matter:
  // the summaries below pick 10, 12 and 15, which are 5, 1 and 0.1. Position 0 is not used by the
  // percentile loops, which start at 1.
  static constexpr float kValues[] = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 5, 2.5f, 1, 0.5f, 0.25f, 0.1f, 0};
  if (Percentiles.size() < std::size(kValues)) Percentiles.resize(std::size(kValues));
  for (std::size_t i = 0; i < std::size(kValues); ++i) Percentiles[i] = kValues[i];
}

void PrintPercentileTable(plat::PrintWriter& out, const ReportContext& ctx, const std::vector<double>& exposures,
                          const std::vector<float>& risks, const std::vector<float>& Percentiles, int PercentileCount,
                          int& LineCount, bool ExposureNotApplicable) {
  const bool rfd = ctx.run.RiskBasis == "R";
  out.endl();
  out.line(rfd ? " Percentile   Exposure    % of RfD         Percentile   Exposure    % of RfD"
               : " Percentile   Exposure      MOE            Percentile   Exposure      MOE   ");
  out.line(" ----------  ----------  ---------         ----------  ----------  ---------");
  LineCount += 3;

  const auto at = [](const auto& list, int i) {
    using T = std::decay_t<decltype(list[0])>;
    // Indexes past the end give 0, which lets the right half of the table run out without a
    // separate test.
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : T{};
  };
  // Columns of the percentile, the exposure and the risk value.
  const auto cells = [&](int i, int column, int exposureColumn, int riskColumn) {
    const float P = at(Percentiles, i);
    // Order "A" shows the percentile itself, so 5 percent exceeding is printed as 95.
    const float shown = ctx.PercentileOrder == "A" ? static_cast<float>(100.0 - P) : P;
    const double x = at(exposures, i);
    const float r = at(risks, i);
    out.tab(column).text(common::FormatAligned(shown, "##.##"));
    // Just the exposure is replaced; the risk column still shows its value, which for the combined
    // category can come from the aggregate MOE table.
    out.tab(exposureColumn).text(ExposureNotApplicable ? "    n/a"
                                                   : common::FormatAligned(x, x < 1000.0 ? "###.######" : "#####.####"));
    std::string risk;
    if (x == 0.0) {
      risk = "     n/a";
    } else if (r >= 1000000.0f) {
      risk = "  >1000000";
    } else if (rfd) {
      risk = common::FormatAligned(r, " #########");
    } else {
      risk = common::FormatAligned(r, r < 10.0f ? " #######.#" : "   #######");
    }
    out.tab(riskColumn).text(risk);
  };
  // The list is read down the left half and then down the right. With 16 percentiles there are 9
  // rows: 1 to 9 on the left, 10 to 15 on the right, while position 16, whose percent is 0, is
  // left out.
  const int rows = PercentileCount / 2 + 1;
  for (int r = 1; r <= rows; ++r) {
    cells(r, 5, 14, 26);
    if (at(Percentiles, r + rows) > 0.0f) cells(r + rows, 47, 56, 67);
    out.endl();
    ++LineCount;
  }
}

void WriteDistributionReport(plat::PrintWriter& out, const ReportContext& ctx, int KindIndex, int CategoryIndex,
                             int& LineCount, const PeriodResults& results, const std::vector<float>& Percentiles,
                             int PercentileCount, const AggregateMoeTable& AggregateMoePercentiles,
                             const ExtraPercentiles& extra, float& PercentUsers, DistributionOutputs& outputs) {
  const int k = KindIndex, c = CategoryIndex;
  const std::size_t kk = static_cast<std::size_t>(k), cc = static_cast<std::size_t>(c);
  const double Wu = results.WeightedUsers, Wp = results.WeightedPopulation;
  const int N = results.BinCount;
  const int type = ctx.run.AnalysisType;
  const bool printed = PrintedType(type);
  const bool margin = ctx.run.RiskBasis == "N";
  const bool bodyWeight = ctx.run.AdjustForBodyWeight != 0;
  const float noel = results.NoelByCategory[cc], rfd = results.RfdByCategory[cc];
  const float userMean = results.UserMean[kk][cc];

  // 1. Percent of users; a slice without users or exposure has nothing more to report.
  PercentUsers = Wp != 0.0 ? static_cast<float>(Wu / Wp * 100.0) : 0.0f;
  // On this return outputs keeps whatever it held before the call; PercentUsers is already set.
  if (userMean == 0.0f || !(Wu > 0.0)) return;

  // 2. Undefined combined risk: the routes' NOELs (RfDs) differ.
  const float combined = margin ? results.NoelByCategory[0] : results.RfdByCategory[0];
  const bool undefinedCombined = c <= 0 && !(combined > 0.0f);

  // 3. Standard deviations.
  double sdUser = 0.0, sdCapita = 0.0;
  if (!undefinedCombined) {
    // With a weight of 1 or less the divisor Wu - 1 is not positive. The -1 is a marker that
    // prints as n/a below.
    if (Wu <= 1.0) {
      sdUser = sdCapita = -1.0;
    } else {
      const double S1 = results.ExposureSums[1][kk][cc], S2 = results.ExposureSums[2][kk][cc];
      // Weighted sample variance from the running sums. Exposures 1, 2 and 3 of weight 1 give S1 =
      // 6, S2 = 14 and (14 - 36 / 3) / 2 = 1.
      double varUser = (S2 - S1 * S1 / Wu) / (Wu - 1.0);
      if (varUser < 0.0) varUser = 0.0;
      sdUser = std::sqrt(varUser);
      // The same sums serve per capita, because non-users add 0 to both and change just the
      // weight: with Wp = 4 the example gives (14 - 9) / 3 = 1.67.
      double varCapita = Wp > 1.0 ? (S2 - S1 * S1 / Wp) / (Wp - 1.0) : 0.0;
      if (varCapita < 0.0) varCapita = 0.0;
      sdCapita = std::sqrt(varCapita);
    }
  }

  // 4. Summary block.
  if (printed) {
    out.endl();
    if (!undefinedCombined || type == 10) {
      if (type == 8) {
        out.line(Blanks(36) + "Maximum 1-Day Exposure");
      } else if (type == 9) {
        out.line(Blanks(36) + "Average Daily Exposure");
        out.line(Blanks(35) + "over Maximum " + plat::bareForm(static_cast<long long>(ctx.run.PeriodLast)) +
                 "-Day Period");
      } else if (type != 10) {
        out.line(Blanks(36) + "Average Daily Exposure");
      }
      out.line(bodyWeight ? Blanks(37) + "(mg/kg-BodyWt/day)" : Blanks(42) + "(mg/day)");
    }
    if (undefinedCombined) {
      out.endl();
      if (margin) out.line("    Means for combined pathways are not reported when NOEL'Scenario are different.");
    } else {
      // Spreads the users' mean over the whole population: 0.4 with 25 percent users is 0.1 per
      // capita.
      const float capitaMean = static_cast<float>(static_cast<double>(userMean) * PercentUsers / 100.0);
      out.line(Blanks(36) + "per Capita    per User ");
      out.line(Blanks(35) + "-----------  -----------");
      out.tab(13).text("Mean").tab(36).text(MeanCell(capitaMean)).tab(49).text(MeanCell(userMean)).endl();
      LineCount += 6;
      if (sdUser <= 0.0) {
        out.line("            Standard Deviation          n/a          n/a");
      } else {
        out.tab(13).text("Standard Deviation").tab(36).text(MeanCell(sdCapita)).tab(49).text(MeanCell(sdUser)).endl();
      }
      ++LineCount;
      const float userRisk = RiskOf(userMean, margin, noel, rfd);
      const float capitaRisk = RiskOf(capitaMean, margin, noel, rfd);
      out.tab(13).text(margin ? "Margin of Exposure" : "Percent of RfD");
      out.tab(36).text(capitaRisk <= 0.0f ? "     n/a" : SummaryRiskCell(capitaRisk, margin));
      out.tab(49).text(userRisk == 0.0f ? "     n/a" : SummaryRiskCell(userRisk, margin)).endl();
      ++LineCount;
    }
    out.endl();
    out.line("    Percent of Individuals that are Users = " + common::FormatAligned(PercentUsers, "###.##") + "%");
    LineCount += 2;
  }

  // 5, 6. Bin boundaries, the overflow bin reaching up to the maximum.
  const double s = results.BinScale[kk][cc];
  const float highest = results.HighestExposure[kk][cc];
  std::vector<float> U = BinBoundaries(s, N);
  U.push_back(0.0f);  // the overflow bin's upper end, when it is used
  int top = N;
  if (highest > U[static_cast<std::size_t>(N)]) {
    // Bin N + 1 takes part in the calculation from here on, since top sets the size of w and the
    // range of the loops below.
    U[static_cast<std::size_t>(N) + 1] = highest;
    top = N + 1;
    out.endl();
    out.line("  Warning! The maximum exposure for this distribution (" + plat::strForm(highest) + ")");
    out.line("  exceeds the highest available bin (" + plat::strForm(U[static_cast<std::size_t>(N)]) + ").");
  }

  // 7, 8. Bin weights; too few filled bins for percentiles.
  std::vector<int64_t> w(static_cast<std::size_t>(top) + 1);
  int filled = 0;
  for (int i = 0; i <= top; ++i) {
    w[static_cast<std::size_t>(i)] = results.BinWeights(k, c, i);
    if (w[static_cast<std::size_t>(i)] != 0) ++filled;
  }
  // Stops printed reports alone. A series goes on, so that its period still gets values, even with
  // one or two filled bins. Bin 0 counts as filled here.
  if (printed && filled < 3) {
    out.endl();
    out.endl();
    out.line("Insufficient distribution of exposures to compute distribution percentiles.");
    out.line("The maximum exposure value for this exposure route is probably set too high.");
    LineCount += 3;
    return;
  }

  // 9. Overflow.
  if (results.BinOverflow[kk][cc] != 0) {
    out.line("The maximum computed exposure exceeded maximum bin size; distribution invalid at high end.");
    out.line("The maximum exposure value for this exposure route is probably set too low.");
  }

  // 10. The top filled bin reaches no higher than the maximum.
  int hi = 0;
  for (int i = top; i >= 1; --i)
    if (w[static_cast<std::size_t>(i)] != 0) {
      hi = i;
      break;
    }
  // Interpolation runs up to the upper end of bin hi. With an end of 0.3 and a maximum of 0.27 it
  // would otherwise yield exposures nobody had.
  if (U[static_cast<std::size_t>(hi)] > highest) U[static_cast<std::size_t>(hi)] = highest;

  // A combined NOEL of 0 means the routes have no common one; the aggregate MOE values then take
  // the place of NOEL / exposure.
  const bool aggregateMoe = margin && results.NoelByCategory[0] == 0.0f;
  const bool notApplicable = margin && c == 0 && results.NoelByCategory[0] == 0.0f;
  const int count = std::clamp(PercentileCount, 0, static_cast<int>(Percentiles.size()) - 1);
  const char* units = bodyWeight ? "in mg/kg-BodyWt/day and corresponding Margin of Exposure (MOE)"
                                 : "in mg/day and corresponding Margin of Exposure (MOE)";
  // A percentile table of the printed types under its two heading lines.
  const auto table = [&](const char* heading, const char* indent, const std::vector<double>& X,
                         const std::vector<float>& R) {
    // The test sits inside the lambda, so the exposures and risks passed to it are worked out for
    // the series types as well.
    if (!printed) return;
    out.endl();
    out.endl();
    out.line(heading);
    out.line(std::string(indent) + units);
    LineCount += 4;
    PrintPercentileTable(out, ctx, X, R, Percentiles, count, LineCount, notApplicable);
  };

  // 11 to 14. Users.
  const std::vector<double> Eu =
      Exceedance(100.0 - static_cast<double>(w[0]) / Wu * 100.0, w, hi, Wu);
  // Eu starts below 100 by the share of users in bin 0, the users whose exposure counts as 0.
  const std::vector<double> Xu = PercentileExposures(Eu, U, hi, Percentiles, count);
  const std::vector<float> Ru =
      PercentileRisks(Xu, count, undefinedCombined, margin, aggregateMoe, AggregateMoePercentiles[0][kk], noel, rfd);
  table("  Estimated percentile of users exceeding calculated exposure", "   ", Xu, Ru);

  // 15 to 20. Per capita: non-users count as zero exposure.
  const std::vector<double> Ec =
      Exceedance(100.0 - (Wp - Wu + static_cast<double>(w[0])) / Wp * 100.0, w, hi, Wp);
  // Ec counts non-users with bin 0. With Wp = 1000, Wu = 400 and 100 in bin 0 it starts at 100 -
  // 70 = 30, where the users' curve starts at 75, so per-capita exposures reach 0 much earlier in
  // the list.
  const std::vector<double> Xc = PercentileExposures(Ec, U, hi, Percentiles, count);
  const auto pick = [count](const auto& list, int i) {
    // A position the shortened list does not reach gives 0 instead of a read past its end.
    return i >= 1 && i <= count ? list[static_cast<std::size_t>(i)] : std::decay_t<decltype(list[0])>{};
  };
  // Positions 10, 12 and 15 of the standard list are 5, 1 and 0.1 percent exceeding, that is the
  // 95th, 99th and 99.9th percentiles.
  outputs.SummaryExposure[kk][cc][1] = static_cast<float>(pick(Xc, 10));
  outputs.SummaryExposure[kk][cc][2] = static_cast<float>(pick(Xc, 12));
  outputs.SummaryExposure[kk][cc][3] = static_cast<float>(pick(Xc, 15));
  // Limits the loops to the slots available; slots are numbered from 1, as the summary lines read
  // them.
  const int extraCount = std::min(extra.ExtraPercentileCount, kMaxExtraPercentiles);
  if (extra.ExtraPercentilesWanted != 0)
    for (int m = 1; m <= extraCount; ++m)
      outputs.ExtraExposure[kk][cc][static_cast<std::size_t>(m)] =
          static_cast<float>(pick(Xc, extra.ExtraPercentileIndex[static_cast<std::size_t>(m)]));
  // Row 1 of the aggregate MOE table is per capita, row 0 above is for users.
  const std::vector<float> Rc =
      PercentileRisks(Xc, count, undefinedCombined, margin, aggregateMoe, AggregateMoePercentiles[1][kk], noel, rfd);
  table("  Estimated percentile of per-capita days exceeding calculated exposure", "     ", Xc, Rc);
  // Same positions as the summary exposures, so that each risk belongs to the exposure in the same
  // slot; -1 is passed on where there is none.
  outputs.SummaryRisk[kk][cc][1] = pick(Rc, 10);
  outputs.SummaryRisk[kk][cc][2] = pick(Rc, 12);
  outputs.SummaryRisk[kk][cc][3] = pick(Rc, 15);
  if (extra.ExtraPercentilesWanted != 0)
    for (int m = 1; m <= extraCount; ++m)
      outputs.ExtraRisk[kk][cc][static_cast<std::size_t>(m)] =
          pick(Rc, extra.ExtraPercentileIndex[static_cast<std::size_t>(m)]);
}

}  // namespace tolv10
