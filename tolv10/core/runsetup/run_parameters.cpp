/*
 * Turns the run settings into two texts, a readable parameter list for one run check and a
 * run-parameter file that can be loaded again, and reads the latter back. The text builders and
 * the reader show no dialogs; the save and recall routines wrap them with the file dialogs, the
 * messages and a status that is 1 after a cancel or a failure. RunParameterFileText and
 * ReadRunParameterFile must walk the same items in the same order with the same conditions, since
 * an item is known only by its position. The shared state is TolvState: its run settings, the
 * working folder, the remembered file name and the recall flag. A recall reads straight into those
 * settings and only then fills the form from them.
 */
#include "tolv10/core/runsetup/run_parameters.h"

#include <array>
#include <cmath>

#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "tolv10/core/reports/report_header.h"
#include "tolv10/core/runsetup/analysis_types.h"

namespace tolv10 {

using plat::bareForm;
using plat::printForm;
using plat::strForm;

namespace {

std::string yesNo(bool c) { return c ? "Yes" : "No"; }

// An index outside the table gives an empty text instead of a read past its end, so an age group
// code without a name prints as the bare label.
template <std::size_t N>
std::string at(const std::array<const char*, N>& names, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < N ? names[static_cast<std::size_t>(i)] : "";
}

// The leading blank is part of the unit, because callers append it directly to a number.
std::string unit(const RunSettings& r) { return r.g_DivideByBodyWeight != 0 ? " mg/kg-BodyWt/day" : " mg/day"; }

// Basis "N" takes the NOEL figures and any other basis the RfD figures, for the label and the
// value alike. The inhalation and dermal figures are added only when the non-dietary part is "Y";
// the unit stands once, at the end of the line.
std::string toxicityLine(const RunSettings& r) {
  const bool noel = r.g_ToxBasis == "N";
  const char* kind = noel ? "NOEL" : "RfD";
  std::string line = std::string("Oral ") + kind + " =" + strForm(noel ? r.g_NoelOral : r.g_RfdOral);
  if (r.g_IncludeNonDietary == "Y")
    line += std::string("  Inhalation ") + kind + " =" + strForm(noel ? r.g_NoelInhal : r.g_RfdInhal) +
            "  Dermal " + kind + " =" + strForm(noel ? r.g_NoelDermal : r.g_RfdDermal);
  return line + unit(r);
}

// "Seasons: Spring  Fall  " and the like: the chosen names, each followed by two blanks.
template <std::size_t N, class Flags>
std::string chosen(const std::string& all, const std::string& lead, const Flags& flags,
                   const std::array<const char*, N>& names) {
  // Slot 0 means "all" and wins over the single flags. With slot 0 at 0 and flags 1 and 3 set, the
  // season line becomes "Seasons: Spring  Fall  "; with no flag set only the lead remains.
  if (flags[0] != 0) return all;
  std::string line = lead;
  for (std::size_t i = 1; i < N; ++i)
    if (flags[i] != 0) line += std::string(names[i]) + "  ";
  return line;
}

// Entry 0 is a blank filler, so that a name has the same index as its flag; the flags' slot 0 is
// the "all" choice and has no name here.
constexpr std::array<const char*, 5> kSeasonNames = {"", "Spring", "Summer", "Fall", "Winter"};
constexpr std::array<const char*, 5> kRaceNames = {"", "Hispanic", "Non-Hisp White", "Non-Hisp Black", "Other"};

// Writes two lines for a route row, the potencies and then the saved date. Rows count from 1
// because entry 0 of routeRows is unused.
void routeRowLines(plat::PrintWriter& w, const RunInputs& in) {
  // Declared outside the loop on purpose: a row with an unknown route code repeats the text of the
  // row before it. In the first row such a code leaves the route blank.
  std::string route;
  for (int i = 1; i <= in.routeRowCount(); ++i) {
    const RouteRow& row = in.routeRows[static_cast<std::size_t>(i)];
    switch (row.g_RowRoute) {
      case 1: route = "Inhalation"; break;
      case 2: route = "Dermal    "; break;
      case 3: route = "Oral      "; break;
      default: break;  // another code keeps the text of the row before
    }
    // A potency of 0 is not printed, so what appears depends on the values and not on the route
    // code.
    const float ri = row.g_RowPotency[1], rd = row.g_RowPotency[2], ro = row.g_RowPotency[3];
    std::string line = printForm(i) + "  " + row.g_AgxFiles + "  Route = " + route;
    if (ri != 0) line += "  Potency Factor (Inhalation) =" + printForm(ri);
    // A dermal row may also carry an oral potency, the hand-to-mouth case, and then both go on the
    // one line. Potencies of 0.5 dermal and 0.2 oral print the dermal factor followed by the short
    // "(Oral)" label; an oral potency without a dermal one gets the full label below.
    if (rd != 0) {
      line += "  Potency Factor (Dermal) =" + printForm(rd);
      if (ro != 0) line += "  (Oral) =" + printForm(ro);
    } else if (ro != 0) {
      line += "  Potency Factor (Oral) =" + printForm(ro);
    }
    w.line(line);
    w.line("     Date last saved: " + LastSavedText(row.g_AgxFiles));
  }
}

}  // namespace

// ------------------------------------------------------------------ the check list

RunReportBoxes ReportBoxesOf(const RunCheckWindow& w) {
  // Filled by position, so the order here must follow the member order of RunReportBoxes.
  return {w.chkIncludeOral, w.chkIncludeInhal, w.chkIncludeDermal, w.chkCEC};
}

// The meaning of f, l and n depends on the type. f is a day for types 2 and 3 and a week from type
// 4 on; l is the last period, except in type 9, where it is the length in days of the averaged or
// summed span named in the title; n is the number of combined weeks. Type 9 with f 10, l 3 and n 4
// reads as a maximum 3-day exposure over 4 combined weeks starting at week 10. A type outside 1 to
// 9 gives an empty text.
std::string RunTypeLine(int type, int f, int l, int n) {
  switch (type) {
    case 1:
      return "Exposure analysis for non-specific day (random contact days throughout year)";
    case 2:
      return "Exposure analysis for specific contact day " + strForm(f) + " (of 365)";
    case 3:
      return "Sequential exposure analyses for single contact days " + strForm(f) + " to" + strForm(l);
    case 4:
      // Only exactly one week gets the single-week wording; any other count takes the combined
      // wording below.
      if (n == 1) return "Exposure analysis for single week: week" + strForm(f) + " (of 52)";
      return "Exposure analysis for" + strForm(n) + " combined weeks: starting week" + strForm(f) + " (of 52)";
    case 5:
      if (n == 1)
        return "Sequential exposure analyses for single weeks: weeks" + strForm(f) + " to" + strForm(l) + " (of 52)";
      return "Sequential exposure analyses for combined weeks (" + bareForm(n) + " weeks): weeks" + strForm(f) +
             " to" + strForm(l) + " (of 52)";
    case 6:
      return "Sequential exposure analyses for 'sliding week' multiple-week periods (" + bareForm(n) +
             " weeks): Week" + strForm(f) + " to week" + strForm(l);
    case 7:
      return "Sequential exposure analyses for 'sliding day' multiple-week periods (" + bareForm(n) +
             " weeks): Week" + strForm(f) + " to week" + strForm(l);
    case 8:
      return "Maximum 1-Day Exposure over" + strForm(n) + " combined weeks: starting week" + strForm(f) + " (of 52)";
    case 9:
      return "Maximum " + bareForm(l) + "-Day Exposure over" + strForm(n) + " combined weeks: starting week" +
             strForm(f) + " (of 52)";
    default:
      return "";
  }
}

// Builds the whole list in memory, which lets the caller replace the file in one step. The periods
// come in as arguments and are not taken from the settings, so the list shows the values the
// caller passes for this check.
std::string RunParameterReportText(const RunSettings& r, const RunInputs& in, const std::string& surveyName,
                                   const RunReportBoxes& boxes, int first, int last, int combined) {
  plat::PrintWriter w;
  w.line("Parameters specified for current Tolvane analysis:");
  w.line("Analysis name: " + r.g_AnalysisName);
  // The range test keeps an empty line out of the list, since RunTypeLine returns an empty text
  // for other types.
  if (r.g_AnalysisType >= 1 && r.g_AnalysisType <= 9) w.line(RunTypeLine(r.g_AnalysisType, first, last, combined));
  w.line(surveyName);
  const bool dietary = r.g_IncludeDietary == "Y";
  w.line("Include dietary analysis: " + (dietary ? "Yes  Potency Factor =" + strForm(r.g_DietaryPotency) : "No"));
  if (dietary) {
    w.line("  Dietary Residue File: " + r.g_ResidueFile + " last saved " + LastSavedText(r.g_ResidueFile));
    w.line("  Use second dietary adjustment factor: " + yesNo(r.g_UseSecondFactor != 0));
    w.line(r.g_DmfFile.empty() ? "  Dietary Matching File not used in this analysis"
                               : "  Dietary Matching File = " + r.g_DmfFile);
  }
  // The water section depends on the number of years alone, so it can appear when the dietary part
  // is off. It prints the dietary potency, as water has no factor of its own here.
  if (r.g_NPEYears != 0) {
    w.line("Include PRZM-EXAMS water residues: Yes  Potency Factor = " + printForm(r.g_DietaryPotency));
    w.line("  PRZM-EXAMS file: " + r.g_PE1File + " last saved " + LastSavedText(r.g_PE1File));
    w.line("  PRZM-EXAMS Analysis Includes both Direct and Indirect Water");
  } else {
    w.line("Include PRZM-EXAMS water residues: No");
  }
  const bool nonDietary = r.g_IncludeNonDietary == "Y";
  w.line("Include non-dietary analysis: " + yesNo(nonDietary));
  if (nonDietary) {
    w.line("AGM file: " + r.g_AgmFile + " last saved " + LastSavedText(r.g_AgmFile));
    w.line("AGX files in AGM file (expanded list, by route): ");
    routeRowLines(w, in);
    w.endl();
  }
  if (!r.g_ReportFile.empty()) w.line("Exposure Report output file: " + r.g_ReportFile);
  if (!r.g_PlotFile.empty()) {
    const int t = r.g_AnalysisType;
    // These are the types whose run type line announces sequential analyses; the output file is
    // labelled CSV for them and plot for the rest.
    const bool csv = t == 3 || t == 5 || t == 6 || t == 7;
    w.line((csv ? "CSV file: " : "Plot file: ") + r.g_PlotFile);
  } else {
    w.line("No plot file or CSV file to be saved");
  }
  w.line(toxicityLine(r));
  // Only "N" gives the short form with the oral limit alone; any other value lists the limits of
  // the three routes.
  if (r.g_IncludeNonDietary == "N") {
    w.line("Maximum daily exposure amounts: Oral =" + strForm(r.g_MaxExpOral) + unit(r));
  } else {
    w.line("Maximum daily exposure amounts:");
    w.line("  Oral = " + strForm(r.g_MaxExpOral) + "  Inhalation =" + strForm(r.g_MaxExpInhal) + "  Dermal =" +
           strForm(r.g_MaxExpDermal) + unit(r));
  }
  const bool oral = boxes.chkIncludeOral == 1, inhal = boxes.chkIncludeInhal == 1,
             dermal = boxes.chkIncludeDermal == 1;
  // The line is left out when no pathway box is checked, and a box counts as checked only at 1.
  // Three checked boxes print "All"; oral and dermal alone print "Oral Dermal".
  if (nonDietary && (oral || inhal || dermal)) {
    std::string paths = "All";
    if (!(oral && inhal && dermal))
      paths = std::string(oral ? "Oral " : "") + (inhal ? "Inhalation " : "") + (dermal ? "Dermal" : "");
    w.line("Exposure Pathways included in total exposure calcs: " + paths);
  }
  if (r.g_MinApplicatorAge != 0) w.line("Minimum Applicator Age" + printForm(r.g_MinApplicatorAge));
  w.line("Divide by body weight: " + yesNo(r.g_DivideByBodyWeight != 0));
  w.line(r.g_UseStatWeights != 0 ? "NHANES Statistical Weights Used" : "NHANES Statistical Weights NOT Used");
  w.line("Number of Monte Carlo Iterations:" + strForm(r.g_NIterations));
  w.line("Monte Carlo Seed number:" + strForm(r.g_Seed));
  // Values other than 1 and 2 are reported as the built-in generator.
  w.line(r.g_RngType == 1   ? "Random Number Generator: Mersenne Twister w/o reinitialization"
         : r.g_RngType == 2 ? "Random Number Generator: Mersenne Twister with reinitialization"
                            : "Random Number Generator: Builtin");
  // Codes up to 6 are looked up by name; from 7 on the entered age limits are printed instead.
  const int code = r.g_AgeGroupCode;
  w.line(code <= 6 ? "Standard Age group: " + at(kAgeGroupNames, code)
                   : "Custom Age group:" + strForm(r.g_AgeLow) + " to" + strForm(r.g_AgeHigh));
  w.line("Include males: " + yesNo(r.g_IncludeMales != 0) + "  females: " + yesNo(r.g_IncludeFemales != 0));
  // The infant lines appear only where the ages can reach 0 to 2: for codes up to 2, or for custom
  // code 7 with a low age of at most 2. Custom ages 1 to 10 print them, 3 to 10 do not.
  if (code <= 2 || (code == 7 && r.g_AgeLow <= 2)) {
    w.line("Include nursing infants (0-2): " + yesNo(r.g_IncludeNursing != 0));
    w.line("Include non-nursing infants (0-2): " + yesNo(r.g_IncludeNonNursing != 0));
  }
  w.line(chosen("All seasons", "Seasons: ", r.g_Seasons, kSeasonNames));
  w.line(chosen("All races", "Races: ", r.g_Races, kRaceNames));
  w.line(chosen("All regions", "Regions: ", r.g_Regions, kRegionNames));
  if (r.g_NCommentLines != 0) {
    w.line("Analyst Comments:");
    // The second test holds the index within the ten comment lines even if the stored count is
    // larger.
    for (int i = 1; i <= r.g_NCommentLines && i <= 10; ++i)
      w.line("  " + r.g_CommentLines[static_cast<std::size_t>(i)]);
  }
  if (boxes.chkCEC == 1) {
    w.line("CEC Report Requested, Filename = " + r.g_CecFileName);
    if (r.g_CecBoundsMode == 1)
      w.line("  Exposure Boundaries: Low =" + printForm(r.g_CecLowExposure) + " High =" +
             printForm(r.g_CecHighExposure));
    else
      w.line("  Percentile Boundaries: Low =" + printForm(r.g_CecLowPercentile) + " High =" +
             printForm(r.g_CecHighPercentile));
  }
  return w.contents();
}

// Status is set to 1 on a failed write and is not touched on success, so the caller must have set
// it beforehand. The three period arguments are only read here.
void WriteRunParameterReport(const TolvState& s, const RunCheckWindow& w, int& firstPeriod, int& lastPeriod,
                             int& combinedWeeks, int& status) {
  const std::string path = plat::withSeparator(s.g_ProgramFolder) + kRunParameterReportName;
  const std::string text = RunParameterReportText(s.run, s.inputs, s.support.g_SurveyName, ReportBoxesOf(w),
                                                  firstPeriod, lastPeriod, combinedWeeks);
  if (plat::writeFileAtomic(path, text)) return;
  plat::deleteFile(path);  // the list of an earlier check (the reason of the failed write stays)
  status = 1;
}

// ------------------------------------------------------------------ writing a run-parameter file

namespace {

// A double quote inside a text would end its quoted item early and shift the items after it. It is
// stored as a single quote, so Run "A" comes back as Run 'A'.
std::string noQuotes(const std::string& s) { return plat::replaceAll(s, "\"", "'"); }

}  // namespace

RunParameterBoxes ParameterBoxesOf(const RunCheckWindow& w, int chkDrinkingWaterShared) {
  // Filled by position like the report boxes. The shared drinking-water box comes in as an
  // argument because it is not taken from the window.
  return {w.chkCEC, w.chkDMF, chkDrinkingWaterShared, w.chkSelfCal};
}

// Writes the items in the order ReadRunParameterFile expects. Several blocks are present only when
// a flag or count written before them says so; a new item or a changed condition needs the same
// change in the reader.
std::string RunParameterFileText(const RunSettings& r, const RunParameterBoxes& boxes) {
  plat::PrintWriter w;
  const auto text = [&w](const std::string& s) { w.quoted(noQuotes(s)).endl(); };
  w.line(kRunParameterHeader);
  text(r.g_AnalysisName);
  text(r.g_IncludeDietary);
  text(r.g_IncludeNonDietary);
  text(r.g_ResidueFile);
  text(r.g_AgmFile);
  text(r.g_ReportFile);
  text(r.g_PlotFile.empty() ? std::string() : r.g_PlotFileName);
  // A place-holding item: the reader takes one text here and discards it. Dropping it would shift
  // every item that follows.
  text("");
  text(r.g_ReportDestination);
  text(r.g_WorkFolder);
  w.num(r.g_NPEYears).endl();
  // The water files and option are written only for a year count other than 0; the reader repeats
  // this test on the count it has just read.
  if (r.g_NPEYears != 0) {
    w.quoted(noQuotes(r.g_PE1File)).text(", ").quoted(noQuotes(r.g_PE2File)).endl();
    w.num(r.g_WaterOption).endl();
  }
  // The count is limited to 0 to 10 before it is written, so that it agrees with the lines that
  // follow and the reader, which refuses other counts, accepts it. A stored count of 12 is written
  // as 10 with ten lines.
  const int comments = r.g_NCommentLines < 0 ? 0 : r.g_NCommentLines > 10 ? 10 : r.g_NCommentLines;
  w.num(comments).endl();
  for (int i = 1; i <= comments; ++i) text(r.g_CommentLines[static_cast<std::size_t>(i)]);
  text(r.g_ToxBasis);
  w.num(r.g_UseSecondFactor).zone().num(r.g_DietaryPotency).endl();
  w.num(r.g_AnalysisType).num(r.g_FirstPeriod).num(r.g_LastPeriod).num(r.g_CombinedWeeks).endl();
  w.num(r.g_NIterations).num(r.g_Seed).endl();
  w.num(r.g_DivideByBodyWeight).zone().num(r.g_UseStatWeights).endl();
  w.num(r.g_MinApplicatorAge).endl();
  w.num(r.g_RfdOral).num(r.g_NoelOral).num(r.g_RfdDermal).num(r.g_NoelDermal).num(r.g_RfdInhal)
      .num(r.g_NoelInhal).endl();
  w.num(r.g_MaxExpOral).num(r.g_MaxExpDermal).num(r.g_MaxExpInhal).endl();
  w.num(r.g_IncludeOral).num(r.g_IncludeInhal).num(r.g_IncludeDermal).endl();
  w.num(r.g_IncludeMales).num(r.g_IncludeFemales).num(r.g_AgeLow).num(r.g_AgeHigh).endl();
  // Slots 1 to 4 only: the "all" choice in slot 0 is not stored, here or for the seasons and
  // regions.
  for (int k = 1; k <= 4; ++k) w.num(r.g_Races[static_cast<std::size_t>(k)]);
  w.endl();
  for (int k = 1; k <= 4; ++k) w.num(r.g_Seasons[static_cast<std::size_t>(k)]);
  w.endl();
  // The reader decides on this block from the analysis type read earlier, so the type has to stay
  // ahead of it in the file.
  if (r.g_AnalysisType == 8 || r.g_AnalysisType == 9) {
    w.num(r.g_WriteMaxFile).endl();
    if (r.g_WriteMaxFile != 0) text(r.g_MaxFileName);
  }
  for (int k = 1; k <= 9; ++k) w.num(r.g_Regions[static_cast<std::size_t>(k)]);
  w.endl();
  w.num(r.g_IncludeNursing).num(r.g_IncludeNonNursing).endl();
  w.num(r.g_AgeGroupCode).endl();
  // Reduced to 0 or 1, because the reader takes any value other than 0 as a sign that the block
  // follows.
  const int cec = boxes.chkCEC == 1 ? 1 : 0;
  w.num(cec).endl();
  if (cec == 1) {
    text(r.g_CecFileName);
    // Reduced to 1 or 2, so that the stored kind matches the pair of bounds written after it:
    // percentiles for 2, exposures for 1.
    const int kind = r.g_CecBoundsMode == 2 ? 2 : 1;
    w.num(kind).endl();
    if (kind == 2)
      w.num(r.g_CecLowPercentile).zone().num(r.g_CecHighPercentile).endl();
    else
      w.num(r.g_CecLowExposure).zone().num(r.g_CecHighExposure).endl();
  }
  if (boxes.chkDMF == 1)
    w.num(1).zone().num(boxes.chkDrinkingWaterShared).zone().quoted(noQuotes(r.g_DmfFile)).endl();
  else
    w.num(0).endl();
  // The items from the matching-file flag to the end are the ones the reader lets a file lack, so
  // their order matters as much as their presence.
  w.num(r.g_FemaleStatus).endl();
  w.num(boxes.chkSelfCal).endl();
  w.num(r.g_DataDumpFlag).endl();
  if (r.g_DataDumpFlag != 0) text(r.g_DataDumpName);
  return w.contents();
}

// ------------------------------------------------------------------ reading one back

namespace {

// The item reader with the kinds of the file: Integer items are 16-bit, Single items must
// fit a single.
struct Items {
  plat::ItemReader& in;
  // Once false it stays false: later calls in a chain read nothing and leave their targets
  // unchanged. A long chain can therefore be checked once at its end.
  bool ok = true;

