// The percentile table of a population and the summary block of all populations.
#include "common/core/picture.h"
#include "peakrun40/core/engine_run.h"
#include "peakrun40/core/report_writers.h"
#include "platform/core/textio.h"

namespace peakrun40 {
namespace {

// Turns percentile values that are already computed into two printed forms: a two-column table for
// one population, and a paged block with three chosen percentiles for each population. endpointsOf
// settles from the run's settings which columns go with the exposure, and headings, positions and
// cell formats follow from that choice. The table gets its margins and percents from the caller,
// while the summary works them out for each value. Both writers keep the caller's line count
// current, and the summary breaks its pages by it.
constexpr int32_t kMarginCap = 1000000;
constexpr float kPercentCap = 10000.0f;

// The endpoint columns of a table or summary.
enum class Endpoints { Margin, Percent, Both, None };

Endpoints endpointsOf(const AcuteEngineRun& run) {
  const std::string& code = run.settings().EndpointCode;
  // Tested before the codes, so a DWLOC run has no endpoint columns whatever its code says. A code
  // not listed below ends in None as well.
  if (run.settings().RunKind == 1) return Endpoints::None;
  if (code == "N") return Endpoints::Margin;
  if (code == "R" || code == "P") return Endpoints::Percent;
  if (code == "NR" || code == "NP") return Endpoints::Both;
  return Endpoints::None;
}

// Column positions of one half of a table row.
struct HalfColumns {
  // Print columns of the four cells; 0 marks a cell that the endpoint kind does not print.
  int label, exposure, percent, margin;
};

void writeTableCell(plat::PrintWriter& out, Endpoints kind, const HalfColumns& at, const std::string& label,
                    double exposure, int32_t margin, float percent) {
  out.tab(at.label).text(label).tab(at.exposure).text(common::FormatAligned(exposure, "####.######"));
  if (kind == Endpoints::Percent || kind == Endpoints::Both) {
    // Codes "R" and "P" cap a percent of exactly 10,000, "NR" and "NP" only a larger one.
    const bool capped = kind == Endpoints::Percent ? !(percent < kPercentCap) : !(percent <= kPercentCap);
    // The negated comparisons above also catch a NaN, and the infinity that PercentOfDose returns
    // without a positive dose prints as capped too.
    out.tab(at.percent).text(capped ? ">10,000" : common::FormatAligned(percent, "####.##"));
  }
  if (kind == Endpoints::Margin || kind == Endpoints::Both) {
    // PercentileMargin stops at 1,000,000, so a margin at the cap stands for that much or more.
    // The capped text has ten characters against nine in the picture, so it starts one column
    // further left to keep the right edges in line.
    if (margin >= kMarginCap)
      out.tab(at.margin - 1).text(">1,000,000");
    else
      out.tab(at.margin).text(common::FormatAligned(margin, "#,###,###"));
  }
}

// Labels of the summary percentiles 90, 95, 97.5, 99, 99.5, 99.75, 99.9 by order flag.
const char* summaryLabel(int index, int order) {
  static const char* kBelow[] = {"   90th Percentile", "   95th Percentile", " 97.5th Percentile", "   99th Percentile",
                                 " 99.5th Percentile", "99.75th Percentile", "99.9th Percentile"};
  static const char* kExceeding[] = {"   10th Percentile", "    5th Percentile", "  2.5th Percentile",
                                     "    1st Percentile", "  0.5th Percentile", " 0.25th Percentile",
                                     "  0.1st Percentile"};
  // A nonzero order names the share below the value, zero the share above it: index 1 is the 95th
  // or the 5th percentile. The index must lie in 0 to 6, which the summary ensures by clamping.
  return order ? kBelow[index] : kExceeding[index];
}

// The two heading lines under the title, one pair for the first page and one for pages opened by a
// break.
struct SummaryHeads {
  const char* first[2];
  const char* continued[2];
};

// The summary heads by endpoints; pad: the percents are of aPADs.
SummaryHeads summaryHeads(Endpoints kind, bool pad, bool dwloc) {
  static const char* kShortDash = "                  ---------- --------  ---------- --------  ---------- --------";
  static const char* kShortDashContinued = "                     ---------- -------- ---------- -------- ---------- --------";
  static const char* kLongDash = "---------- ------- -------- ---------- ------- -------- ---------- ------- --------";
  static const char* kLongDashContinued =
      "---------- ------- -------- ---------- ------- -------- ---------- -------- --------";
  switch (kind) {
    case Endpoints::Margin:
      return {{"                   Exposure     MOE     Exposure     MOE     Exposure     MOE  ", kShortDash},
              {"                      Exposure    MOE     Exposure    MOE     Exposure     MOE  ",
               "                     ---------- -------  ---------- -------  ---------- --------"}};
    case Endpoints::Percent:
      if (pad)
        return {{"                   Exposure   % aPAD    Exposure   % aPAD    Exposure   % aPAD ", kShortDash},
                {"                      Exposure   % aPAD   Exposure   % aPAD   Exposure   % aPAD ",
                 kShortDashContinued}};
      return {{"                   Exposure   % aRfD    Exposure   % aRfD    Exposure   % aRfD ", kShortDash},
              {"                      Exposure   % aRfD   Exposure   % aRfD   Exposure   % aRfD ",
               kShortDashContinued}};
    case Endpoints::Both:
      if (pad)
        return {{" Exposure  % aPAD     MOE    Exposure  % aPAD     MOE    Exposure  % aPAD     MOE  ", kLongDash},
                {" Exposure   aPAD     MOE     Exposure    aPAD     MOE    Exposure    aPAD      MOE  ",
                 kLongDashContinued}};
      return {{" Exposure  % aRfD     MOE    Exposure  % aRfD     MOE    Exposure  % aRfD     MOE  ", kLongDash},
              {" Exposure   aRfD     MOE     Exposure    aRfD     MOE    Exposure    aRfD      MOE  ",
               kLongDashContinued}};
    case Endpoints::None:
      break;
  }
  // Without endpoints just the exposure is headed, in ppm for DWLOC, and continued pages repeat
  // the same heads.
  const char* head = dwloc ? "                          ppm                  ppm                  ppm"
                           : "                        Exposure             Exposure             Exposure ";
  const char* dash = "                       ----------           ----------           ----------";
  return {{head, dash}, {head, dash}};
}

// One percentile group of the summary line of population p.
std::string summaryGroup(const AcuteEngineRun& run, Endpoints kind, int p, double x) {
  const std::string e = common::FormatAligned(x, "###.######");
  if (kind == Endpoints::None) return "      " + e + "     ";
  // An exposure of 0, as a population without user exposure has, gives the capped margin instead
  // of a division by zero.
  const int32_t margin = PercentileMargin(run.settings().NOEL, x);
  const PopulationDose dose = DoseOfPopulation(run, p);
  // The summary takes x x 100 / dose (the tables x / dose x 100).
  const float percent = dose.Dose > 0 ? static_cast<float>(x * 100.0 / dose.Dose) : PercentOfDose(x, dose.Dose);
  // A percent of exactly 10,000 is capped here whatever the code, unlike in the table, where NR
  // and NP still print it as a number.
  const bool percentCapped = !(percent < kPercentCap);
  switch (kind) {
    case Endpoints::Margin:
      if (margin >= kMarginCap) return " " + e + " >1000000 ";
      return " " + e + " " + common::FormatAligned(margin, "########") + " ";
    case Endpoints::Percent:
      if (percentCapped) return " " + e + (dose.IsPad ? "   >10000 " : "    >10000 ");
      return " " + e + "  " + common::FormatAligned(percent, "####.##") + " ";
    // Reached for Both alone, since None has returned above. The capped texts are as wide as the
    // pictures they replace, 7 characters for the percent and 9 for the margin, so the following
    // groups stay under their heads.
    default: {
      const std::string pct = percentCapped ? " >10000" : common::FormatAligned(percent, "####.##");
      const std::string moe = margin >= kMarginCap ? ">1000000 " : common::FormatAligned(margin, " ####### ");
      return e + " " + pct + moe + " ";
    }
  }
}

}  // namespace

// Prints the levels in two halves side by side, running down the left half first. The three arrays
// are indexed by level from 1. Margins and percents are read for each printed cell even when their
// columns are not shown, so they may hold zeros but must be present.
void WriteAcutePercentileTable(AcuteEngineRun& run, plat::PrintWriter& out, int j, const double* values,
                               const int32_t* margins, const float* percents, int count, int16_t& lineCount,
                               int order) {
  const Endpoints kind = endpointsOf(run);
  const bool pad = DoseOfPopulation(run, j).IsPad;
  const bool dwloc = run.settings().RunKind == 1;
  static const char* kShortDash = " ----------  ----------  ---------         ----------  ----------  ---------";
  static const char* kLongDash = "-----  -----------  ------- ----------   ----- -----------  -------  ---------";
  const char* heads[2] = {"", ""};
  HalfColumns left{}, right{};
  switch (kind) {
    case Endpoints::Both:
      heads[0] = pad ? "Perc.   Exposure    % aPAD     MOE       Perc.  Exposure    % aPAD      MOE"
                     : "Perc.   Exposure    % aRfD     MOE       Perc.  Exposure    % aRfD      MOE";
      heads[1] = kLongDash;
      left = {1, 8, 21, 30};
      right = {42, 48, 61, 70};
      break;
    case Endpoints::Margin:
      heads[0] = " Percentile   Exposure      MOE            Percentile   Exposure      MOE   ";
      heads[1] = kShortDash;
      left = {5, 13, 0, 26};
      right = {47, 55, 0, 68};
      break;
    case Endpoints::Percent:
      heads[0] = pad ? " Percentile   Exposure     % aPAD          Percentile   Exposure     % aPAD "
                     : " Percentile   Exposure     % aRfD          Percentile   Exposure     % aRfD ";
      heads[1] = kShortDash;
      left = {5, 13, 28, 0};
      right = {47, 55, 70, 0};
      break;
    case Endpoints::None:
      heads[0] = dwloc ? "      Percentile      ppm                  Percentile      ppm    "
                       : "      Percentile   Exposure                Percentile   Exposure  ";
      heads[1] = "      ----------  ----------               ----------  ---------- ";
      left = {10, 18, 0, 0};
      right = {47, 55, 0, 0};
      break;
  }
  out.endl().line(heads[0]).line(heads[1]);
  lineCount += 3;

  const auto& levels = run.UpperTailPercents;
  auto label = [&](int level) {
    // An upper tail of 2.5 is labelled 97.5 when the order flag is set, otherwise 2.5.
    const float v = order ? 100.0f - levels[level] : levels[level];
    return common::FormatAligned(v, "##.##");
  };
  // A count of 15 gives 15 / 2 + 1 = 8 rows, with levels 1 to 8 on the left and 9 to 16 on the
  // right, so the right half can reach one slot past count.
  const int rows = count / 2 + 1;
  for (int k = 1; k <= rows; ++k) {
    writeTableCell(out, kind, left, label(k), values[k], margins[k], percents[k]);
    const int r = rows + k;
    // A right-hand level that is out of range or 0 is left out, and the row ends after its left
    // half.
    if (r < kPercentileLevels && levels[r] != 0)
      writeTableCell(out, kind, right, label(r), values[r], margins[r], percents[r]);
    out.endl();
    ++lineCount;
  }
}

// users picks just the wording, so the caller must pass the exposures that match it. kind is the
// kind of page header, not the endpoint kind.
void WriteAcuteExposureSummary(AcuteEngineRun& run, plat::PrintWriter& out, bool users, int16_t& lineCount,
                               int16_t kind, const std::vector<double>& exposures, int order) {
  const Endpoints endpoints = endpointsOf(run);
  const int npop = run.Pops.Count;
  const bool dwloc = run.settings().RunKind == 1;
  // Percents are headed by the dose in use: aPADs when any population has one.
  bool pad = false;
  for (int p = 1; p <= npop; ++p) pad = pad || DoseOfPopulation(run, p).IsPad;
  const SummaryHeads heads = summaryHeads(endpoints, pad, dwloc);

  std::array<int, 3> chosen{};
  for (int n = 0; n < 3; ++n) {
    const int index = run.state.SpecSumPerc[n];
    // The choice indexes seven labels and the level slots that go with them, so -1 becomes 0 and 9
    // becomes 6.
    chosen[n] = index < 0 ? 0 : (index > 6 ? 6 : index);
  }
  const std::string p1 = summaryLabel(chosen[0], order), p2 = summaryLabel(chosen[1], order),
                    p3 = summaryLabel(chosen[2], order);
  const std::string title = endpoints == Endpoints::Both
                                ? "---" + p1 + "----   ---" + p2 + "----     ---" + p3 + "----"
                                : std::string(16, ' ') + p1 + "   " + p2 + "     " + p3;

  // The block counts its own pages, so the count left by the report body is dropped.
  lineCount = 1;
  WriteAcuteReportHeader(run, out, 0, lineCount, kind);
  out.endl().line(users ? "Summary calculations--users:" : "Summary calculations--per capita:").endl();
  out.line(title).line(heads.first[0]).line(heads.first[1]);
  // Three lines for the heading and its empty lines, one for the title and two for the heads.
  lineCount += 6;

  for (int p = 1; p <= npop; ++p) {
    out.line(ReportPopulationName(run, p) + ":");
    if (endpoints != Endpoints::Both) out.spc(17);
    for (int n = 0; n < 3; ++n) {
      // Slots 9 to 15 go with the seven labels: choice 3, the 99th percentile, reads slot 12 of
      // the population's row. A vector too short for the slot gives 0 instead of a read past its
      // end.
      const size_t at = static_cast<size_t>(p) * kPercentileLevels + 9 + chosen[n];
      out.text(summaryGroup(run, endpoints, p, at < exposures.size() ? exposures[at] : 0.0));
    }
    out.endl();
    lineCount += 2;
    // Breaks when the next population's two lines would run into the last six of the page: at 60
    // lines a page, a count of 53 breaks and 52 does not.
    if (lineCount + 2 > run.SetupLinesPerPage - 6) {
      // A local page number is passed, so the run's ReportPageNumber, which the report body uses,
      // stays untouched.
      int16_t noPages = -1;
      WriteAcuteFootnotes(run, out, false, noPages, lineCount, false);
      WriteAcuteReportHeader(run, out, 0, lineCount, kind);
      out.endl().line(users ? "Summary calculations (users):" : "Summary calculations (per capita):").endl();
      out.line(title).line(heads.continued[0]).line(heads.continued[1]);
      lineCount += 6;
    }
  }
  int16_t noPages = -1;
  WriteAcuteFootnotes(run, out, false, noPages, lineCount, false);
}

}  // namespace peakrun40
