/*
 * Builds the CEC report from weighted sums of the record file. AddUp makes one pass over the
 * records and fills a CecTotals; the table writers divide those sums by the weight sum or by the
 * included total and do not read the records again. WriteCecReport fixes the order: sums first,
 * then the individual listing, which needs the record count, then the settings carried by the file
 * header, then the report text, which is saved and finally copied. A failing step sets the status
 * and ends the work, apart from a failed copy, which is announced but leaves the status at 0.
 */
#include "tolv10/core/reports/cec_report.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/core/picture.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "tolv10/core/reports/cec_record_file.h"
#include "tolv10/core/reports/cec_records.h"
#include "tolv10/core/reports/report_header.h"

namespace tolv10 {

namespace {

std::string F(double x, std::string_view picture) { return common::FormatAligned(x, picture); }
std::string S(float x) { return plat::strForm(x); }

// Stands in for an average that is 0: the 11 places of "####.######" and the two blanks after it,
// so that later columns keep their place.
constexpr const char* k13Blanks = "             ";

// What one pass over TolvCEC.tmp adds up.
struct CecTotals {
  long long RecordCount = 0;
  int64_t WeightSum = 0;
  // Sum of weight times exposure over the lines CountsTowardTotal accepts. It is the base of the
  // percentages and, divided by WeightSum, the average within the boundaries.
  double IncludedTotal = 0;
  // First index: 0 occupant, 1 applicator. Second index: 1 inhalation, 2 dermal, 3 oral, 4
  // dietary, 5 PRZM-EXAMS water.
  std::array<std::array<double, 7>, 2> CategoryTotals{};
  // In each row columns 1 to 3 are the occupant's inhalation, dermal and oral sums and columns 4
  // to 6 the applicator's.
  std::vector<std::array<double, 7>> RouteRowTotals;  // [0..N]
  bool ApplicatorPresent = false;
};

// A block-1 line counts toward the included total when its route is in the total; dietary
// and PRZM-EXAMS water count as oral exposure of the occupant row.
bool CountsTowardTotal(const ReportSettings& run, int row, int category) {
  // Categories outside 1 to 5 fall to the default, so a category 0 total is not added on top of
  // the routes it consists of.
  switch (category) {
    case 1: return run.IncludeInhalation != 0;
    case 2: return run.IncludeDermal != 0;
    case 3: return run.IncludeOral != 0;
    case 4:
    case 5: return row == 0 && run.IncludeOral != 0;
    default: return false;
  }
}

// Reads the file; false after the message when it cannot be read whole.
bool AddUp(const std::string& path, const ReportSettings& run, CecFileHeader& header, CecTotals& t, plat::Ui& ui) {
  CecRecordReader reader;
  // An open that fails without the reader calling the file damaged is reported as a missing file.
  if (!reader.open(path, CecLayoutOf(run))) {
    ShowCecFileDamaged(ui, path, 0, !reader.damaged());
    return false;
  }
  header = reader.header();
  // One entry more than there are route rows, because rows are numbered from 1 here and in the
  // tables.
  t.RouteRowTotals.assign(static_cast<std::size_t>(header.RouteRowCount) + 1, std::array<double, 7>{});
  CecRecord r;
  for (;;) {
    const CecRecordReader::Next next = reader.next(r);
    if (next == CecRecordReader::Next::End) break;
    if (next == CecRecordReader::Next::Damaged) {
      // The sums so far are abandoned: averages over part of the records would look like a valid
      // result.
      ShowCecFileDamaged(ui, path, reader.recordsRead(), false);
      return false;
    }
    ++t.RecordCount;
    t.WeightSum += r.Weight;
    const double w = static_cast<double>(r.Weight);
    for (const CecExposureLine& line : r.categories) {
      // Weighting example: a record of weight 200 with exposure 0.5 adds 100, one of weight 100
      // with 0.2 adds 20; the average printed later is 120 / 300 = 0.4, not the plain mean 0.35.
      const double product = w * static_cast<double>(line.value);
      t.CategoryTotals[static_cast<std::size_t>(line.row)][static_cast<std::size_t>(line.category)] += product;
      if (CountsTowardTotal(run, line.row, line.category)) t.IncludedTotal += product;
    }
    for (const CecExposureLine& line : r.routeRows)
      t.RouteRowTotals[static_cast<std::size_t>(line.row)][static_cast<std::size_t>(line.category)] +=
          w * static_cast<double>(line.value);
  }
  // Decided once the whole file is summed. A single nonzero applicator sum opens the applicator
  // columns in both tables, so their headings and values must all test this same flag.
  for (std::size_t k = 1; k <= 4; ++k) t.ApplicatorPresent = t.ApplicatorPresent || t.CategoryTotals[1][k] != 0.0;
  return true;
}

int IncludeFlag(const ReportSettings& run, int route) {
  return route == 1 ? run.IncludeInhalation : route == 2 ? run.IncludeDermal : run.IncludeOral;
}

// The two lines of the boundary basis; the form follows the number of routes in the total.
void WriteBoundaryBasis(plat::PrintWriter& out, const ReportSettings& run, const std::string& A) {
  // Each comparison yields 0 or 1, so the sum is the number of routes in the total.
  const int included = (run.IncludeInhalation != 0) + (run.IncludeDermal != 0) + (run.IncludeOral != 0);
  std::string t;
  if (included >= 3) {
    out.line("Exposure Boundaries based on total exposure from all routes");
    out.line("Average exposure within these boundaries (all routes):" + A);
    return;
  }
  if (included == 2) {
    if (run.IncludeInhalation != 0) t = "Inhalation";
    // With exactly two routes the first one found starts the text and the second ends it with
    // "exposure": dermal and oral give "Dermal and Oral exposure".
    if (run.IncludeDermal != 0) t = t.empty() ? "Dermal" : t + " and Dermal exposure";
    if (run.IncludeOral != 0) t = t + " and Oral exposure";
  } else if (run.IncludeInhalation != 0) {
    t = "Inhalation Exposure only";
  } else if (run.IncludeDermal != 0) {
    t = "Dermal Exposure only";
  } else if (run.IncludeOral != 0) {
    t = "Oral Exposure only";
  }
  out.line("Exposure Boundaries based on " + t);
  out.line("Average exposure within these boundaries (" + t + "):" + A);
}

// The position of ".AGX" in a route-row line, looked for in the file-name part of the line's
// AGX path only: a folder such as "old.agx.d" holds no file name.  The run writes the row's
// path after the row number, followed by ", " and the row's description; a line that does
// not hold the row's path is taken as a path up to its first ", ".  npos when none.
std::size_t AgxExtensionAt(const std::string& line, const std::string& agxPath) {
  std::size_t start = agxPath.empty() ? std::string::npos : line.find(agxPath);
  std::size_t length = agxPath.size();
  if (start == std::string::npos) {
    start = 0;
    // find gives npos when there is no ", ", and the minimum then takes the whole line.
    length = std::min(line.find(", "), line.size());
  }
  const std::string path = line.substr(start, length);
  const std::size_t file = plat::lastSeparator(path);
  // Compared in upper case, so ".agx" is found too. The result counts from the file name, which is
  // why start and file are added back to get a position in the line.
  const std::size_t at = plat::upper(path.substr(file)).find(".AGX");
  return at == std::string::npos ? std::string::npos : start + file + at;
}

// The route rows of the input list; false after "Error @ 4" for a route outside 1 to 3.
bool WriteRouteRowInputs(plat::PrintWriter& out, const ReportContext& ctx, const CecFileHeader& h, plat::Ui& ui) {
  for (int i = 1; i <= h.RouteRowCount; ++i) {
    const std::string& s = h.RouteRowLines[static_cast<std::size_t>(i)];
    // The line count comes from the file header but the rows from the context, which may hold
    // fewer; a row beyond them is null and ends in the route error below.
    const ReportRouteRow* row =
        static_cast<std::size_t>(i) < ctx.RouteRows.size() ? &ctx.RouteRows[static_cast<std::size_t>(i)] : nullptr;
    const std::size_t at = AgxExtensionAt(s, row ? row->AgxPath : std::string());
    // A line without an AGX file name is passed over before its route is looked at, so it cannot
    // raise the error.
    if (at == std::string::npos) continue;
    const std::string head = s.substr(0, at + 4);
    // Cuts the line after the extension and drops the comma that follows. For "3 lawn.agx, Lawn
    // spray" the extension is at 6, head is "3 lawn.agx" and tail starts at 11 with " Lawn spray".
    const std::string tail = at + 5 < s.size() ? s.substr(at + 5) : std::string();
    // A null row counts as route 0, so passing the range check also proves that row may be
    // dereferenced below.
    const int route = row ? row->Route : 0;
    if (route < 1 || route > 3) {
      ui.msg("Error @ 4", "", plat::Buttons::OK, plat::Icon::None);
      return false;
    }
    static const char* const kRouteNames[] = {"", "Inhalation", "Dermal", "Oral"};
    const auto& P = row->PotencyFactor;
    out.line(head + "  Route: " + kRouteNames[route] + " (" + LastSavedText(row->AgxPath) + ")");
    std::string potency = "   " + tail + "  " + "(Potency Factor:";
    if (route == 1) potency += S(P[1]);
    if (route == 2) {
      potency += S(P[2]);
      // A dermal row shows its oral factor as well, when it has one, as the hand-to-mouth potency.
      if (P[3] != 0.0f) potency += "  Potency HtM Oral:" + S(P[3]);
    }
    if (route == 3) potency += S(P[3]);
    out.line(potency + ")");
  }
  return true;
}

void WriteRouteTable(plat::PrintWriter& out, const ReportSettings& run, const CecTotals& t) {
  // The water column widens the occupant half by 14 places. Each heading line below makes the same
  // choice between K of 4 and 5, so a change of column width has to be made in all of them.
  const int K = run.IncludePrzmExams != 0 ? 5 : 4;
  const bool app = t.ApplicatorPresent;
  const std::string z14(14, ' ');
  out.line(std::string("            Average Occupant Exposure (within Bounds)   ") +
           (app ? "       Avg Applicator Expos in Bounds" : ""));
  out.line(std::string("       (Perc. of Total Exposure, included routes only   ") + (K == 5 ? z14 : "") +
           (app ? "  (Perc of Tot Exp, included routes only)" : ""));
  out.line(std::string("       -------------------------------------------------") + (K == 5 ? z14 : "") +
           (app ? "  ---------------------------------------" : ""));
  out.line(K == 5 ? "                                 --------------  Oral --------------"
                  : "                                 ------  Oral --------");
  out.line(std::string(K == 5 ? "       Inhalation     Dermal     Non-Dietary   Dietary     P-E Water"
                              : "       Inhalation     Dermal     Non-Dietary   Dietary") +
           (app ? "    Inhalation     Dermal       Oral    " : ""));
  out.line(std::string(K == 5 ? "       ----------   ----------  -------------  ---------   ---------"
                              : "       ----------   ----------  -------------  ---------") +
           (app ? "  ----------   ----------  ------------" : ""));

  // Must not be 0; WriteCecReport returns before calling this table when the weights sum to 0.
  const double W = static_cast<double>(t.WeightSum);
  std::string averages = "     ";
  for (int k = 1; k <= K; ++k) averages += F(t.CategoryTotals[0][static_cast<std::size_t>(k)] / W, "####.######") + "  ";
  if (app)
    for (int k = 1; k <= 3; ++k)
      averages += F(t.CategoryTotals[1][static_cast<std::size_t>(k)] / W, "####.######") + "  ";
  out.line(averages);

  // A share of the included total; not applicable for a route outside the total, or when
  // the included routes add up to 0.
  const auto share = [&](int row, int k, const char* notApplicable) {
    // Dietary and water, categories 4 and 5, follow the flag of the oral route.
    const int route = k > 3 ? 3 : k;
    if (IncludeFlag(run, route) != 1 || t.IncludedTotal == 0.0) return std::string(notApplicable);
    // Example: a category sum of 100 in an included total of 400 prints as 25.00.
    return "  (" + F(100.0 * t.CategoryTotals[static_cast<std::size_t>(row)][static_cast<std::size_t>(k)] / t.IncludedTotal, "###.##") +
           ")   ";
  };
  std::string percents = "      ";
  for (int k = 1; k <= K; ++k) percents += share(0, k, "    (N/A)    ");
  if (app)
    for (int k = 1; k <= 3; ++k) percents += share(1, k, "     (N/A)    ");
  // The line is left open here; the caller's next endl ends it.
  out.text(percents);
}

void WriteContributionTable(plat::PrintWriter& out, const ReportSettings& run, const CecFileHeader& h,
                            const CecTotals& t) {
  const bool app = t.ApplicatorPresent;
  if (app) {
    out.line("  AGX                       Exposure Contribution by AGX File");
    out.line("  File                            (Percent by route)");
    out.line("   #                (Percent of total exposure, included routes only)");
    out.line("  ---  ----------------------------------------------------------------------------------------");
  } else {
    out.line("  AGX       Exposure Contribution by AGX File         ");
    out.line("  File               (Percent by route)               ");
    out.line("   #   (Percent of total expos, included routes only) ");
    out.line("  ---  -----------------------------------------------");
  }
  out.endl();
  const double W = static_cast<double>(t.WeightSum);
  for (int i = 1; i <= h.RouteRowCount; ++i) {
    const auto& T = t.RouteRowTotals[static_cast<std::size_t>(i)];
    const std::string G = common::FormatWithPicture(static_cast<long long>(i), "##");
    const auto value = [&](int k) { return T[static_cast<std::size_t>(k)]; };

    // Each route row gets three lines under the same number: its averages, its percent of each
    // route, and its percent of the included total. The lambdas append to the line, so the order
    // of their calls is the order of the columns.
    std::string averages = "   " + G + " ";
    const auto average = [&](int k) {
      averages += value(k) != 0.0 ? F(value(k) / W, "####.######") + "  " : std::string(k13Blanks);
    };
    for (int k = 1; k <= 3; ++k) average(k);
    averages += "       ";
    if (app) {
      averages += "      ";
      for (int k = 4; k <= 6; ++k) average(k);
    }
    out.line(averages);

    std::string byRoute = "   " + G + "   ";
    const auto routeShare = [&](int k) {
      if (value(k) == 0.0) {
        byRoute += k13Blanks;
        return;
      }
      // Columns 4 to 6 are measured against the applicator's sums: k = 5 is the applicator's
      // dermal column and takes CategoryTotals[1][2].
      const double total = k <= 3 ? t.CategoryTotals[0][static_cast<std::size_t>(k)]
                                  : t.CategoryTotals[1][static_cast<std::size_t>(k - 3)];
      // A row sum of 50 in a route sum of 200 gives 25.000; a route sum of 0 gives 0 instead of a
      // division by zero.
      const double P = total != 0.0 ? 100.0 * value(k) / total : 0.0;
      byRoute += " (" + F(P, "###.###") + ") ";
    };
    for (int k = 1; k <= 3; ++k) routeShare(k);
    byRoute += "        ";
    if (app) {
      byRoute += "      ";
      for (int k = 4; k <= 6; ++k) routeShare(k);
    }
    out.line(byRoute);

    std::string ofTotal = "   " + G + "   ";
    const auto totalShare = [&](int k, const char* notApplicable) {
      // Three cases: blank when the row has no exposure by this route, a share when the route is
      // in the total, and N/A when there is exposure but the route is left out of the total.
      if (value(k) == 0.0) {
        ofTotal += k13Blanks;
      } else if (IncludeFlag(run, k > 3 ? k - 3 : k) == 1 && t.IncludedTotal != 0.0) {
        ofTotal += " (" + F(100.0 * value(k) / t.IncludedTotal, "###.###") + ") ";
      } else {
        ofTotal += notApplicable;
      }
    };
    for (int k = 1; k <= 3; ++k) totalShare(k, "    (N/A)    ");
    ofTotal += "        ";
    if (app) {
      ofTotal += "      ";
      for (int k = 4; k <= 6; ++k) totalShare(k, "   (N/A)     ");
    }
    out.line(ofTotal);
    out.endl();
  }
}

}  // namespace

CecReportOutcome WriteCecReport(const ReportContext& ctx, PopulationInputs& population, [[maybe_unused]] int CecBoundMode,
                                const std::string& CecFileName, const std::string& folder, plat::Ui& ui) {
  CecReportOutcome outcome;
  const std::string base = plat::withSeparator(folder);
  const std::string path = base + kCecRecordFileName;
  CecFileHeader h;
  CecTotals t;
  if (!AddUp(path, ctx.run, h, t, ui)) {
    outcome.status = 1;
    return outcome;
  }
  // The listing reports through outcome.status: 3 without records, 1 after a failure. Either way
  // no report is written.
  WriteCecIndividualRecords(ctx, t.RecordCount, outcome.status, folder, ui);
  if (outcome.status != 0) return outcome;

  // From here on local is used in place of ctx, so that the report describes the settings the
  // records were made with.
  const ReportContext local = WithCecHeader(ctx, h, CecLayoutOf(ctx.run));
  const ReportSettings& run = local.run;
  const std::string reportPath = base + kCecReportFileName;
  plat::PrintWriter out;
  int LineCount = 0;
  WriteReportHeader(out, local, 1, LineCount, h.Iterations, h.Seed, run.CommentLines, kCecReport, false);
  out.endl();
  WritePopulationParameters(out, LineCount, population.PopulationLabels, local.PopulationFilter, population.RegionNames,
                            local.RegionCount, population.AgeRangeMode);
  out.endl();

  WriteCecBoundaryLines(out, h);
  out.endl();

  // Records may exist and still weigh nothing. This return also guards the divisions by WeightSum
  // further down.
  if (t.WeightSum == 0) {
    out.line("There was no exposure within the exposure boundaries set for the CEC.");
    if (!out.saveTo(reportPath)) ShowCecFileUnwritten(ui, reportPath);
    outcome.status = 1;
    return outcome;
  }

  WriteBoundaryBasis(out, run, F(t.IncludedTotal / static_cast<double>(t.WeightSum), "####.######"));
  out.endl();

  if (run.IncludeDietary == "Y")
    out.line("Dietary Residue File: " + run.DietaryResidueFile + " (" + LastSavedText(run.DietaryResidueFile) + ")");
  if (run.IncludePrzmExams != 0)
    out.line("PRZM-EXAMS Residue Files: " + run.PrzmExamsFile + ", " + run.PrzmExamsValuesFile + " (" +
             LastSavedText(run.PrzmExamsFile) + ")");
  if (run.IncludeDietary == "Y" || run.IncludePrzmExams > 0) {
    out.text("  Dietary Residue Potency Factor: ").num(run.DietaryPotency).endl();
    out.endl();
  }
  out.endl();
  if (run.IncludeResidential == "Y") {
    out.line("Non-Dietary Residue Files: ");
    out.line("AGM File Name: " + h.AgmFile + " (" + LastSavedText(h.AgmFile) + ")");
    out.line("AGX Files (Application and Exposure Route Specific): ");
    // On failure the function leaves before saveTo, so the lines built so far do not reach the
    // report file.
    if (!WriteRouteRowInputs(out, local, h, ui)) {
      outcome.status = 1;
      return outcome;
    }
    out.endl();
  }

  WriteRouteTable(out, run, t);
  out.endl();
  if (run.IncludeResidential == "Y") {
    out.endl();
    WriteContributionTable(out, run, h, t);
  }

  if (!out.saveTo(reportPath)) {
    ShowCecFileUnwritten(ui, reportPath);
    outcome.status = 1;
    return outcome;
  }
  const std::string target = plat::withSeparator(local.WorkingFolder) + CecFileName;
  // The report itself is already saved, so a failed copy leaves status 0 and copied false, and the
  // message tells the user where the report is kept.
  if (plat::copyFile(reportPath, target)) {
    outcome.copied = true;
  } else {
    ui.msg(plat::withWriteFailure("The CEC report could not be copied to " + target + ". It is kept in " + reportPath +
                                  "."),
           kCecTitle, plat::Buttons::OK, plat::Icon::Exclamation);
  }
  return outcome;
}

}  // namespace tolv10
