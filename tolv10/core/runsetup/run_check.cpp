/*
 * Turns the contents of the analysis form into run settings, stopping at the first value that
 * cannot be accepted. CheckRunParameters gathers the state, the window snapshot and the services
 * into one Check, which is passed through two tables of step functions and then to RunSetUp. Each
 * step writes what it accepts into the shared run settings, so a refusal leaves the results of
 * earlier steps in place. The order of the tables matters, because later steps read fields that
 * earlier ones filled, such as the water years, the toxicity basis and the age group. A step that
 * returns false has already set ErrorOut through one of the refusal helpers.
 */
#include "tolv10/core/runsetup/run_check.h"

#include <algorithm>
#include <vector>

#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "tolv10/core/agm/water_files.h"
#include "tolv10/core/driver/iteration_matching.h"
#include "tolv10/core/runsetup/output_names.h"
#include "tolv10/core/runsetup/run_check_steps.h"

namespace tolv10 {

using plat::Answer;
using plat::Buttons;
using plat::Icon;

namespace runcheck {

// Returns false in every case, so a step can end with "return c.refuse(...)" and stop the chain in
// one statement. The focus moves after the message has been shown, and an empty focusOn leaves it
// where it is.
bool Check::refuse(const std::string& text, Icon icon, const std::string& focusOn, const std::string& title) {
  ui.msg(text, title.empty() ? kRunCheckTitle : title, Buttons::OK, icon);
  if (!focusOn.empty()) svc.focus(focusOn);
  ErrorOut = 1;
  return false;
}

// For a user who has just declined to overwrite a file: the question was the message, so no second
// one follows, but ErrorOut still marks the check as stopped.
bool Check::refuseQuietly(const std::string& focusOn) {
  if (!focusOn.empty()) svc.focus(focusOn);
  ErrorOut = 1;
  return false;
}

// Brings the analysis form back into use before the chain stops. It shows no message, so the
// caller has to do that first.
bool Check::failureTail() {
  svc.unloadProgress();
  svc.enableAnalysisForm(true);
  svc.showAnalysisForm();
  ErrorOut = 1;
  return false;
}

// Changes the snapshot and the visible control together, so that later reads of the snapshot, such
// as the path built from txtSPD, match what the user sees.
void Check::setText(std::string& box, const std::string& control, const std::string& text) {
  box = text;
  svc.setText(control, text);
}

// The name is joined to the folder with no separator between them, so g_WorkFolder has to end in
// one. A name that already has a folder is kept as it is.
std::string Check::inWorkFolder(const std::string& name) const {
  return plat::hasFolder(name) ? name : run.g_WorkFolder + name;
}

// Does its own refusing, so a caller only has to pass the false result on.
bool Check::travels(const std::string& path, const std::string& focusOn) {
  if (plat::canTravelQuoted(path)) return true;
  return refuse("The name " + path +
                    " holds a double quote (\") or a line end, which the analysis cannot read. Rename the file or "
                    "folder and try again.",
                Icon::Exclamation, focusOn);
}

// The bound also keeps every result inside a 32-bit int, so the casts to int made by the steps
// cannot overflow. Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
long long whole(const std::string& text) {
  constexpr long long kBound = 1000000000;  // far beyond every range tested; sums stay exact
  return std::clamp(plat::roundHalfEven(plat::val(text)), -kBound, kBound);
}

// Only the value 1 counts; a third state such as 2 is treated as not checked.
bool checked(int box) { return box == 1; }

}  // namespace runcheck

using runcheck::Check;
using runcheck::checked;
using runcheck::whole;

namespace {

// ------------------------------------------------------------------ run settings

bool checkAnalysisName(Check& c) {
  // Stored before the test, so a refused empty name also replaces the earlier one in the state.
  c.run.g_AnalysisName = c.w.txtAnalysis;
  if (c.w.txtAnalysis.empty())
    return c.refuse("You must name the analysis to be conducted.", Icon::Exclamation, "txtAnalysis");
  return true;
}

// Applies only when a participant is asked for, that is, when participantId is above 0. The seed
// is rounded first, so a text of 0.4 counts as 0 and is refused too.
bool checkSeedForIndividualRecords(Check& c) {
  if (c.participantId > 0 && whole(c.w.txtSeed) == 0) {
    // The records form is hidden before the message, because the focus then goes to the seed box
    // on the analysis form.
    c.svc.hideIndividualRecs();
    return c.refuse(
        "You cannot reproduce individual records (or any Tolvane Analysis) when the Monte Carlo seed is set to 0.",
        Icon::Information, "txtSeed");
  }
  return true;
}

// A data-dump name is a file name in the working folder: no folder, drive or character a
// file name cannot hold.
bool dataDumpNameIsSound(const std::string& name) {
  if (name.find_first_of(":\\/?*<>|\"") != std::string::npos) return false;
  // Without the cast, a byte of 128 or more would be negative where char is signed, and accented
  // letters would be rejected as control characters.
  return std::none_of(name.begin(), name.end(), [](char ch) { return static_cast<unsigned char>(ch) < 32; });
}

bool checkDataDumpFile(Check& c) {
  // Cleared first and set again only at the end, so that every early return, refusal or not,
  // leaves the dump switched off.
  c.run.g_DataDumpFlag = 0;
  // Only types 1, 2 and 4 write a dump; a box left checked for another type is ignored.
  const int type = c.run.g_AnalysisType;
  if (c.w.chkDataDump == 0 || (type != 1 && type != 2 && type != 4)) return true;
  const std::string name = plat::trim(c.w.txtDataDump);
  if (name.empty())
    return c.refuse("If you want to generate a data dump with this analysis, you must provide a file name",
                    Icon::Information, "txtDataDump");
  if (!dataDumpNameIsSound(name)) {
    // This case shows its own message because failureTail has none; unlike the refusals around it,
    // it also restores the analysis form.
    c.ui.msg("Error in Data Dump FileName " + name, kRunCheckTitle, Buttons::OK, Icon::Information);
    return c.failureTail();
  }
  // The folder can be put in front without inWorkFolder, since the name test has already ruled out
  // separators and drive colons.
  const std::string path = c.run.g_WorkFolder + name;
  // The question is asked only when the file exists, and only a No stops the check.
  if (plat::fileExists(path) &&
      c.ui.msg("Data Dump file " + path + "  already exists. Write over?", kRunCheckTitle, Buttons::YesNo,
               Icon::Information) == Answer::No)
    return c.refuseQuietly();
  c.run.g_DataDumpFlag = 1;
  c.run.g_DataDumpFile = path;
  c.run.g_DataDumpName = name;
  return true;
}

// Zero years means that the run has no advanced water, which is also the result when the box is on
// but no .PE1 file is named. checkDietaryFiles relies on this count, so this step has to come
// before it.
bool readWaterYears(Check& c) {
  c.run.g_NPEYears = 0;
  if (c.w.chkAdvancedWater == 0 || c.run.g_PE1File.empty()) return true;
  Pe1Header header;
  // A header whose last year precedes its first is treated like an unreadable one, so the range
  // used below holds at least one year.
  if (!ReadPe1Header(c.run.g_PE1File, header) || header.years.last < header.years.first)
    return c.refuse("Can't read the water years of the water residue file " + c.run.g_PE1File +
                        ". Please respecify it under the advanced water options.",
                    Icon::Exclamation, "chkAdvancedWater");
  if (!c.travels(c.run.g_PE1File, "chkAdvancedWater") || !c.travels(c.run.g_PE2File, "chkAdvancedWater")) return false;
  // Every day of those years must be in the .PE2: a missing day would count as no water.
  std::vector<float> series;
  // The series is read only to learn whether it is complete; the values are dropped on return, and
  // just the year range is kept.
  std::string fault;
  if (!ReadWaterSeries(c.run.g_PE2File, c.run.g_PE1File, header.years, series, fault))
    return c.refuse(fault, Icon::Exclamation, "chkAdvancedWater");
  c.run.g_PEFirstYear = header.years.first;
  c.run.g_PELastYear = header.years.last;
  c.run.g_NPEYears = header.years.count();
  return true;
}

// Settles the residue file and the optional matching file. With Dietary off it clears the residue
// file and instead makes sure that some other source of exposure is left.
bool checkDietaryFiles(Check& c) {
  c.run.g_DrinkingWaterFromDmf = 0;
  if (!checked(c.w.chkDietary)) {
    c.run.g_ResidueFile.clear();
    // Either non-dietary exposure or at least one water year from readWaterYears is enough to go
    // on without dietary data.
    if (c.w.chkNonDietary == 0 && c.run.g_NPEYears == 0)
      return c.refuse("At a minimum you must include Dietary, Advanced Water, or Non-dietary analysis.",
                      Icon::Exclamation, "", "Insufficient information to procede");
    return true;
  }
  const std::string& name = c.w.txtResFile;
  c.run.g_ResidueFileName = name;
  if (name.empty())
    return c.refuse("You must name provide the name of the dietary residue file (*.R10).", Icon::Exclamation,
                    "txtResFile");
  // The extension is optional here, but a name without one must still exist exactly as typed. Case
  // does not matter, so .r10 passes; substr(1) drops the dot before the comparison.
  if (plat::hasExtension(name)) {
    const std::string ext = plat::upper(plat::extensionOf(name).substr(1));
    if (ext != "R10")
      return c.refuse("Residue file has invalid extension (" + ext + "). Must be *.R10.", Icon::Exclamation,
                      "txtResFile");
  }
  if (!plat::fileExists(name))
    return c.refuse("Can't find residue file " + name +
                        ". Please respecify or check this file.\r\nNote: You can respecify this file by clicking the "
                        "dietary analysis check box off and then on again.",
                    Icon::Exclamation, "txtResFile");
  if (!c.travels(name, "txtResFile")) return false;
  c.run.g_ResidueFile = name;
  // With the matching box off, the old file name is cleared so that it cannot carry over from an
  // earlier check.
  if (!checked(c.w.chkDMF)) {
    c.run.g_DmfFile.clear();
    return true;
  }
  c.run.g_DmfFile = plat::trim(c.w.txtDMF);
  // The conditional covers the whole "and" expression: the flag is 1 only when the box is checked
  // and a matching file is named, otherwise 0.
  c.run.g_DrinkingWaterFromDmf = checked(c.w.chkDrinkingWaterShared) && !c.run.g_DmfFile.empty() ? 1 : 0;
  if (!c.run.g_DmfFile.empty() && !plat::fileExists(c.run.g_DmfFile))
    return c.refuse("Can't find Dietary Matching File" + c.run.g_DmfFile + ". Please respecify or check this file.",
                    Icon::Exclamation, "txtDMF");
  // Only a length above zero goes on to the content check, which also keeps a negative length from
  // becoming a huge std::size_t.
  if (const long long length = plat::fileLength(c.run.g_DmfFile); length > 0) {
    const std::string fault = MatchingFileFault(c.run.g_DmfFile, static_cast<std::size_t>(length));
    if (!fault.empty()) return c.refuse(fault, Icon::Exclamation, "txtDMF");
  }
  return c.travels(c.run.g_DmfFile, "txtDMF");
}

// Runs whether or not Dietary is checked, so a potency of 0 also stops a run that has only water
// or non-dietary exposure.
bool checkDietaryPotency(Check& c) {
  const double potency = plat::val(c.w.txtPotency);
  if (potency <= 0)
    return c.refuse("Dietary residue potency value must be greater than 0.", Icon::Exclamation, "txtPotency");
  c.run.g_DietaryPotency = static_cast<float>(potency);
  return true;
}

// The file is optional and an empty box passes. The stored name matters again in checkSeasons,
// which then insists on a season for type 1.
bool checkAgmFile(Check& c) {
  c.run.g_AgmFile = c.w.txtAGM;
  if (c.w.txtAGM.empty()) return true;
  if (!plat::fileExists(c.w.txtAGM))
    return c.refuse("Can't find " + c.w.txtAGM + " in designated directory.", Icon::Exclamation, "",
                    "Can't continue.");
  return c.travels(c.w.txtAGM, "txtAGM");
}

// Screen and Printer clear the report file, while Disk needs a name. Any other text in the combo
// box passes and leaves both settings as they were.
bool checkReportDestination(Check& c) {
  if (c.w.cmbSPD == "Screen" || c.w.cmbSPD == "Printer") {
    c.run.g_ReportDestination = c.w.cmbSPD == "Screen" ? "S" : "P";
    c.run.g_ReportFile.clear();
    return true;
  }
  if (c.w.cmbSPD != "Disk") return true;
  c.run.g_ReportDestination = "D";
  if (c.w.txtSPD.empty())
    return c.refuse("No output file is specified for saving your reports to disk. Please specify.",
                    Icon::Exclamation, "txtSPD", "Warning.");
  // The extension is settled before the path is built, so the overwrite question, the stored path
  // and the text box all agree on one name.
  c.setText(c.w.txtSPD, "txtSPD", NormaliseFileExtension(c.w.txtSPD, "TXT"));
  const std::string path = c.inWorkFolder(c.w.txtSPD);
  // The overwrite question is left out when only saving and in a single-individual calculation.
  // Any answer but Yes stops the check and returns the user to the name.
  if (c.participantId == 0 && c.mode != CheckMode::Save && plat::fileExists(path) &&
      c.ui.msg("Report file already exists under the file name " + path + ".  Do you want to write over this file?",
               kRunCheckTitle, Buttons::YesNo, Icon::Question) != Answer::Yes)
    return c.refuseQuietly("txtSPD");
  if (!c.travels(path, "txtSPD")) return false;
  c.run.g_ReportFile = path;
  return true;
}

// ------------------------------------------------------------------ analysis periods

bool checkAnalysisPeriods(Check& c) {
  // All three start at zero, so a period that the analysis type does not use reads as 0 and not as
  // a value left from an earlier check.
  c.first = c.last = c.combined = 0;
  RunCheckWindow& w = c.w;
  // The same three boxes mean different things by type: txtWeek1 is a day of the year for types 2
  // and 3, and txtWeek2 is a number of days for type 9.
  const long long w1 = whole(w.txtWeek1), w2 = whole(w.txtWeek2), n = whole(w.txtSlide);
  // Converts to int, whatever the name suggests; the callers test the range first.
  const auto i16 = [](long long v) { return static_cast<int>(v); };
  const auto refuse = [&c](const std::string& text, const std::string& focus) {
    return c.refuse(text, Icon::Exclamation, focus);
  };
  const std::string firstWeekAndCount =
      "You must specify the first week (1-52) and the number of combined weeks (<=52) to conduct this analysis.";
  const std::string xDays = "You must specify 'X', the number of days over which exposure is to be computed.";
  const std::string lastPlusCount = "The last week plus the number of combined weeks cannot exceed 53.";
  // Types 4, 8 and 9: the first week and the number of combined weeks.
  const auto weekAndCount = [&]() {
    if (w1 <= 0 || n <= 0) return refuse(firstWeekAndCount, "txtWeek1");
    if (w1 > 52)
      return refuse("To conduct an analysis for one or more weeks, the first week must be in the range 1-52.",
                    "txtWeek1");
    if (n > 52)
      return refuse(
          "To conduct an analysis for one or more weeks, the number of combined weeks must be in the range 1-52.",
          "txtSlide");
    // The combined weeks run from w1 to w1 + n - 1, which may not pass week 52. Week 40 with 13
    // weeks gives 53 and ends in week 52, so it passes; week 41 with 13 gives 54 and is refused.
    if (w1 + n > 53) return refuse("The first week plus the number of combined weeks cannot exceed 53.", "txtSlide");
    return true;
  };
  switch (c.run.g_AnalysisType) {
    // This type takes no period, so the boxes are emptied and the three results stay 0.
    case 1:
      c.setText(w.txtWeek1, "txtWeek1", "");
      c.setText(w.txtWeek2, "txtWeek2", "");
      c.setText(w.txtSlide, "txtSlide", "");
      return true;
    case 2:
      c.setText(w.txtWeek2, "txtWeek2", "");
      c.setText(w.txtSlide, "txtSlide", "");
      if (w1 < 1 || w1 > 365)
        return refuse(
            "You must specify a specific day of the year (1-365) to conduct an daily analysis for that day.",
            "txtWeek1");
      c.first = i16(w1);
      return true;
    case 3:
      c.setText(w.txtSlide, "txtSlide", "");
      // The first day stops at 364 because the last day has to be later and may not pass 365.
      if (w1 < 1 || w1 > 364)
        return refuse("You must specify a specific day of the year (1-364) to begin the sequential day analysis.",
                      "txtWeek1");
      c.first = i16(w1);
      // The last day must be strictly later than the first; for a first day of 100 the message
      // asks for 101-365.
      if (w2 <= c.first || w2 > 365)
        return refuse("You must specify a specific day of the year (" + std::to_string(c.first + 1) +
                          "-365) to end the sequential day analysis.",
                      "txtWeek2");
      c.last = i16(w2);
      return true;
    case 4:
    case 8:
      c.setText(w.txtWeek2, "txtWeek2", "");
      if (!weekAndCount()) return false;
      c.first = i16(w1);
      c.combined = i16(n);
      return true;
    case 9:
      // For this type txtWeek2 holds X, a number of days, and it is kept in the field that other
      // types use for the last week or day.
      if (w2 <= 0) return refuse(xDays, "txtWeek2");
      if (w2 <= 32767) c.last = i16(w2);
      // Stricter than weekAndCount, which would accept a single week; here at least two combined
      // weeks are needed.
      if (w1 <= 0 || n <= 1) return refuse(firstWeekAndCount, "txtWeek1");
      if (!weekAndCount()) return false;
      // The window of X days must fit in the N weeks the driver computes.
      if (w2 > 7 * n) return refuse(xDays, "txtWeek2");
      c.first = i16(w1);
      c.combined = i16(n);
      return true;
    case 5:
      if (w1 < 1 || w2 < 1)
        return refuse("You must specify first and last weeks of the year (1-52) for which sequential weekly analyses "
                      "are to be computed.",
                      "txtWeek1");
      // Equal weeks are refused here, whereas types 6 and 7 accept them.
      if (w2 <= w1)
        return refuse("To conduct sequential weekly analyses for a specific set of weeks, the second week must "
                      "greater than the first week.",
                      "txtWeek2");
      if (w1 > 52 || w2 > 52)
        return refuse("To conduct sequential weekly analyses for a specific set of weeks, both weeks must be in the "
                      "range 1-52.",
                      "txtWeek2");
      if (n < 1 || n > 13)
        return refuse("To conduct sequential weekly analyses for a specific set of weeks, the number of combined "
                      "weeks must be in the range 1-13.",
                      "txtSlide");
      // The last group of n weeks starts in week w2 and must end by week 52: 48 with 5 weeks gives
      // 53 and passes, 48 with 6 is refused.
      if (w2 + n > 53) return refuse(lastPlusCount, "txtWeek2");
      break;
    case 6:
    case 7: {
      const std::string weeks =
          "You must specify first and last weeks of the year (1-52) for which sequential, multiple weekly analyses "
          "are to be computed.";
      if (w1 < 1 || w2 < 1) return refuse(weeks, "txtWeek1");
      if (w1 > 52 || w2 > 52) return refuse(weeks, "txtWeek1");
      if (w2 < w1) return refuse("The second week must greater than the first week.", "txtWeek2");
      // Type 6 needs at least two combined weeks and type 7 accepts one; the message takes its
      // lower limit from the same value.
      const int least = c.run.g_AnalysisType == 6 ? 2 : 1;
      if (n < least || n > 13)
        return refuse("You must specify the number of combined weeks (" + std::to_string(least) +
                          "-13) for which the exposure analysis is to computed during each sequential analysis.",
                      "txtSlide");
      if (w2 + n > 53) return refuse(lastPlusCount, "txtWeek2");
      break;
    }
    default:
      return true;
  }
  // Reached only by types 5, 6 and 7 after all their tests, so a refusal in those types leaves the
  // three results at 0.
  c.first = i16(w1);
  c.last = i16(w2);
  c.combined = i16(n);
  return true;
}

// ------------------------------------------------------------------ applicator, outputs, endpoints, Monte Carlo

bool checkApplicatorAge(Check& c) {
  // Without non-dietary exposure the stored minimum age is left unchanged. takeAgeGroup compares
  // against it later, so this step belongs before the population steps.
  if (!checked(c.w.chkNonDietary)) return true;
  const long long age = whole(c.w.txtApplicatorAge);
  if (!plat::isNumeric(c.w.txtApplicatorAge) || age < 14 || age > 25)
    return c.refuse("Minimum age of applicator must be entered (14-25)", Icon::Exclamation, "txtApplicatorAge",
                    "Tolvane run parameters");
  c.run.g_MinApplicatorAge = static_cast<int>(age);
  return true;
}

bool checkPlotFile(Check& c) {
  // A single-individual calculation saves no plot, so the names are cleared even when the box is
  // checked.
  if (!checked(c.w.chkSavePlot) || c.participantId != 0) {
    c.run.g_PlotFile.clear();
    c.run.g_MoeCsvFile.clear();
    c.run.g_PlotFileName.clear();
    return true;
  }
  const int type = c.run.g_AnalysisType;
  // These are the types that run over a sequence of days or weeks; they save a CSV summary instead
  // of a plot file.
  const bool csv = type == 3 || type == 5 || type == 6 || type == 7;
  const std::string ext = csv ? "CSV" : "PLT";
  if (c.w.txtPlotFN.empty())
    return c.refuse(csv ? "You must provide a valid file name for the CSV summary file if you wish to save it."
                        : "You must provide a valid file name for the plot file if you wish to save it.",
                    Icon::Exclamation, "");
  const std::string name = NormaliseFileExtension(c.w.txtPlotFN, ext);
  c.run.g_PlotFileName = name;
  std::string second;
  // Cutting four characters relies on the name ending in .CSV after normalising. RUN.CSV gives
  // RUNMOE.CSV with NOEL and RUNRDF.CSV with any other choice.
  if (csv) second = name.substr(0, name.size() - 4) + (c.w.cmbMOE == "NOEL" ? "MOE.CSV" : "RDF.CSV");
  const std::string path = c.inWorkFolder(name);
  // Cancel has the same effect as No: anything but Yes stops the check and puts the focus on the
  // file name.
  if (c.mode != CheckMode::Save && plat::fileExists(path) &&
      c.ui.msg(ext + " file already exist under the file name " + path + ".  Do you want to write over this file?",
               kRunCheckTitle, Buttons::YesNoCancel, Icon::Question, 2) != Answer::Yes)
    return c.refuseQuietly("txtPlotFN");
  if (!c.travels(path, "txtPlotFN")) return false;
  c.run.g_PlotFile = path;
  c.run.g_MoeCsvFile = c.inWorkFolder(second);
  return true;
}

// Has to run before checkRoutesInTotal, which reads the non-dietary letter set here.
bool takeIncludedParts(Check& c) {
  c.run.g_IncludeDietary = checked(c.w.chkDietary) ? "Y" : "N";
  c.run.g_IncludeNonDietary = checked(c.w.chkNonDietary) ? "Y" : "N";
  return true;
}

bool takeComments(Check& c) {
  SplitCommentLines(c.w.txtComment, c.run);
  return true;
}

// The dermal and inhalation values must be positive only when non-dietary exposure is included;
// otherwise they are stored as read.
bool checkToxicityEndpoints(Check& c) {
  const double oral = plat::val(c.w.txtMOEOral), dermal = plat::val(c.w.txtMOEDerm),
               inhal = plat::val(c.w.txtMOEInhal);
  if (oral <= 0)
    return c.refuse("Oral NOEL or RfD value must be greater than zero. Use 1 if not needed.", Icon::Exclamation,
                    "txtMOEOral");
  if (checked(c.w.chkNonDietary)) {
    if (dermal <= 0)
      return c.refuse("Dermal NOEL or RfD value must be greater than zero. Use 1 if not needed.", Icon::Exclamation,
                      "txtMOEDerm");
    if (inhal <= 0)
      return c.refuse("Inhalation NOEL or RfD value must be greater than zero. Use 1 if not needed.",
                      Icon::Exclamation, "txtMOEInhal");
  }
  RunSettings& r = c.run;
  const bool rfd = c.w.cmbMOE == "RfD";
  r.g_ToxBasis = rfd ? "R" : "N";
  const float o = static_cast<float>(oral), d = static_cast<float>(dermal), i = static_cast<float>(inhal);
  // The values go to one basis and the other is set to zero, so nothing stays behind when the user
  // switches. An oral value of 0.5 under RfD gives g_RfdOral 0.5 and g_NoelOral 0.
  r.g_RfdOral = rfd ? o : 0;
  r.g_RfdDermal = rfd ? d : 0;
  r.g_RfdInhal = rfd ? i : 0;
  r.g_NoelOral = rfd ? 0 : o;
  r.g_NoelDermal = rfd ? 0 : d;
  r.g_NoelInhal = rfd ? 0 : i;
  return true;
}

bool checkRoutesInTotal(Check& c) {
  RunSettings& r = c.run;
  r.g_IncludeOral = c.w.chkIncludeOral;
  r.g_IncludeInhal = c.w.chkIncludeInhal;
  r.g_IncludeDermal = c.w.chkIncludeDermal;
  // Adding the boxes gives a count only as long as each holds 0 or 1.
  int count = r.g_IncludeOral + r.g_IncludeInhal + r.g_IncludeDermal;
  // Without non-dietary exposure the oral route is switched on whatever the boxes say. The count
  // of 1 also means that neither refusal below can occur.
  if (r.g_IncludeNonDietary == "N") {
    count = 1;
    r.g_IncludeOral = 1;
  }
  r.g_IncludedRouteCount = count;
  const int type = r.g_AnalysisType;
  if ((type == 8 || type == 9) && count == 0)
    return c.refuse(
        "When you are conducting an exposure analysis to find the maximum daily or weekly exposure for each "
        "individual in the assigned time period, you must check the exposure routes that are to be combined and "
        "used as the basis for the maximum exposure amount. (Under 'margin of exposure calculations,' see boxes "
        "labeled 'include in total calc.') ",
        Icon::Information, "", "Warning!");
  // The reference doses need comparing only on the RfD basis and when two or more routes are added
  // together.
  if (r.g_ToxBasis != "R" || count <= 1) return true;
  bool differ = false;
  // With three routes, two comparisons against oral are enough, since both being equal makes all
  // three equal. Exact float comparison works here because equal entries are converted in the same
  // way.
  if (r.g_IncludeOral && r.g_IncludeInhal && r.g_IncludeDermal)
    differ = r.g_RfdOral != r.g_RfdInhal || r.g_RfdOral != r.g_RfdDermal;
  else if (r.g_IncludeOral && r.g_IncludeInhal)
    differ = r.g_RfdOral != r.g_RfdInhal;
  else if (r.g_IncludeOral && r.g_IncludeDermal)
    differ = r.g_RfdOral != r.g_RfdDermal;
  else if (r.g_IncludeInhal && r.g_IncludeDermal)
    differ = r.g_RfdInhal != r.g_RfdDermal;
  if (!differ) return true;
  // All three boxes are cleared, in the snapshot and on the form, so the user has to choose the
  // combination afresh.
  for (auto [box, name] : {std::pair{&c.w.chkIncludeOral, "chkIncludeOral"},
                           std::pair{&c.w.chkIncludeInhal, "chkIncludeInhal"},
                           std::pair{&c.w.chkIncludeDermal, "chkIncludeDermal"}}) {
    *box = 0;
    c.svc.setCheck(name, 0);
  }
  return c.refuse("Sorry. You cannot combine exposure pathways using different RfD's.", Icon::Exclamation, "",
                  "Exposure run parameters");
}

bool checkMonteCarloSettings(Check& c) {
  c.run.g_UseSecondFactor = c.w.chkUseSecond;
  const long long iterations = whole(c.w.txtNSIMS);
  // The accepted range is 1 to 5000, tested after rounding, so 5000.4 passes as 5000.
  if (iterations <= 0 || iterations > 5000)
    return c.refuse("Number of Monte Carlo iterations must be greater than zero.", Icon::Exclamation, "txtNSIMS");
  c.run.g_NIterations = static_cast<int>(iterations);
  const long long seed = whole(c.w.txtSeed);
  if (seed < 0 || seed > 1000)
    return c.refuse("Seed value for MCA must be between 0 and 1000.", Icon::Information, "txtSeed", "Invalid Seed");
  c.run.g_Seed = static_cast<int>(seed);
  if (!c.w.optRNGMS && !c.w.optRNGMT && !c.w.optRNGMT2)
    return c.refuse("You must designate the Random Number Generator type.", Icon::Information, "optRNGMS",
                    "No Random Number Generator Designated");
  // If more than one button is set, optRNGMT wins over optRNGMT2, and optRNGMS gives 0 only when
  // neither of them is chosen.
  c.run.g_RngType = c.w.optRNGMT ? 1 : c.w.optRNGMT2 ? 2 : 0;
  return true;
}

// Takes the settings as they stand; nothing here can refuse the run.
bool takeWeightAndMaximumSettings(Check& c) {
  RunSettings& r = c.run;
  r.g_DivideByBodyWeight = c.w.chkbw;
  r.g_UseStatWeights = c.w.chkStatWts;
  r.g_SelfCalibrate = checked(c.w.chkSelfCal) ? 1 : 0;
  r.g_MaxExpDermal = static_cast<float>(plat::val(c.w.cmbMaxExpDermal));
  r.g_MaxExpOral = static_cast<float>(plat::val(c.w.cmbMaxExpOral));
  r.g_MaxExpInhal = static_cast<float>(plat::val(c.w.cmbMaxExpInhal));
  return true;
}

// ------------------------------------------------------------------ population

constexpr const char* kPopulationTitle = "Tolvane Run Parameters";

bool checkOtherAges(Check& c) {
  if (!c.w.optOther) return true;
  const auto refuse = [&c](const std::string& text, const std::string& focus) {
    return c.refuse(text, Icon::Exclamation, focus, kPopulationTitle);
  };
  // The text is tested before the number because 0 is a valid age, so the range test alone could
  // not tell an entered 0 from an entry that is no number.
  if (!plat::isNumeric(c.w.txtOtherYear1)) return refuse("Age in years must be specified (0-100)", "txtOtherYear1");
  const long long low = whole(c.w.txtOtherYear1);
  if (low < 0 || low > 99) return refuse("Low age (years) must be specified (0-99)", "txtOtherYear1");
  const std::string lowText = std::to_string(low);
  if (!plat::isNumeric(c.w.txtOtherYear2))
    return refuse("Age in years must be specified (" + lowText + "-100 years)", "txtOtherYear2");
  const long long high = whole(c.w.txtOtherYear2);
  // The high age may equal the low one, which selects a single year. The message repeats the low
  // age: for 5 it asks for 5-100.
  if (high < low || high > 100)
    return refuse("High age in years must be specified in range (" + lowText + "-100)", "txtOtherYear2");
  c.otherLow = static_cast<int>(low);
  c.otherHigh = static_cast<int>(high);
  return true;
}

// Works by exclusion: choosing one sex switches off the other, and optMF leaves both on. With none
// of the three chosen, the earlier settings stay.
bool takeSexes(Check& c) {
  if (c.w.optMF || c.w.optMale || c.w.optFemale) {
    c.run.g_IncludeMales = c.w.optFemale ? 0 : 1;
    c.run.g_IncludeFemales = c.w.optMale ? 0 : 1;
  }
  return true;
}

// Sets both flags from the chosen button, or leaves both alone when no button is chosen.
void readNursing(Check& c) {
  if (c.w.optAllInfants) {
    c.run.g_IncludeNursing = c.run.g_IncludeNonNursing = 1;
  } else if (c.w.optNursing) {
    c.run.g_IncludeNursing = 1;
    c.run.g_IncludeNonNursing = 0;
  } else if (c.w.optNonNursing) {
    c.run.g_IncludeNursing = 0;
    c.run.g_IncludeNonNursing = 1;
  }
}

// Looks the chosen button up in a table and copies its row. The first chosen row wins; if no row
// matches, the ages from checkOtherAges are used with group code 7.
bool takeAgeGroup(Check& c) {
  struct Group {
    // A pointer to a member lets each row name its own option button, which the loop then reads
    // from the window.
    bool RunCheckWindow::*option;
    int code, low, high;
    // True when the nursing choice applies to the group; for the others both nursing flags are set
    // to 0.
    bool nursing;
    int applicators;
  };
  static constexpr Group kGroups[] = {
      {&RunCheckWindow::optChildren1_2, 2, 1, 2, true, 0},   {&RunCheckWindow::optInfants, 1, 0, 0, true, 0},
      {&RunCheckWindow::optChildren3_6, 3, 3, 5, false, 0},  {&RunCheckWindow::optchildren7_12, 4, 6, 12, false, 0},
      {&RunCheckWindow::optTeens, 5, 13, 19, false, 1},      {&RunCheckWindow::optAdults20_49, 6, 20, 49, false, 1},
      {&RunCheckWindow::optAdults50, 9, 50, 99, false, 1},   {&RunCheckWindow::optFemale13_49, 8, 13, 49, false, 1},
  };
  RunSettings& r = c.run;
  r.g_ApplicatorsInPopulation = 0;
  for (const Group& g : kGroups) {
    if (!(c.w.*g.option)) continue;
    r.g_AgeGroupCode = g.code;
    r.g_AgeLow = g.low;
    r.g_AgeHigh = g.high;
    if (g.nursing) {
      readNursing(c);
    } else {
      r.g_IncludeNursing = r.g_IncludeNonNursing = 0;
    }
    r.g_ApplicatorsInPopulation = g.applicators;
    return true;
  }
  r.g_AgeGroupCode = 7;
  r.g_AgeLow = c.otherLow;
  r.g_AgeHigh = c.otherHigh;
  // The nursing choice counts when the range starts at 3 or below.
  if (r.g_AgeLow <= 3) readNursing(c);
  // The group can hold applicators when its oldest age reaches the minimum: with a minimum of 16,
  // ages 5-15 give 0 and ages 5-16 give 1.
  r.g_ApplicatorsInPopulation = r.g_AgeHigh >= r.g_MinApplicatorAge ? 1 : 0;
  return true;
}

// Needs the sexes and the age group from the two steps before it. The status stays 0 unless the
// population is female only and in a suitable age group.
bool takeFemaleStatus(Check& c) {
  RunSettings& r = c.run;
  r.g_FemaleStatus = 0;
  if (r.g_IncludeFemales != 1 || r.g_IncludeMales != 0) return true;
  const int g = r.g_AgeGroupCode;
  // A free age range qualifies only when it lies wholly within 13-49; 13-50 leaves the status at
  // 0.
  if (g == 5 || g == 6 || g == 8 || (g == 7 && r.g_AgeLow >= 13 && r.g_AgeHigh <= 49)) {
    if (c.w.optAllFemales) r.g_FemaleStatus = 1;
    else if (c.w.optNotPregLac) r.g_FemaleStatus = 2;
    else if (c.w.optPregnant) r.g_FemaleStatus = 3;
    else if (c.w.optLactating) r.g_FemaleStatus = 4;
  }
  return true;
}

bool checkSeasons(Check& c) {
  RunSettings& r = c.run;
  // Slot 0 stands for the whole year and slots 1 to 4 for the single seasons. Clearing first makes
  // the two choices exclude each other.
  r.g_Seasons.fill(0);
  if (checked(c.w.chkSeasonAll)) {
    r.g_Seasons[0] = 1;
  } else {
    r.g_Seasons[1] = checked(c.w.chkSpring) ? 1 : 0;
    r.g_Seasons[2] = checked(c.w.chkSummer) ? 1 : 0;
    r.g_Seasons[3] = checked(c.w.chkFall) ? 1 : 0;
    r.g_Seasons[4] = checked(c.w.chkWinter) ? 1 : 0;
  }
  const auto& names = c.s.AgeGroupNames;
  // The code comes from takeAgeGroup. It is compared with the size of the list before indexing,
  // and a code beyond the list gives an empty name.
  const auto code = static_cast<std::size_t>(r.g_AgeGroupCode);
  r.g_PopulationName = code < names.size() ? names[code] : "";
  // A missing season is refused only for type 1 with an AGM file; in other cases the check goes on
  // with every season at 0.
  if (!r.g_AgmFile.empty() && r.g_AnalysisType == 1 &&
      std::none_of(r.g_Seasons.begin(), r.g_Seasons.end(), [](int v) { return v == 1; }))
    return c.refuse("You must check All Year or one Season.", Icon::Exclamation, "chkSeasonAll", "Can't continue.");
  return true;
}

bool checkRaces(Check& c) {
  RunSettings& r = c.run;
  r.g_Races.fill(0);
  if (checked(c.w.chkRaceAll)) {
    // This also sets slot 0, which the single choices leave at 0, so slot 0 shows that all races
    // were chosen.
    r.g_Races.fill(1);
  } else {
    r.g_Races[1] = checked(c.w.chkRaceHisp) ? 1 : 0;
    r.g_Races[2] = checked(c.w.chkRaceWhite) ? 1 : 0;
    r.g_Races[3] = checked(c.w.chkRaceBlack) ? 1 : 0;
    r.g_Races[4] = checked(c.w.chkRaceOther) ? 1 : 0;
  }
  // Starts at slot 1, because slot 0 is not a race of its own.
  if (std::none_of(r.g_Races.begin() + 1, r.g_Races.end(), [](int v) { return v == 1; }))
    return c.refuse("You must check at least one Race.", Icon::Exclamation, "chkRaceAll", "Can't continue.");
  return true;
}

bool checkRegions(Check& c) {
  RunSettings& r = c.run;
  r.g_Regions.fill(0);
  // A missing region count falls back to 9, and a larger one is cut to 9, so the index stays
  // inside the ten check boxes.
  const int n = c.s.support.g_NRegions > 0 ? std::min(c.s.support.g_NRegions, 9) : 9;
  // When box 0 is checked every slot up to n becomes 1; otherwise each slot takes its own box.
  // With n = 4, slots 5 to 9 stay 0.
  for (int k = 0; k <= n; ++k)
    r.g_Regions[static_cast<std::size_t>(k)] = checked(c.w.chkRegion[0]) ? 1 : c.w.chkRegion[static_cast<std::size_t>(k)];
  if (std::all_of(r.g_Regions.begin(), r.g_Regions.begin() + n + 1, [](int v) { return v == 0; }))
    return c.refuse("You must specify at least one region.", Icon::Exclamation, "chkRegion(0)", "Can't continue.");
  return true;
}

using Step = bool (*)(Check&);

// The run settings in the order the analysis form is checked, then the population choice.
constexpr Step kRunSteps[] = {checkAnalysisName,       checkSeedForIndividualRecords,
                              checkDataDumpFile,       readWaterYears,
                              checkDietaryFiles,       checkDietaryPotency,
                              checkAgmFile,            checkReportDestination,
                              checkAnalysisPeriods,    checkApplicatorAge,
                              checkPlotFile,           takeIncludedParts,
                              takeComments,            checkToxicityEndpoints,
                              checkRoutesInTotal,      checkMonteCarloSettings,
                              takeWeightAndMaximumSettings};
// The order is binding: takeAgeGroup needs the ages from checkOtherAges, takeFemaleStatus needs
// the sexes and the group, and checkSeasons needs the group code.
constexpr Step kPopulationSteps[] = {checkOtherAges, takeSexes,  takeAgeGroup, takeFemaleStatus,
                                     checkSeasons,   checkRaces, checkRegions};

// Stops at the first step that returns false, so the user sees one refusal at a time. Taking the
// table by reference keeps its array length, which lets one function serve both tables.
bool runAll(Check& c, const auto& steps) {
  for (Step step : steps)
    if (!step(c)) return false;
  return true;
}

}  // namespace

void SplitCommentLines(const std::string& text, RunSettings& run) {
  // Clears every slot, so a shorter comment does not leave lines of a longer one behind.
  run.g_CommentLines.fill("");
  const std::string t = plat::replaceAll(text, "\"", "'");
  // Lines are stored from slot 1, so slot 0 stays empty and the array must reach index 10.
  int line = 1;
  std::string current;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char ch = t[i];
    if (ch != '\r' && ch != '\n') {
      current += ch;
      continue;
    }
    // Skips the line feed of a pair, which would otherwise count as a second, empty line.
    if (ch == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
    run.g_CommentLines[static_cast<std::size_t>(line)] = current;
    current.clear();
    // Returns at the end of the tenth line, dropping whatever text follows it.
    if (line == 10) {
      run.g_NCommentLines = 10;
      return;
    }
    ++line;
  }
  // Stores the text after the last line end, even when it is empty: "A" and "B" on two lines give
  // a count of 2, and an empty text gives one empty line.
  run.g_CommentLines[static_cast<std::size_t>(line)] = current;
  run.g_NCommentLines = line;
}

// Runs the settings steps, then the population steps, then the set-up, and returns at the first
// refusal with ErrorOut at 1.
void CheckRunParameters(TolvState& s, RunCheckWindow& w, RunCheckServices& svc, plat::Ui& ui, long participantId,
                        int targetIteration, int& firstPeriod, int& lastPeriod, int& combinedWeeks, CheckMode mode,
                        int populationSizeOnly, int& ErrorOut) {
  (void)targetIteration;  // the single-individual run's iteration is the driver's concern
  // The braces fill Check by position, so these values must stay in the order of its members.
  Check c{s, s.run, w, svc, ui, participantId, mode, populationSizeOnly,
          firstPeriod, lastPeriod, combinedWeeks, ErrorOut, s.run.g_AgeLow, s.run.g_AgeHigh, ""};
  // In population-size mode the run settings are not checked, so the population steps work with
  // whatever the state already holds, such as the minimum applicator age.
  if (populationSizeOnly == 0) {
    // Set before the steps run, because the data dump, report and plot steps build their paths
    // from it.
    s.run.g_WorkFolder = s.setup.g_WorkingFolder;
    if (!runAll(c, kRunSteps)) return;
  }
  if (!runAll(c, kPopulationSteps)) return;
  // Reached only when every step has agreed, so the set-up can count on complete settings.
  runcheck::RunSetUp(c);
}

}  // namespace tolv10
