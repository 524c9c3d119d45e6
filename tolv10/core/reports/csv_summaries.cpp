/*
 * Builds the exposure and risk summaries of a sequential analysis side by side in two in-memory
 * writers. WriteCsvPeriodLines is called once per period: CsvPeriodCount tells it whether to write
 * nothing, to start both files with their headers, or just to add a line to each. Groups works out
 * the column groups from the run settings for headers and period lines alike, which keeps values
 * under their titles as long as the settings do not change during the series. The values come from
 * the per-capita results the distribution report left in DistributionOutputs, and SaveCsvFiles
 * puts both texts on disk at the end.
 */
#include "tolv10/core/reports/csv_summaries.h"

#include <algorithm>
#include <vector>

#include "common/core/picture.h"
#include "platform/core/file_pair.h"
#include "platform/core/numforms.h"
#include "platform/core/textio.h"
#include "tolv10/core/reports/report_header.h"

namespace tolv10 {

namespace {

// Together with one leading comma these make ten, which moves the title line past the ten
// percentile fields of a group.
constexpr const char* kNineCommas = ",,,,,,,,,";

// One column group: a slice (the Cc groups take their kind per period) and its columns.
struct Group {
  bool occupantOrTotal;  // a Cc group: category c of the total or the occupant kind
  int kind;              // of the other groups
  int category;
  int titleColumn;       // first column of the title and percentile lines
  int valueColumn;       // first column of the rule and period lines
  std::string titleCell;
};

bool ApplicatorRule(const ReportContext& ctx) {
  // The comparison is strict: with age group 7 an upper age equal to MinApplicatorAge does not
  // bring the applicator in.
  return ctx.run.AgeGroup == 6 || (ctx.run.AgeGroup == 7 && ctx.PopulationUpperAge > ctx.run.MinApplicatorAge);
}

std::vector<Group> Groups(const ReportContext& ctx, const SliceSelection& slices) {
  const ReportSettings& run = ctx.run;
  const bool residential = run.IncludeResidential == "Y";
  const bool dietary = run.IncludeDietary == "Y";
  const bool water = run.IncludePrzmExams != 0;
  const auto& titles = slices.SliceTitles;
  std::vector<Group> groups;
  if (residential) {
    const std::string app = ApplicatorRule(ctx) ? " (Occ. + App.)" : "";
    // Groups lie 125 columns apart, ten values of 12 columns and a gap of 5, so these four start
    // at 8, 133, 258 and 383.
    for (int c = 0; c <= 3; ++c)
      groups.push_back({true, 0, c, 125 * c + 8, 125 * c + 8, "," + titles[0][static_cast<std::size_t>(c)] + app + kNineCommas});
  }
  struct Source {
    int kind, category;
  };
  std::vector<Source> sources;
  // The order of these pushes is the order of the columns. Kind 0 is the occupant, kind 2 the
  // total, which for dietary exists as a separate group just when residential exposure is in the
  // run too.
  if (dietary) sources.push_back({0, 4});
  if (water) sources.push_back({0, 5});
  if (residential && dietary) sources.push_back({2, 4});
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const Source& s = sources[i];
    const std::string& title = titles[static_cast<std::size_t>(s.kind)][static_cast<std::size_t>(s.category)];
    const bool last = i + 1 == sources.size();
    const bool only = sources.size() == 1 && !residential;
    std::string cell;
    if (s.kind == 2) {
      cell = "," + title;
    } else if (s.category == 4) {
      // The leading comma separates this cell from the residential groups; without them dietary is
      // the first group and needs none.
      cell = (residential ? "," : "") + title + kNineCommas;
    } else if (only) {
      cell = title;
    } else {
      // The last group needs no commas after its title, since no other title has to be moved into
      // place.
      cell = "," + title + (last ? "" : kNineCommas);
    }
    const int position = static_cast<int>(groups.size());  // 0-based position of the group
    // After the four residential groups position 4 starts at 508, which continues their spacing
    // (383 + 125). Without them the first group starts at 8. The values of these groups begin one
    // column before the title.
    const int titleColumn = residential ? 508 + 125 * (position - 4) : 8 + 125 * position;
    groups.push_back({false, s.kind, s.category, titleColumn, titleColumn - 1, cell});
  }
  return groups;
}

// The slice whose values a group shows in this period.
int GroupKind(const ReportContext& ctx, const Group& g, const DistributionOutputs& outputs) {
  if (!g.occupantOrTotal) return g.kind;
  // The tenth extra percentile decides: when the total slice has no exposure there, the group
  // shows the occupant slice for this period.
  return ApplicatorRule(ctx) && outputs.ExtraExposure[2][static_cast<std::size_t>(g.category)][10] != 0.0f ? 2 : 0;
}

}  // namespace

bool SaveCsvFiles(const CsvFiles& csv, const ReportSettings& run) {
  return plat::writeFilePair({run.CsvFileName, csv.exposure.contents()},
                             {run.RiskCsvFileName, csv.risk.contents()});
}

