// The header block, footnotes and page ends of every text output of a run, and the
// description of a custom population.
#include <algorithm>
#include <cctype>

#include "common/core/picture.h"
#include "peakrun40/core/engine_run.h"
#include "peakrun40/core/report_writers.h"
#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/textio.h"
#include "platform/core/text.h"
#include "platform/core/paths.h"

namespace peakrun40 {
namespace {

// Writes the text that surrounds a run's results: a header block, footnotes with the page end, and
// a description of a custom population. Small look-ups turn a population's position j in the run
// into its number, and that number into its name or dose. The caller owns lineCount and passes it
// to each writer by reference; the header and the description raise it, and the footnotes use it
// to fill up the page and then set it back to 1 for the next header. The endpoint code decides
// which toxicology lines appear.
constexpr const char* kDosePicture = "###.######";
constexpr const char* kPerKg = " mg/kg body-wt/day";

bool codeHasMargin(const std::string& code) { return code == "N" || code == "NR" || code == "NP"; }

std::string dose(float v) { return common::FormatAligned(v, kDosePicture); }

}  // namespace

// Goes in two steps: position j, counted from 1, gives the population number, and that number
// indexes PopulationPAD. Either index out of range gives 0, which callers take as having no dose
// of its own, so j = 0 can be passed for a header that belongs to no single population.
float PadOfPopulation(const AcuteEngineRun& run, int j) {
  if (j < 1 || static_cast<size_t>(j) >= run.Pops.PopulationNumber.size()) return 0.0f;
  const int number = run.Pops.PopulationNumber[j];
  const auto& pads = run.settings().PopulationPAD;
  return number >= 0 && static_cast<size_t>(number) < pads.size() ? pads[number] : 0.0f;
}

// The flag tells the caller which dose it got: true for the population's own, false for the ARfD
// common to the run. With code NP and a PAD of 0.002 the result is {0.002, true}; with a PAD of 0,
// or with code R, it is {ARfD, false}.
PopulationDose DoseOfPopulation(const AcuteEngineRun& run, int j) {
  const std::string& code = run.settings().EndpointCode;
  const float pad = PadOfPopulation(run, j);
  if ((code == "P" || code == "NP") && pad > 0) return {pad, true};
  return {run.settings().ARfD, false};
}

// Uses the same two steps from position to number as PadOfPopulation, and gives an empty name when
// either index is out of range.
std::string ReportPopulationName(const AcuteEngineRun& run, int j) {
  if (j < 1 || static_cast<size_t>(j) >= run.Pops.PopulationNumber.size()) return "";
  const int number = run.Pops.PopulationNumber[j];
  const auto& names = run.settings().PopulationNames;
  return number >= 0 && static_cast<size_t>(number) < names.size() ? names[number] : "";
}

void WriteAcuteReportHeader(AcuteEngineRun& run, plat::PrintWriter& out, int j, int16_t& lineCount, int16_t kind) {
  const AcuteRunState& st = run.state;
  const AcuteRunSettings& s = run.settings();
  const std::string& code = s.EndpointCode;

  // Zero marks output with nothing on it yet, which gets an extra blank line. After a page end the
  // count is 1, so later headers skip it.
  if (lineCount == 0) {
    out.endl();
    lineCount = 1;
  }
  out.endl();
  ++lineCount;

  out.tab(61).text("Ver. " + st.ProgramVersionText + ", " + st.RacFFVersion).endl();
  ++lineCount;

  const char* title = kind == kDwlocPlotHeader     ? "DREV-VEZE DWLOC PLOT FILE for "
                      : kind == kDwlocReportHeader ? "DREV-VEZE DWLOC Analysis for "
                      : kind == kAcutePlotHeader   ? "DREV-VEZE ACUTE PLOT FILE for "
                                                   : "DREV-VEZE ACUTE Analysis for ";
  out.text(title).text(plat::upperText(run.Res.ChemicalName)).tab(58).text(st.SurveyName).endl();
  ++lineCount;

  const std::string residueLine = "Residue file: " + plat::filePart(s.ResidueFileName);
  out.text(residueLine);
  // The label takes 14 characters, so a file name of up to 35 shares its line with the adjustment
  // note, padded to 50 columns. A longer name ends the line, and the note goes on the next one.
  if (residueLine.size() < 50) {
    out.spc(50 - static_cast<int>(residueLine.size()));
  } else {
    out.endl();
    ++lineCount;
  }
  out.line(s.UseAdjustmentFactor2 ? "    Adjustment factor #2 used." : "Adjustment factor #2 NOT used.");
  ++lineCount;

  out.line("Analysis Date: " + plat::dateText() + "/" + plat::timeText() + "    Residue file dated: " +
           run.Res.SaveStamp);
  ++lineCount;

  if (s.DivideByBodyWeight != 1) {
    out.line("No body weight adjustment; Toxicology endpoints not used");
  } else {
    const float pad = PadOfPopulation(run, j);
    if (codeHasMargin(code)) {
      out.line("NOEL (Acute) = " + dose(s.NOEL) + kPerKg);
      ++lineCount;
    }
    const bool padCode = code == "P" || code == "NP";
    // A PAD code without a positive PAD falls back to the ARfD, the same choice DoseOfPopulation
    // makes, so the header names the dose that function returns. With j below 1 the PAD is always
    // 0, so a PAD code also comes here and gets the note that the dose varies.
    if (code == "R" || code == "NR" || (padCode && pad <= 0)) {
      if (j >= 1)
        out.line("Acute Reference Dose (aRfD) = " + dose(s.ARfD) + kPerKg);
      else if (padCode)
        out.line("Acute Pop Adjusted Dose (aPAD) varies with population; see individual reports");
    } else if (padCode) {
      out.line("Acute Pop Adjusted Dose (aPAD) = " + dose(pad) + kPerKg);
    } else if (code.empty()) {
      // Without an endpoint code only a DWLOC run (RunKind 1) still names a dose: the PAD when it
      // is positive and PadOn is 1, otherwise the ARfD.
      if (s.RunKind != 1)
        out.line("Toxicology endpoints not specified.");
      else if (pad > 0 && s.PadOn == 1)
        out.line("RGA Acute Population-Adjusted Dose (aPAD) = " + dose(pad) + kPerKg);
      else
        out.line("RGA Acute Reference Dose (aRfD) = " + dose(s.ARfD) + kPerKg);
    }
    ++lineCount;
  }

  if (st.TwoDayAverage) out.line("Two-Day Average Results Reported");
  if (s.ByEatingOccasion) {
    out.line("RAC/FF intake reported by eating occasion");
    if (st.ResidueReversal) out.text("Reversal analysis used with half life =").num(st.ReversalHalfLife).line("hr(s)");
  } else {
    out.line("RAC/FF intake summed over 24 hours");
  }

  if (s.Rdl.RdlCount > 0) {
    out.line("MC iterations =" + plat::strForm(s.Iterations) + "; MC list in residue file; MC seed =" +
             plat::strForm(s.Seed) + (s.UseMersenneTwister ? "; RNG = Mersenne Twister" : "; RNG = Builtin"));
    ++lineCount;
    if (st.HoldResidueConstant) {
      out.line("MC residues held constant for each RAC/FF intake on same day/iteration");
      ++lineCount;
    }
  }
  if (st.BatchMode && !run.Res.FileComment.empty()) {
    out.line("File Comment: " + run.Res.FileComment);
    ++lineCount;
  }
  // RunComment is used from index 1. Only the first entry gets the label, the other two print as
  // they are, and empty ones take no line.
  for (int n = 1; n <= 3; ++n) {
    const std::string& comment = s.RunComment[n];
    if (comment.empty()) continue;
    out.line(n == 1 ? "Run Comment: " + comment : comment);
    ++lineCount;
  }
  out.line(std::string(79, '='));
  ++lineCount;
}

void WriteAcuteFootnotes(AcuteEngineRun& run, plat::PrintWriter& out, bool first, int16_t& pageNumber,
                         int16_t& lineCount, bool last) {
  const AcuteRunSettings& s = run.settings();
  if (first) {
    out.line(std::string(79, '-'));
    const std::string based = "a/ Analysis based on all two-day participant records in " + run.state.SurveyName;
    // Only an acute run whose residue file has no water gets the short note; a DWLOC run always
    // mentions the drinking water records.
    if (s.RunKind != 1 && run.Res.WaterInFile == 0) {
      out.line(based + " survey.");
    } else {
      out.line(based);
      out.line("   with 2 days of valid drinking water records.");
    }
    lineCount += 2;
    if (codeHasMargin(s.EndpointCode)) {
      out.line("2/ Margin of Exposure = NOEL/ Dietary Exposure.");
      ++lineCount;
    }
  }
  // Without SpecHeaderAll the output runs on: no filling, page number or form feed, only the count
  // set back for the next header.
  if (run.state.SpecHeaderAll == 0) {
    lineCount = 1;
    return;
  }
  // Fills with blank lines up to three short of the page length. With 60 lines per page and
  // lineCount 50, k runs from 51 to 57 and gives 7 lines; from 57 on it gives none.
  for (int k = lineCount + 1; k <= run.SetupLinesPerPage - 3; ++k) out.endl();
  // A page number of -1 turns numbering off: it is never raised, so the test for printing below
  // stays false. Starting from 0, the first page is number 1.
  if (pageNumber > -1) ++pageNumber;
  if (run.SetupPageBreaks == "Y") {
    if (pageNumber > 0) out.tab(38).num(static_cast<int>(pageNumber)).endl();
    // The last page gets no form feed, which would otherwise start an empty page after it.
    if (!last) out.line("\f");
  } else {
    out.endl();
  }
  lineCount = 1;
}

void WriteCustomPopulationDescription(const AcuteEngineRun& run, plat::PrintWriter& out, int j, int16_t& lineCount) {
  const AcuteRunSettings& s = run.settings();
  // Custom populations follow the selected standard ones, so with 5 standard ones j = 7 is custom
  // population 2. A standard population gives c below 1 and nothing is written.
  const int c = j - s.SelectedStandardCount;
  if (c < 1 || static_cast<size_t>(c) >= s.CustomDemographics.size()) return;
  const auto& d = s.CustomDemographics[c];
  auto set = [&](int attribute, int option) { return d[attribute][option] != 0; };
  // Option 0 means "all" for the attributes tested this way. Sex (attribute 4) is different: its
  // option 0 stands for males, so it must be read with set.
  auto all = [&](int attribute) { return d[attribute][0] == 1; };

  if (run.state.ConsumptionDatabase == 0) {
    if (all(1)) {
      out.line("All Seasons");
    } else {
      out.text(" Season(s): ");
      static const char* kSeasons[] = {"", "Spring/", "Summer/", "Fall/", "Winter."};
      for (int o = 1; o <= 4; ++o)
        if (set(1, o)) out.text(kSeasons[o]);
      out.endl();
    }
    ++lineCount;
    if (all(2)) {
      out.line("All Regions");
    } else {
      out.text("Region(s): ");
      // RegionNames is filled by LoadSurveyLookupTables, which must have run before this point.
      for (int o = 1; o <= 4; ++o)
        if (set(2, o)) out.text(run.Lookup.RegionNames[o]);
      out.endl();
    }
    ++lineCount;
  }

  out.text("Sex: ");
  if (set(4, 0)) out.text("M/");
  // Option 1 covers all females, so the narrower female groups are listed only when it is off.
  if (set(4, 1)) {
    out.text("F-all/");
  } else {
    if (set(4, 2)) out.text("F-NPNN/");
    if (set(4, 3)) out.text("F-Preg/");
    if (set(4, 4)) out.text("F-Nursing.");
  }
  out.endl();
  ++lineCount;

  if (all(3)) {
    out.line("All Races");
  } else {
    out.text("Race(s): ");
    static const char* kRaces[] = {"", "Hispanic/", "NH White/", "NH Black/", "Other. "};
    for (int o = 1; o <= 4; ++o)
      if (set(3, o)) out.text(kRaces[o]);
    out.text("  ");  // the line stays open for the next item
  }
  ++lineCount;

  const int lowUnit = s.CustomAgeUnits.size() > static_cast<size_t>(c) ? s.CustomAgeUnits[c][0] : 0;
  const int highUnit = s.CustomAgeUnits.size() > static_cast<size_t>(c) ? s.CustomAgeUnits[c][1] : 0;
  // Unit 1 is months and 2 is years. Nursing status matters only up to age 3, so a range starting
  // at 4 years or later skips the line, while one starting at 3 years or given in months keeps it.
  if (!(lowUnit == 2 && d[6][2] > 3)) {
    if (all(5)) {
      out.line("Nursing and Non-Nursing (Ages <= 3)");
    } else {
      out.text("Nursing Status (Ages <=3): ");
      if (set(5, 1)) out.text("Non-Nursing/");
      if (set(5, 2)) out.text("Nursing.");
      out.endl();
    }
    ++lineCount;
  }

  // d[6] holds the low age in months and in years at 1 and 2, and the high age likewise at 3 and
  // 4; the units select which of them apply. A range from 6 months to 2 years reads d[6][1] and
  // d[6][4].
  if (all(6)) {
    out.text("All Ages");
  } else if (lowUnit == 1 && highUnit == 1) {
    out.text("Age-Low:").num(static_cast<int>(d[6][1])).text("m  High:").num(static_cast<int>(d[6][3])).text("m");
  } else if (lowUnit == 1 && highUnit == 2) {
    out.text("Age-Low:").num(static_cast<int>(d[6][1])).text("m  High:").num(static_cast<int>(d[6][4])).text("yrs");
  } else if (lowUnit == 2 && highUnit == 2) {
    out.text("Age-Low:").num(static_cast<int>(d[6][2])).text("yrs   High:").num(static_cast<int>(d[6][4])).text("yrs");
  }
  out.endl();

  // One dash for each character of the population's name; the count then goes up by 2 for the age
  // line and this one.
  out.line(std::string(ReportPopulationName(run, j).size(), '-'));
  lineCount += 2;
}

}  // namespace peakrun40