  // Stores the value only if it fits 16 bits, otherwise the target keeps its old value and the
  // read fails. Iterations and seed pass through here too, so 32767 is accepted and 40000 is not.
  Items& integer(int& v) {
    int x = 0;
    if (ok && in.readInt(x) && x >= -32768 && x <= 32767)
      v = x;
    else
      ok = false;
    return *this;
  }
  Items& single(float& v) {
    double x = 0;
    // A number may be valid as a double yet too large for a single, such as 1e39; it is refused
    // instead of being stored as infinity.
    if (ok && in.readDouble(x) && std::isfinite(static_cast<float>(x)))
      v = static_cast<float>(x);
    else
      ok = false;
    return *this;
  }
  Items& text(std::string& v) {
    if (ok && !in.readText(v)) ok = false;
    return *this;
  }
  // Both ends are included, and the upper one must be below N. Slot 0, the "all" choice, is
  // skipped by the callers starting at 1.
  template <std::size_t N>
  Items& flags(std::array<int, N>& a, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k <= to; ++k) integer(a[k]);
    return *this;
  }
};

// Either of two headings is accepted, whatever the case and the outer blanks. The line is put in
// capitals before the comparison, so kRunParameterHeader must itself be in capitals to match.
bool isHeader(const std::string& line) {
  const std::string h = plat::upper(plat::trim(line));
  return h == "TOLVANE-VEZE RUN PARAMETERS" || h == kRunParameterHeader;
}

}  // namespace