void WriteSequentialCsvLines(plat::PrintWriter& out, const ReportContext& ctx, int& LineCount, int ReportKind,
                             const std::string& PeriodLabel, const std::vector<float>& ReportPercentiles,
                             const ExtraPercentiles& extra, PopulationInputs& population, SliceSelection& slices) {
  const ReportSettings& run = ctx.run;
  WriteReportHeader(out, ctx, 1, LineCount, run.Iterations, run.Seed, run.CommentLines, ReportKind, false);
  WritePopulationParameters(out, LineCount, population.PopulationLabels, ctx.PopulationFilter, population.RegionNames,
                            ctx.RegionCount, population.AgeRangeMode);
  out.endl();
  if (run.AnalysisType != 3)
    out.line(std::string(run.RiskBasis == "N" ? "Average daily exposure (MOE) over"
                                              : "Average daily exposure (%RfD) over") +
             plat::strForm(static_cast<long long>(run.CombinedWeeks)) + " week(s) starting:");

  // Has to come before Groups, which copies the titles into the cells. The change stays in slices,
  // so the second header shows the same text.
  if (run.IncludeResidential == "Y" && slices.SliceTitles[0][0].empty())
    slices.SliceTitles[0][0] = "Total exposure not calculated because routes are not combined";
  const std::vector<Group> groups = Groups(ctx, slices);
  out.text(PeriodLabel);
  for (const Group& g : groups) out.tab(g.titleColumn).text(g.titleCell);
  out.endl();

  const int count = std::min(extra.ExtraPercentileCount, kMaxExtraPercentiles);
  out.text("  #,");
  for (const Group& g : groups)
    for (int m = 1; m <= count; ++m) {
      const int index = extra.ExtraPercentileIndex[static_cast<std::size_t>(m)];
      // An index outside the list counts as percentile 0 and is labelled 100.
      const float P = index >= 0 && static_cast<std::size_t>(index) < ReportPercentiles.size()
                          ? ReportPercentiles[static_cast<std::size_t>(index)]
                          : 0.0f;
      // The list holds percents exceeding, the heading shows percentiles: 5 becomes 95 and 2.5
      // becomes 97.5.
      out.tab(g.titleColumn + 12 * (m - 1)).num(static_cast<float>(100.0 - P)).text(",");
    }
  out.endl();
  out.text("-----,");
  for (const Group& g : groups)
    for (int m = 1; m <= count; ++m) out.tab(g.valueColumn + 12 * (m - 1)).text("----------,");
  out.endl();
}

void WriteCsvPeriodLines(CsvFiles& csv, const ReportContext& ctx, int& LineCount, const std::vector<float>& ReportPercentiles,
                         const ExtraPercentiles& extra, PopulationInputs& population, SliceSelection& slices,
                         const DistributionOutputs& outputs) {
  if (csv.CsvPeriodCount == 0) return;
  const ReportSettings& run = ctx.run;
  // A count of 1 marks the first period. The headers are written before the increment below, so
  // the next call finds 2 and adds just its line.
  if (csv.CsvPeriodCount == 1) {
    const std::string label = run.AnalysisType == 3 || run.AnalysisType == 7 ? " Day," : "Week,";
    csv.exposure.clear();
    WriteSequentialCsvLines(csv.exposure, ctx, LineCount, kCsvSummary, label, ReportPercentiles, extra, population,
                            slices);
    csv.risk.clear();
    WriteSequentialCsvLines(csv.risk, ctx, LineCount, kRiskCsv, label, ReportPercentiles, extra, population, slices);
  }
  ++csv.CsvPeriodCount;

  // Type 7 numbers its lines by day, seven for each PeriodFirst before the current one:
  // PeriodFirst 3 with a period start of 2 gives 21 - 7 + 2 = 16.
  const int period = run.AnalysisType == 7 ? 7 * run.PeriodFirst - 7 + ctx.CurrentPeriodStart : ctx.CurrentPeriodStart;
  csv.exposure.num(period).text(",");
  csv.risk.num(period).text(",");
  const bool rule = ApplicatorRule(ctx);
  const int count = std::min(extra.ExtraPercentileCount, kMaxExtraPercentiles);
  for (const Group& g : Groups(ctx, slices)) {
    // Chosen once per group, so that the exposure and the risk of a group come from the same
    // slice.
    const std::size_t kind = static_cast<std::size_t>(GroupKind(ctx, g, outputs));
    const std::size_t category = static_cast<std::size_t>(g.category);
    const auto& exposures = outputs.ExtraExposure[kind][category];
    const auto& risks = outputs.ExtraRisk[kind][category];
    for (int m = 1; m <= count; ++m) {
      const int column = g.valueColumn + 12 * (m - 1);
      const float E = exposures[static_cast<std::size_t>(m)];
      // Both pictures are ten places wide; with the comma they fit the 12-column step while larger
      // values give up decimals.
      csv.exposure.tab(column).text(common::FormatAligned(E, E < 1000.0f ? "###.######" : "#####.####")).text(",");
      const float R = risks[static_cast<std::size_t>(m)];
      std::string cell;
      // The distribution report stores -1 where a percentile has no risk value, for example where
      // its exposure is 0.
      if (R < 0.0f) {
        cell = g.occupantOrTotal && rule ? "  n/a" : "  n/a  ";
      } else {
        cell = common::FormatAligned(R, R <= 10.0f ? "########.#" : "##########");
      }
      csv.risk.tab(column).text(cell).text(",");
    }
  }
  csv.exposure.endl();
  csv.risk.endl();
}

}  // namespace tolv10
