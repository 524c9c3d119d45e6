/*
 * Builds the opening text of an output from the run settings: first the header block, then the
 * block naming the selected population. The header chooses its title by output kind and its period
 * line by analysis type, and the dietary, residential and water settings decide which input and
 * risk lines follow. The population block turns the filter table into text and also hands that
 * text back through PopulationLabels for the caller to reuse. Both blocks write to the caller's
 * open output and advance the caller's LineCount, and a LineCount of 0 on entry makes the header
 * begin with a blank line.
 */
#include "tolv10/core/reports/report_header.h"

#include <initializer_list>

#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/text.h"

namespace tolv10 {

namespace {

std::string S(long long n) { return plat::strForm(n); }
std::string T(long long n) { return plat::bareForm(n); }

// Returns nullptr for a kind without a fixed title, and the header then writes no title text.
// kWindowMaximum is among these because its title contains a number, so WriteReportHeader builds
// it. For kRiskCsv, any basis other than "N" gives the %RfD title.
const char* KindText(int kind, const ReportSettings& run) {
  switch (kind) {
    case kExposureReport: return " Analysis for ";
    case kCsvSummary: return " CSV Summary for ";
    case kPlotFile: return " Plot File for ";
    case kCecReport: return " CEC Report File for ";
    case kCecRecords: return " CEC Records File for ";
    case kRiskCsv: return run.RiskBasis == "N" ? " MOE Report File for " : " %RfD Report File for ";
    case kOneDayMaximum: return " Zenithcalc 1-Day Report File for ";
    case kDataDump: return " Data Dump for ";
    default: return nullptr;
  }
}

// The period line of the analysis type ("" for a type outside 1 to 10).
std::string PeriodLine(const ReportContext& ctx, bool mainChannel) {
  // The settings are widened to long long here, so the day arithmetic of type 7 is done in 64
  // bits. W is the current period of a series, while F and L are the ends of the whole series;
  // mainChannel decides which of the two types 3, 5, 6 and 7 show.
  const ReportSettings& run = ctx.run;
  const long long W = ctx.CurrentPeriodStart, C = run.CombinedWeeks, F = run.PeriodFirst, L = run.PeriodLast;
  switch (run.AnalysisType) {
    case 1:
      return ctx.PopulationFilter[1][0] == 1
                 ? "Exposure analysis for non-specific day (Contact dates throughout year)"
                 : "Exposure analysis for non-specific day (Contact dates throughout selected season)";
    case 2: return "Exposure analysis for specific Contact day " + S(W) + " (of 365)";
    case 3:
      if (mainChannel) return "Exposure analysis for specific Contact day " + S(W) + " (of 365)";
      return "Exposure analysis for Contact days " + S(F) + " to " + S(L) + " (of 365)";
    case 4:
      if (C == 1) return "Exposure analysis for single Contact week: week" + S(W) + " (of 52)";
      return "Exposure analysis for" + S(C) + " combined weeks: starting week" + S(W) + " (of 52)";
    case 5:
      if (!mainChannel)
        return "Exposure analysis for" + S(C) + " consecutive Contact weeks; sequential series: weeks" + S(F) + " to" +
               S(L) + " (of 52)";
      if (C == 1) return "Exposure analysis for single Contact week: week" + S(W) + " (of 52)";
      return "Exposure analysis for" + S(C) + " combined Contact weeks: starting week" + S(W) + " (of 52)";
    case 6:
      if (mainChannel) return "Exposure analysis for" + S(C) + " combined weeks: starting week" + S(W) + " (of 52)";
      return "Exposure analysis for" + S(C) + " consecutive Contact weeks; sliding week series: weeks" + S(F) + " to" +
             S(L) + " (of 52)";
    case 7: {
      // W counts days from 1 within the series, so W = 1 must give the first day of week F. With F
      // = 3 and W = 1 this is 21 - 7 + 1 = 15, the same day as 7 * F - 6 in the series text below;
      // with L = 5 that series ends on day 35.
      const long long firstDay = 7 * F - 7 + W;
      if (!mainChannel)
        return "Exposure analysis for" + S(C) + " consecutive Contact week(s); sliding day series: days" +
               S(7 * F - 6) + " to" + S(7 * L);
      if (C == 1) return "Exposure analysis for single week starting on day" + S(firstDay);
      return "Exposure analysis for" + S(C) + " combined weeks: starting on day" + S(firstDay);
    }
    case 8: return "Maximum 1-Day Exposure over" + S(C) + " combined weeks: starting week" + S(W) + " (of 52)";
    case 9:
      // For type 9, PeriodLast holds the window length in days, not the end of a series.
      return "Maximum " + T(L) + "-Day Exposure over" + S(C) + " combined weeks, starting week" + S(W) + " (of 52)";
    case 10: return "Quarterly Maximum and Average Daily Exposures (4 Quarters).";
    default: return "";
  }
}

}  // namespace

std::string LastSavedText(const std::string& path) {
  // An empty path is not looked up; it gives the same "date not available" text as a file whose
  // date comes back empty.
  const std::string date = path.empty() ? std::string() : plat::fileDateText(path);
  return date.empty() ? kDateNotAvailable : date;
}

void WriteReportHeader(plat::PrintWriter& out, const ReportContext& ctx, int RunDetails, int& LineCount,
                       int Iterations, int Seed, const std::vector<std::string>& CommentLines, int ReportKind,
                       bool mainChannel) {
  const ReportSettings& run = ctx.run;
  if (LineCount == 0) {
    out.endl();
    LineCount = 1;
  }
  out.tab(60).text("ver. " + ctx.ProgramVersion + ", " + ctx.g_MakeCode).endl();
  ++LineCount;

  if (ReportKind == kWindowMaximum) {
    out.line("TOLVANE" + ctx.DatabaseSuffix + " Zenithcalc " + T(run.PeriodLast) + "-Day Report File for " +
             plat::upperText(run.AnalysisName));
  } else if (const char* kind = KindText(ReportKind, run)) {
    out.line("TOLVANE" + ctx.DatabaseSuffix + kind + plat::upperText(run.AnalysisName));
  }
  ++LineCount;

  out.line("Analysis Date " + plat::dateText() + "/" + plat::timeText());
  ++LineCount;

  if (run.AnalysisType >= 1 && run.AnalysisType <= 10) out.line(PeriodLine(ctx, mainChannel));
  ++LineCount;

  out.line(run.AdjustForBodyWeight != 0 ? "Exposure amounts adjusted for body weight"
                                        : "Exposure amounts NOT adjusted for body weight");
  ++LineCount;

  if (run.IncludeDietary == "Y") {
    out.line("Dietary Residue file: " + run.DietaryResidueFile + "  Last saved: " + LastSavedText(run.DietaryResidueFile));
    out.line(run.UseAdjustmentFactor2 != 0 ? "Dietary Adjustment factor #2 used."
                                           : "Dietary Adjustment factor #2 NOT used.");
    if (run.DietaryMatchingFile.empty()) {
      out.line("Dietary Matching File not used.");
    } else {
      out.line("Dietary Matching File (DMF): " + run.DietaryMatchingFile);
      out.line(run.DirectWaterFromDmf != 0 ? "  Direct water from matching DMF intake records"
                                           : "  Direct water from participant's intake records");
    }
    LineCount += 3;
  } else {
    out.line("No dietary analysis");
    ++LineCount;
  }

  // Also decides whether inhalation and dermal values appear in the risk basis and estimated
  // maximum lines below; without residential analysis only the oral value is written.
  const bool residential = run.IncludeResidential == "Y";
  if (residential) {
    out.line("AGM file: " + run.AgmFile + "  Last saved: " + LastSavedText(run.AgmFile));
  } else {
    out.line("No non-dietary (residential) analysis");
  }
  ++LineCount;

  if (run.IncludePrzmExams == 0) {
    out.line("No PRZM-EXAMS analysis");
    ++LineCount;
  } else {
    out.line("PRZM-EXAMS file: " + run.PrzmExamsFile + "  Last saved: " + LastSavedText(run.PrzmExamsFile));
    ++LineCount;
    // Modes other than 1 and 2 write no line, and direct and indirect water are decided
    // independently.
    if (ctx.PeDirectWaterMode == 1 || ctx.PeDirectWaterMode == 2) {
      out.line(ctx.PeDirectWaterMode == 1 ? "  PE Analysis applied to Direct Water "
                                          : "  PE Analysis applied to Direct Water (except bottled)");
      ++LineCount;
    }
    if (ctx.PeIndirectWaterMode == 1 || ctx.PeIndirectWaterMode == 2) {
      out.line(ctx.PeIndirectWaterMode == 1 ? "  PE Analysis applied to Indirect Water"
                                            : "  PE Analysis applied to Indirect Water (except bottled)");
      ++LineCount;
    }
    ++LineCount;
  }

  // Starts with a space because it completes a line of numbers already begun with text and num
  // calls. With a risk basis other than "R" or "N" it stands alone on its line.
  const char* unit = run.AdjustForBodyWeight != 0 ? " mg/kg-BodyWt/day" : " mg/day";
  if (run.RiskBasis == "R" || run.RiskBasis == "N") {
    const bool rfd = run.RiskBasis == "R";
    out.text(rfd ? "RfD Oral =" : "NOEL Oral =").num(rfd ? run.RfdOral : run.NoelOral);
    if (residential) {
      out.text("  Inhalation =").num(rfd ? run.RfdInhalation : run.NoelInhalation);
      out.text("  Dermal =").num(rfd ? run.RfdDermal : run.NoelDermal);
    }
    ++LineCount;
  }
  out.line(unit);
  ++LineCount;

  if (RunDetails == 1 || run.AnalysisType == 10) {
    out.text("Est'd max exposure: Oral =").num(run.EstimatedMaxOral);
    if (residential) {
      out.text("  Inhalation =").num(run.EstimatedMaxInhalation);
      out.text("  Dermal =").num(run.EstimatedMaxDermal);
    }
    out.line(unit);
    // These are the function's arguments, not run.Iterations and run.Seed, so the caller decides
    // which values are shown.
    out.text("MC iterations =").num(Iterations).text("  MC seed = ").num(Seed);
    out.line(run.GeneratorType == 1   ? "  RNG = Mersenne Twister w/o reinitialization"
             : run.GeneratorType == 2 ? "  RNG = Mersenne Twister with reinitialization"
                                      : "  RNG = Builtin");
    out.line(run.UseSurveyWeights != 0 ? "NHANES Stat Wghts used." : "NHANES Stat Wghts NOT used.");
    LineCount += 3;
  }

  // The kind test keeps comments out of the type 10 report, whose kind is kQuarterlyReport, even
  // when RunDetails is 1.
  if (RunDetails == 1 && ReportKind == kExposureReport && run.CommentLineCount != 0) {
    // Element 0 is not used. A missing element reads as empty text, so a short vector is not
    // overrun and both comment lines are still written.
    auto comment = [&](std::size_t i) { return i < CommentLines.size() ? CommentLines[i] : std::string(); };
    out.line("Analyst Comments:" + comment(1));
    out.line(comment(2));
    LineCount += 2;
  }

  out.line(std::string(79, '-'));
  ++LineCount;
}

void WritePopulationParameters(plat::PrintWriter& out, int& LineCount, std::vector<std::string>& PopulationLabels,
                               const PopulationFilterTable& PopulationFilter,
                               const std::vector<std::string>& RegionNames, int RegionCount, int AgeRangeMode) {
  // Elements up to 6 are indexed below. Growing the vector keeps the labels already there and adds
  // empty ones.
  if (PopulationLabels.size() < 7) PopulationLabels.resize(7);
  const auto selected = [&](int attribute, int option) { return PopulationFilter[attribute][option] != 0; };
  // The names of an attribute's options 1, 2, ... that are selected, one after another.
  const auto listed = [&](int attribute, std::initializer_list<const char*> names) {
    std::string text;
    // The position in the list is the option number, so names must stay in the order of the
    // table's options. The counter advances for unselected names too: with seasons 1 and 3
    // selected the result is "Spring Fall ".
    int option = 1;
    for (const char* name : names)
      if (selected(attribute, option++)) text += name;
    return text;
  };

  out.text("Population parameters: " + PopulationLabels[1] + "  ");
  ++LineCount;

  std::string seasons;
  if (PopulationFilter[1][0] == 1) {
    seasons = "All Seasons";
    out.line(seasons);
  } else {
    seasons = listed(1, {"Spring ", "Summer ", "Fall ", "Winter "});
    out.line("Season(Scenario): " + seasons);
  }
  // Stored without the "Season(Scenario): " prefix, unlike the region and race labels, which keep
  // theirs.
  PopulationLabels[2] = seasons;
  ++LineCount;

  std::string regions;
  if (PopulationFilter[2][0] == 1) {
    regions = "All Regions";
  } else {
    regions = "Region(Scenario):";
    // The limit of 9 keeps r inside the table's ten options even when RegionCount is larger. A
    // region beyond the end of RegionNames adds only a space.
    for (int r = 1; r <= RegionCount && r <= 9; ++r)
      if (selected(2, r)) regions += " " + (static_cast<std::size_t>(r) < RegionNames.size() ? RegionNames[r] : "");
  }
  out.text(regions + "  ");
  PopulationLabels[3] = regions;
  ++LineCount;

  std::string sexes = "Sex: ";
  // Here option 0 stands for males, not for "all" as in the season, region, race and nursing
  // attributes.
  if (selected(4, 0)) sexes += "M ";
  if (selected(4, 1)) {
    sexes += "F-all ";
  } else {
    // The empty first name holds the place of option 1, so that "F-NPNL " is matched with option
    // 2. These subgroups are listed only when option 1, all females, is not selected.
    sexes += listed(4, {"", "F-NPNL ", "F-Preg ", "F-Lactating "});
  }
  out.line(sexes);
  PopulationLabels[4] = sexes;
  ++LineCount;

  std::string races;
  if (PopulationFilter[3][0] == 1) {
    races = "All Races";
  } else {
    races = "Race(Scenario): " + listed(3, {"Hispanic ", "NH White ", "NH Black ", "Other  "});
  }
  out.line(races);
  PopulationLabels[5] = races;
  ++LineCount;

  // A custom age range gets the nursing line only when its option 2 value is at most 2. When the
  // line is skipped, PopulationLabels[6] keeps whatever the caller had in it.
  if (AgeRangeMode == 1 || PopulationFilter[6][2] <= 2) {
    std::string nursing;
    if (PopulationFilter[5][0] == 1) {
      nursing = "Nursing Status: Nursing and Non-Nursing";
    } else {
      nursing = "Nursing Status: ";
      if (selected(5, 1)) nursing += "Nursing only";
      if (selected(5, 2)) nursing += "Non-Nursing only";
    }
    out.line(nursing);
    PopulationLabels[6] = nursing;
    ++LineCount;
  }
}

}  // namespace tolv10