// Reads directly into the caller's settings, so a failure partway leaves the items read so far in
// place. WrongHeader is returned before any setting is changed. Items that belong to the form and
// not to the settings go into RecalledItems.
RunParameterRead ReadRunParameterFile(plat::ItemReader& in, RunSettings& r, std::string& workFolder,
                                      RecalledItems& items) {
  std::string header;
  if (!in.readLine(header)) return RunParameterRead::Failed;
  if (!isHeader(header)) return RunParameterRead::WrongHeader;
  Items f{in};
  std::string discarded;
  f.text(r.g_AnalysisName).text(r.g_IncludeDietary).text(r.g_IncludeNonDietary).text(r.g_ResidueFile);
  f.text(r.g_AgmFile).text(items.reportFile).text(r.g_PlotFile).text(discarded).text(r.g_ReportDestination);
  std::string folder;
  f.text(folder);
  // Checked before the working folder is assigned, so that a file broken in its first ten items
  // does not change it.
  if (!f.ok) return RunParameterRead::Failed;
  // An empty folder stays empty and is not given a separator.
  workFolder = folder.empty() ? folder : plat::withSeparator(folder);
  f.integer(r.g_NPEYears);
  if (f.ok && r.g_NPEYears != 0) f.text(r.g_PE1File).text(r.g_PE2File).integer(r.g_WaterOption);
  f.integer(r.g_NCommentLines);
  // The count must be proven to lie in 0 to 10 before the loop, because it becomes the index into
  // the comment lines.
  if (!f.ok || r.g_NCommentLines < 0 || r.g_NCommentLines > 10) return RunParameterRead::Failed;
  for (int i = 1; i <= r.g_NCommentLines; ++i) f.text(r.g_CommentLines[static_cast<std::size_t>(i)]);
  f.text(r.g_ToxBasis).integer(r.g_UseSecondFactor).single(r.g_DietaryPotency);
  f.integer(r.g_AnalysisType).integer(r.g_FirstPeriod).integer(r.g_LastPeriod).integer(r.g_CombinedWeeks);
  f.integer(r.g_NIterations).integer(r.g_Seed).integer(r.g_DivideByBodyWeight).integer(r.g_UseStatWeights);
  f.integer(r.g_MinApplicatorAge);
  f.single(r.g_RfdOral).single(r.g_NoelOral).single(r.g_RfdDermal).single(r.g_NoelDermal);
  f.single(r.g_RfdInhal).single(r.g_NoelInhal);
  f.single(r.g_MaxExpOral).single(r.g_MaxExpDermal).single(r.g_MaxExpInhal);
  f.integer(r.g_IncludeOral).integer(r.g_IncludeInhal).integer(r.g_IncludeDermal);
  f.integer(r.g_IncludeMales).integer(r.g_IncludeFemales).integer(r.g_AgeLow).integer(r.g_AgeHigh);
  f.flags(r.g_Races, 1, 4).flags(r.g_Seasons, 1, 4);
  // Mirrors the writer: the maximum-file flag exists only for types 8 and 9, and its name only
  // when that flag is not 0.
  if (f.ok && (r.g_AnalysisType == 8 || r.g_AnalysisType == 9)) {
    f.integer(r.g_WriteMaxFile);
    if (f.ok && r.g_WriteMaxFile != 0) f.text(r.g_MaxFileName);
  }
  f.flags(r.g_Regions, 1, 9).integer(r.g_IncludeNursing).integer(r.g_IncludeNonNursing).integer(r.g_AgeGroupCode);
  f.integer(items.cecFlag);
  if (f.ok && items.cecFlag != 0) {
    f.text(r.g_CecFileName).integer(r.g_CecBoundsMode);
    if (f.ok && r.g_CecBoundsMode == 2)
      f.single(r.g_CecLowPercentile).single(r.g_CecHighPercentile);
    else
      f.single(r.g_CecLowExposure).single(r.g_CecHighExposure);
  }
  // Everything up to here is required. From here on a file may end before the matching-file flag
  // or before any of the three flags after it, and the targets then keep the values they had. An
  // item that is present but unreadable still makes the read fail.
  if (!f.ok) return RunParameterRead::Failed;
  if (!in.atEof()) {
    f.integer(items.dmfFlag);
    if (f.ok && items.dmfFlag != 0) f.integer(items.drinkingWaterShared).text(r.g_DmfFile);
  }
  if (f.ok && !in.atEof()) f.integer(r.g_FemaleStatus);
  if (f.ok && !in.atEof()) f.integer(items.selfCalibrate);
  if (f.ok && !in.atEof()) {
    f.integer(r.g_DataDumpFlag);
    if (f.ok && r.g_DataDumpFlag != 0) f.text(r.g_DataDumpFile);
  }
  return f.ok ? RunParameterRead::Read : RunParameterRead::Failed;
}

// Chooses the scale text whose threshold is the first one above v, the two tables being paired by
// index. For v of 0.5 that is 1.1, entry 7, so kMaxExposureScales[7] is returned. The comparison
// is strict, so a value equal to a threshold moves to the next scale. Zero gives "100", and from
// 11000 up the previous text is kept.
std::string MaxExposureScaleText(float v, const std::string& previous) {
  if (v == 0) return "100";
  static constexpr std::array<float, 12> kThresholds = {1.1e-7f, 1.1e-6f, 1.1e-5f, 1.1e-4f, 1.1e-3f, 0.011f,
                                                        0.11f,   1.1f,    11.0f,   110.0f,  1100.0f, 11000.0f};
  for (std::size_t i = 0; i < kThresholds.size(); ++i)
    if (v < kThresholds[i]) return kMaxExposureScales[i];
  return previous;
}

// ------------------------------------------------------------------ the save and the recall

namespace {

constexpr const char* kFilter = "Tolvane Run Parameter files (*.RP)|*.RP";
constexpr const char* kSaveTitle = "Run Parameter File Save";

}  // namespace

// Besides building the dialog this can change the state: a remembered name that does not end in
// .RP is cleared and not proposed.
plat::FileDialogSpec RunParameterDialog(TolvState& s, const std::string& title) {
  plat::FileDialogSpec d;
  d.title = title;
  d.filter = kFilter;
  d.initialFolder = s.setup.g_WorkingFolder;
  if (plat::endsWithNoCase(s.g_RunParameterFileName, ".RP"))
    d.fileName = s.g_RunParameterFileName;
  else
    s.g_RunParameterFileName.clear();
  return d;
}

// Asks for a name until it is new or the user agrees to overwrite, then writes the file. Status is
// 0 only after a successful write; a cancel, an empty name or a failed write gives 1.
void SaveRunParameterFile(TolvState& s, const RunParameterBoxes& boxes, plat::Ui& ui, int& status) {
  status = 0;
  plat::FileDialogSpec d = RunParameterDialog(s, "Enter Tolvane Run Parameter Filename (Save)");
  std::string name;
  for (;;) {
    const std::optional<std::string> chosen = ui.saveFile(d);
    // Done before the test for a cancel, so that the program folder is current again whichever way
    // the dialog ended.
    plat::setCurrentFolder(s.g_ProgramFolder);
    if (!chosen) {
      status = 1;
      return;
    }
    // Remembered before the overwrite question and the write, so the name is kept even if the user
    // then cancels or the write fails.
    s.g_RunParameterFileName = name = *chosen;
    if (name.empty()) {
      status = 1;
      return;
    }
    if (!plat::fileExists(name)) break;
    const plat::Answer a = ui.msg("File " + name + " already exists. Write over?", "Warning!",
                                  plat::Buttons::YesNoCancel, plat::Icon::Question, 2);
    // Yes goes on to the write and No returns to the dialog with the same name proposed; any other
    // answer ends the save with status 1.
    if (a == plat::Answer::Yes) break;
    if (a != plat::Answer::No) {
      status = 1;
      return;
    }
    d.fileName = name;
  }
  if (!plat::writeFileAtomic(name, RunParameterFileText(s.run, boxes))) {
    ui.msg(plat::withWriteFailure("Error saving Tolvane Run Parameter File " + name + ". Can't write this file."),
           kSaveTitle, plat::Buttons::OK, plat::Icon::Information);
    status = 1;
    return;
  }
  ui.msg("Tolvane Run Parameters saved as file " + name, kSaveTitle, plat::Buttons::OK, plat::Icon::Information);
}

// Loads a chosen file into the run settings and the working folder, then has the form show them.
// The form is filled only after a complete read; a failed read reports status 1 and leaves
// whatever was already read in the settings.
void RecallRunParameterFile(TolvState& s, RecallServices& form, plat::Ui& ui, int& status) {
  status = 0;
  const std::optional<std::string> chosen =
      ui.openFile(RunParameterDialog(s, "Enter Existing Tolvane Run Parameter Filename"));
  plat::setCurrentFolder(s.g_ProgramFolder);
  if (!chosen) {
    status = 1;
    return;
  }
  const std::string name = s.g_RunParameterFileName = *chosen;
  if (name.empty()) {
    status = 1;
    return;
  }
  RunSettings& run = s.run;
  // The file holds no slot 0 for races, seasons and regions, and may hold fewer comment lines than
  // the settings do now. Without this clearing an "all" choice or old comments would survive the
  // recall.
  run.g_CommentLines.fill("");
  run.g_Races.fill(0);
  run.g_Seasons.fill(0);
  run.g_Regions.fill(0);
  plat::ItemReader in;
  if (!in.open(name)) {
    ui.msg("Can't open Run Parameter File " + name, "Read Existing Run Parameter file", plat::Buttons::OK,
           plat::Icon::Exclamation);
    status = 1;
    return;
  }
  // Comes after the open, so a file that can't be opened leaves the form as it was.
  form.clearForm();
  RecalledItems items;
  switch (ReadRunParameterFile(in, run, s.setup.g_WorkingFolder, items)) {
    // Status stays 0 here; the message alone tells the user that nothing was loaded.
    case RunParameterRead::WrongHeader:
      ui.msg("File " + name + " is not a valid run parameter file. Can't load parameters from this file into form",
             "Load Run Parameters", plat::Buttons::OK, plat::Icon::Information);
      return;
    case RunParameterRead::Failed:
      ui.msg("Indeterminate error reading the existing Run Parameter File " + name,
             "Reading Existing Run Parameter file", plat::Buttons::OK, plat::Icon::Exclamation);
      status = 1;
      return;
    case RunParameterRead::Read:
      break;
  }
  // The flag is up only while the controls are being set, so code that looks at it can tell a
  // recall from a user's entry. It must be lowered on every way out, so a return added between
  // these lines would leave it at 1.
  s.RecallInProgress = 1;
  form.setControls(run, items);
  s.RecallInProgress = 0;
}

}  // namespace tolv10
