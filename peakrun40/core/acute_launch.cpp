/*
 * Takes an analysis from the launch window to the engine. LaunchAnalysis locks the folder, runs a
 * fixed series of checks that stop at the first refusal, writes the pass file and starts the
 * engine. Some checks also store values in AcuteRunState that BuildPassFile reads later, so their
 * order matters. RedoLastCec is the shorter way: it compares new CEC bounds with those in the last
 * run's work file, writes a redo pass file and calls the engine in its other mode. A LaunchOutcome
 * tells the window where to put the focus and whether the engine ran.
 */
#include "peakrun40/core/acute_launch.h"

#include <optional>

#include "peakrun40/core/acute_report_spec.h"
#include "peakrun40/core/acute_residue.h"
#include "platform/core/text.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace peakrun40 {
namespace {

using plat::Answer;
using plat::Buttons;
using plat::Icon;

float single(const std::string& text) { return static_cast<float>(plat::val(text)); }

// Sets AnalysisRunning back to 0 however the launch ends.
class RunningGuard {
 public:
  // Create this only after AnalysisRunning has been tested, since its destructor clears the flag
  // even if another launch had set it.
  explicit RunningGuard(AcuteRunState& s) : s_(s) { s_.AnalysisRunning = 1; }
  ~RunningGuard() { s_.AnalysisRunning = 0; }

 private:
  AcuteRunState& s_;
};

// Shows the reason and builds the outcome that the caller returns at once; an empty focus names no
// box.
LaunchOutcome end(plat::Ui& ui, const std::string& text, const std::string& title, const std::string& focus,
                  Icon icon = Icon::Information) {
  ui.msg(text, title, Buttons::OK, icon);
  LaunchOutcome o;
  o.focus = focus;
  return o;
}

// For endings where the user has already had a message or question, so nothing more is shown.
LaunchOutcome endQuietly(const std::string& focus = "", bool cursorAtStart = false) {
  LaunchOutcome o;
  o.focus = focus;
  o.cursorAtStart = cursorAtStart;
  return o;
}

bool yes(plat::Ui& ui, const std::string& text) {
  return ui.msg(text, "Warning", Buttons::YesNo, Icon::None) == Answer::Yes;
}

// A whole number from a box (halves to the even neighbour).
long long wholeNumber(const std::string& text) { return plat::roundHalfEven(plat::val(text)); }

// The box counts from 0 while the stored demographics and aPAD count from 1, so box 0 reads index
// 1.
PassCustomPopulation customPopulation(const AcuteRunState& s, int box, const std::string& name) {
  PassCustomPopulation c;
  c.name = name;
  const int index = box + 1;
  for (int category = 1; category <= 6; ++category)
    for (int k = 0; k < 5; ++k) c.codes[category][k] = s.CustomDemographics[index][category][k];
  c.pad = s.CustomPAD[index];
  return c;
}

// The CEC boundary basis and bounds of the window, with the checks the launch and the
// redo share: a basis chosen, amounts that are numbers, the high bound above the low.
struct CecBounds {
  int16_t basis = 0;  // 0 percentiles, 1 exposure amounts
  float low = 0, high = 0;
};
// Fills b and returns nothing when the bounds can be used. The basis stays 0 for percentiles and
// becomes 1 once exposure amounts are chosen, so the caller can read it without looking at the
// option buttons again.
std::optional<LaunchOutcome> readCecBounds(const LaunchWindow& w, plat::Ui& ui, CecBounds& b) {
  const char* title = "Checking CEC Parameters";
  if (w.optPercentile) {
    b.high = PercentileValue(w.cmbHighPctl);
    b.low = PercentileValue(w.cmbLowPctl);
    // Equal percentiles are refused as well, since they would leave no range between them.
    if (b.high <= b.low)
      return end(ui, "In CEC set up, high percentile cannot be less than or equal to low percentile.", title,
                 "cmbHighPctl");
    return std::nullopt;
  }
  if (!w.optExpAmt)
    return end(ui, "You must specify the use of Percentile Amounts or Exposure Amounts for the CEC analysis", title,
               "optPercentile", Icon::Exclamation);
  b.basis = 1;
  // An empty amount box is let through here; only text that is not a number is refused.
  if (!plat::trim(w.txtHighExpAmt).empty() && !plat::isNumeric(plat::trim(w.txtHighExpAmt)))
    return end(ui, "High Exposure Amount must be all numeric.", title, "txtHighExpAmt", Icon::Exclamation);
  b.high = single(w.txtHighExpAmt);
  if (!plat::trim(w.txtLowExpAmt).empty() && !plat::isNumeric(plat::trim(w.txtLowExpAmt)))
    return end(ui, "Low Exposure Amount must be all numeric.", title, "txtLowExpAmt", Icon::Exclamation);
  b.low = single(w.txtLowExpAmt);
  // A high amount of 0 skips the comparison, so low 5 with high 0 passes while low 5 with high 5
  // is refused.
  if (b.high > 0 && b.high <= b.low)
    return end(ui, "In CEC set up, high exposure amount cannot be less than or equal to low exposure amount.", title,
               "txtHighExpAmt");
  return std::nullopt;
}

// The one test for whether a custom population takes part: a name that is not blank and a complete
// definition. The PAD slots, the population count and the pass file share it, so they agree on the
// same set.
bool inRun(const AcuteRunState& s, const LaunchWindow& w, int box) {
  return !plat::trim(w.txtCustomName[box]).empty() && s.CustomDefinitionComplete[box] == 1;
}

}  // namespace

// A name that brings its own folder is used as it is; otherwise WorkingFolder is put directly in
// front, so that folder must already end with its separator.
std::string OutputPath(const AcuteRunState& s, const std::string& name) {
  const std::string t = plat::trim(name);
  return plat::hasFolder(t) ? t : s.WorkingFolder + t;
}

// The percent sign is taken out before the conversion, so "99.9%" and "99.9" give the same value.
float PercentileValue(const std::string& text) {
  std::string t = plat::trim(text);
  if (const size_t p = t.find('%'); p != std::string::npos) t.erase(p);
  return single(t);
}

// Turns the used rows of the list into pass file lines, in index order. The rdf tables must belong
// to the same list, since both are read with the same index.
std::vector<PassDistributionLine> PassDistributionLines(const DistributionList& list, const RdfStatistics& rdf) {
  std::vector<PassDistributionLine> lines;
  auto at = [](const auto& v, int i) {
    using T = typename std::decay_t<decltype(v)>::value_type;
    // A statistics table shorter than the list yields zero instead of a read past its end.
    return static_cast<size_t>(i) < v.size() ? v[i] : T{};
  };
  for (int j = 1; j <= list.HighestIndex && j <= kMaxRdlIndex; ++j) {
    // Type 0 marks an unused row. It is left out, and the other lines keep their own index, so
    // gaps in the numbering are normal.
    if (list.RdlType[j] == 0) continue;
    PassDistributionLine d;
    d.index = static_cast<int16_t>(j);
    d.type = list.RdlType[j];
    // Type 6 is described by the statistics read from its file; other types carry their three
    // parameters instead, and the fields of the other kind keep their defaults.
    if (d.type == 6) {
      d.zeroCount = at(rdf.RdfZeroCount, j);
      d.lodCount = at(rdf.RdfLodCount, j);
      d.lodResidue = at(rdf.RdfLodResidue, j);
      d.valueCount = at(rdf.RdfValueCount, j);
      d.valueLodCount = at(rdf.RdfValueLodCount, j);
      d.totalCount = at(rdf.RdfTotalCount, j);
      d.startRecord = at(rdf.RdfStartRecord, j);
      d.firstValue = at(rdf.RdfFirstValue, j);
      d.firstValueRecord = at(rdf.RdfFirstValueRecord, j);
    } else {
      d.param = {list.RdlParam[j][1], list.RdlParam[j][2], list.RdlParam[j][3]};
    }
    lines.push_back(d);
  }
  return lines;
}

// Gathers the pass file from the state and the window without checking anything. It relies on the
// launch checks having run: the seed, the endpoints, the PAD slots and the run options are taken
// from the state, where those steps put them.
AcutePassFile BuildPassFile(const AcuteRunState& s, const LaunchWindow& w) {
  AcutePassFile p;
  const bool batch = s.BatchMode != 0;
  p.dataFileSelector = s.DataFileSelector;
  p.batchCount = batch ? s.Batch.BatchFileCount : int16_t{0};
  p.inputPath = batch ? s.Batch.BatchFileName : s.g_ResFl;
  p.workingFolder = s.WorkingFolder;
  p.divideByBodyWeight = w.chkBW;
  p.secondAdjustment = w.chkSecondAdj;
  p.monteCarlo = w.chkMonteCarlo;
  p.eatingOccasion = s.EatingOccasionMode;
  if (w.chkMonteCarlo) {
    // CheckMonteCarlo has limited the number to 1 to 5000, so it fits 16 bits; a typed 2.5 becomes
    // 2.
    p.iterations = static_cast<int16_t>(wholeNumber(w.txtIterations));
    p.seed = s.RandomSeed;
  }
  p.rfdAcute = s.Res.RfdAcute;
  p.noelAcute = s.Res.NoelAcute;
  p.usePad = w.chkPAD;
  // Only the standard populations are listed here; each custom population carries its own aPAD in
  // its record.
  if (w.chkPAD)
    for (int i = s.FirstPadPopulation; i <= s.StandardPopulationCount; ++i)
      p.pads.push_back(static_cast<size_t>(i) < s.PADValues.size() ? s.PADValues[i] : 0.0f);
  p.dwlocMode = s.DwlocMode;
  p.savePlot = w.chkSavePlot;
  if (w.chkSavePlot) p.plotPath = OutputPath(s, w.txtPlotfile);
  if (s.DwlocMode) {
    p.saveReport = w.chkDWLOC;
    // This path was set by CheckOutputFiles, not taken from the window again.
    p.reportPath = s.DwlocReportPath;
  } else {
    p.saveReport = w.chkSaveRpt;
    if (w.chkSaveRpt) p.reportPath = OutputPath(s, w.txtRptFile);
  }
  p.comment = s.RunComment;
  // One entry is written per standard population, checked or not, so that the position identifies
  // the population. Missing boxes count as unchecked.
  for (int i = 0; i < s.StandardPopulationCount; ++i)
    p.standardChecked.push_back(static_cast<size_t>(i) < w.chkStandard.size() && w.chkStandard[i] ? 1 : 0);
  for (int box = 0; box < kCustomPopulations; ++box)
    if (inRun(s, w, box)) p.customs.push_back(customPopulation(s, box, plat::trim(w.txtCustomName[box])));
  // In a batch the distribution lines belong to the separate entries, which WritePassFile adds,
  // and no CEC settings are passed.
  if (!batch) {
    if (w.chkMonteCarlo) {
      p.highestIndex = s.Res.List.HighestIndex;
      p.lines = PassDistributionLines(s.Res.List, s.Rdf);
    }
    p.cecOn = w.chkSaveCEC;
    if (w.chkSaveCEC) {
      p.cecRecords = static_cast<int32_t>(wholeNumber(w.txtNRecords));
      p.cecMinPercent = plat::val(w.txtMinPerc);
      p.cecPath = OutputPath(s, w.txtCECFlName);
      p.cecBasis = w.optExpAmt ? 1 : 0;
      if (w.optExpAmt) {
        p.cecLow = single(w.txtLowExpAmt);
        p.cecHigh = single(w.txtHighExpAmt);
      } else {
        p.cecLow = PercentileValue(w.cmbLowPctl);
        p.cecHigh = PercentileValue(w.cmbHighPctl);
      }
      p.cecExcel = w.chkExcel;
      p.cecSuppress = w.chkSurpress;
      p.cecCumulative = s.CumulativeCec;
    }
  }
  return p;
}

namespace {

// --- The steps of a launch ----------------------------------------------------------------
// Each check returns the outcome that ends the launch, or nothing to go on.
using Step = std::optional<LaunchOutcome>;

// An open input.
Step CheckOpenInput(const AcuteRunState& s, plat::Ui& ui) {
  // Either path is enough at this point: a residue file for a single run or a batch file for a
  // batch.
  if (s.ResidueFileOpen == 0 || (s.g_ResFl.empty() && s.Batch.BatchFileName.empty()))
    return end(ui, "You must open a residue file or a batch file before you can start the analysis.", "Warning", "");
  return std::nullopt;
}

// Plot and report files: named when they are to be saved, of the run's kind, and written
// over only when the user agrees.  A DWLOC run drops "Save CEC File" after asking.
Step CheckOutputFiles(AcuteRunState& s, LaunchWindow& w, plat::Ui& ui, LaunchServices& svc) {
  const bool dwloc = s.DwlocMode == 1;
  const bool singleFile = s.BatchMode == 0;
  bool plotExists = false, reportExists = false;
  // The names of the plot and report boxes are checked for a single file only; the entries of a
  // batch have report names of their own.
  if (w.chkSavePlot && singleFile) {
    if (plat::trim(w.txtPlotfile).empty())
      return end(ui, "If you want plot file to be saved, you must specify a valid name for this file.", "Warning",
                 "txtPlotfile");
    plotExists = plat::fileExists(OutputPath(s, w.txtPlotfile), s.ProgramFolder);
  }
  std::string reportBox;
  if (dwloc) {
    if (w.chkSaveRpt)
      return end(ui, "You have entered a name for the Acute report but you are running a DWLOC analysis.", "Warning",
                 "chkDWLOC", Icon::None);
    if (w.chkSaveCEC) {
      // Cancel ends the launch without a further message, and the CEC box stays checked.
      if (ui.msg("CEC file will not be generated in DWLOC mode. Use Acute analysis mode to generate CEC file for "
                 "this chemical.",
                 "DWLOC analysis", Buttons::OKCancel, Icon::Information) != Answer::OK)
        return LaunchOutcome{};
      // The launch's own copy is cleared along with the box, so the later CEC check and the pass
      // file both see it as off.
      w.chkSaveCEC = false;
      svc.UncheckSaveCec();
    }
    if (w.chkDWLOC && singleFile) {
      if (plat::trim(w.txtDWLOC).empty())
        return end(ui, "If you want DWLOC report file to be saved, you must specify a valid file name (*.DWL)",
                   "Warning", "txtDWLOC");
      // Kept in the state because BuildPassFile takes the DWLOC report path from there.
      s.DwlocReportPath = OutputPath(s, w.txtDWLOC);
      reportExists = plat::fileExists(s.DwlocReportPath, s.ProgramFolder);
      reportBox = "txtDWLOC";
    }
  } else {
    if (w.chkDWLOC)
      return end(ui, "You have entered a name for the DWLOC report but you are running a regular Acute analysis.",
                 "Warning", "chkSaveRpt", Icon::None);
    if (w.chkSaveRpt && singleFile) {
      if (plat::trim(w.txtRptFile).empty())
        return end(ui, "If you want Acute report file to be saved, you must specify a valid file name (*.AC10)",
                   "Warning", "txtRptFile");
      reportExists = plat::fileExists(OutputPath(s, w.txtRptFile), s.ProgramFolder);
      reportBox = "txtRptFile";
    }
  }
  // One question covers both files, so the user answers once even if the plot and the report both
  // exist.
  if (plotExists || reportExists) {
    const std::string ending = " already exists. Do you want to write over the old file?";
    std::string question;
    if (plotExists && reportExists)
      question = "Plot file " + w.txtPlotfile + " and Acute Report file " + w.txtRptFile +
                 " already exist. Do you want to write over the old files?";
    else if (plotExists)
      question = "Plot file " + w.txtPlotfile + ending;
    else if (dwloc)
      question = "DWLOC Report file " + w.txtDWLOC + ending;
    else
      question = "Acute Report file " + w.txtRptFile + ending;
    // When both files exist the focus goes to the report box; the plot box gets it only when the
    // plot alone is in the way.
    if (!yes(ui, question)) return endQuietly(reportExists ? reportBox : "txtPlotfile", true);
  }
  return std::nullopt;
}

// Population-adjusted doses: the custom slots behind the standard populations hold the
// aPADs of the custom populations of this run (and nothing left from earlier ones).
Step CheckPads(AcuteRunState& s, const LaunchWindow& w, plat::Ui& ui) {
  // PAD values matter only together with division by body weight; without it neither the slots nor
  // the aRfD are checked here.
  if (!(w.chkPAD && w.chkBW)) return std::nullopt;
  const size_t needed = static_cast<size_t>(s.StandardPopulationCount) + 8;
  // The table only grows here, and entered values stay. The slots written below need it: with 30
  // standard populations the size is at least 38 and custom population 2 goes to slot 32.
  if (s.PADValues.size() < needed) s.PADValues.resize(needed, 0.0f);
  for (int c = 1; c <= kCustomPopulations; ++c)
    s.PADValues[s.StandardPopulationCount + c] = inRun(s, w, c - 1) ? s.CustomPAD[c] : 0.0f;
  bool any = false;
  // The custom slots just filled are part of the search, so one custom aPAD is enough even if no
  // standard population has a value.
  for (int p = s.FirstPadPopulation; p <= s.StandardPopulationCount + 7; ++p) any = any || s.PADValues[p] != 0;
  if (!any)
    return end(ui, "PAD is checked but no PAD values are entered. Use Edit PAD button to show PAD data entry form.",
               "No PAD values available", "cmdPAD");
  if (plat::val(w.txtMOE2) == 0)
    return end(ui, "You must specify the aRfD when using PAD.", "Toxicology endpoint specification problem",
               "txtMOE2");
  return std::nullopt;
}

// DWLOC needs body weight and the aRfD.
Step CheckDwlocNeeds(const AcuteRunState& s, const LaunchWindow& w, plat::Ui& ui) {
  if (s.DwlocMode != 1) return std::nullopt;
  if (!w.chkBW)
    return end(ui, "You must divide exposure by body weight when conducting a DWLOC analysis.",
               "Body weight specification problem", "chkBW");
  // For a batch the aRfD is tested file by file in CheckEndpoints, since the box describes a
  // single file only.
  if (s.BatchMode == 0 && plat::val(w.txtMOE2) == 0)
    return end(ui, "You must specify the aRfD when conducting a DWLOC analysis.",
               "Toxicology endpoint specification problem", "txtMOE2");
  return std::nullopt;
}

// Critical exposure settings of a single file.
Step CheckCecSettings(const AcuteRunState& s, const LaunchWindow& w, plat::Ui& ui) {
  // Must follow CheckOutputFiles, which may have switched the CEC file off for a DWLOC run.
  if (!(w.chkSaveCEC && s.BatchMode == 0)) return std::nullopt;
  const char* cecTitle = "Checking CEC Parameters";
  if (plat::trim(w.txtCECFlName).empty())
    return end(ui, "If you want to generate a CEC file, you must specify a valid file name (*.CEC)", "Warning",
               "txtCECFlName");
  if (plat::fileExists(OutputPath(s, w.txtCECFlName), s.ProgramFolder) &&
      !yes(ui, "CEC file " + w.txtCECFlName + " already exists. Do you want to write over the old file?"))
    return endQuietly("txtCECFlName", true);
  const double records = plat::val(w.txtNRecords);
  if (records < 1 || records > 40000)
    return end(ui, "Number of printed CEC records must be between 1 and 40000.", cecTitle, "txtNRecords");
  const double minPerc = plat::val(w.txtMinPerc);
  if (minPerc < 0.1 || minPerc > 50)
    return end(ui,
               "When generating a CEC file, you must specify a minimum exposure contribution for individual "
               "ingredient and foodform combination of between 0.1 and 50%.",
               "Warning", "txtMinPerc");
  // The bounds are read here just for their checks and then dropped; BuildPassFile reads the same
  // boxes again when it fills the pass file.
  CecBounds bounds;
  return readCecBounds(w, ui, bounds);
}

// Monte Carlo: iterations and seed (the boxes' own ranges are checked again here, since a
// box need not have been left before the launch).
Step CheckMonteCarlo(AcuteRunState& s, const LaunchWindow& w, plat::Ui& ui) {
  if (!w.chkMonteCarlo) return std::nullopt;
  const char* mcTitle = "Checking Monte Carlo parameters";
  if (plat::trim(w.txtIterations).empty())
    return end(ui, "You must specify number of iterations for Monte Carlo analysis", mcTitle, "txtIterations");
  const double iterations = plat::val(w.txtIterations);
  // The text must be a number as a whole as well as lie in range, because the conversion alone
  // does not report text it could not use.
  if (!plat::isNumeric(w.txtIterations) || iterations < 1 || iterations > 5000)
    return end(ui, "Number of iterations must be 1-5000.", "Warning", "txtIterations");
  if (plat::trim(w.txtSeed).empty())
    return end(ui, "You must specify seed number for Monte Carlo analysis", mcTitle, "txtSeed");
  if (!plat::isNumeric(w.txtSeed) || plat::val(w.txtSeed) < 0 || plat::val(w.txtSeed) > 32000)
    return end(ui, "Seed Number must be 0-32000.", "Warning", "txtSeed");
  // The range check comes first, so the rounded seed of at most 32000 fits the 16-bit field.
  s.RandomSeed = static_cast<int16_t>(wholeNumber(w.txtSeed));
  return std::nullopt;
}

// Toxicology endpoints: of every file of a batch, or of the single file (taken from the
// boxes).
Step CheckEndpoints(AcuteRunState& s, const LaunchWindow& w, plat::Ui& ui) {
  // Endpoints are required only when exposure is divided by body weight; otherwise the state keeps
  // the values it had.
  if (!w.chkBW) return std::nullopt;
  const bool dwloc = s.DwlocMode == 1;
  if (s.BatchMode != 0) {
    // Collects the names of all files that fail, so that the user can correct them in one go.
    std::string list;
    for (int i = 1; i <= s.Batch.BatchFileCount; ++i) {
      const bool noRfd = s.Batch.BatchAcuteRfd[i] == 0;
      // DWLOC needs the aRfD itself. An acute run accepts either value, so a file with a NOEL of
      // 10 and an aRfD of 0 passes for acute and is listed for DWLOC.
      if (dwloc ? noRfd : (noRfd && s.Batch.BatchNoel[i] == 0)) list += s.Batch.BatchResidueFiles[i] + "\r\n";
    }
    if (!list.empty())
      return end(ui,
                 (dwloc ? "Can't proceed because the following residue files do not have the acute aRfD value needed "
                          "for DWLOC analysis:"
                        : "Can't proceed because the following residue files do not have either an acute NOEL or aRfD "
                          "value:") +
                     std::string("\r\n") + list,
                 "Warning", "");
    // A negative endpoint would leave its margin-of-exposure or percent columns out of the
    // entry's report without a word.
    for (int i = 1; i <= s.Batch.BatchFileCount; ++i)
      if (s.Batch.BatchNoel[i] < 0 || s.Batch.BatchAcuteRfd[i] < 0) list += s.Batch.BatchResidueFiles[i] + "\r\n";
    if (!list.empty())
      return end(ui,
                 "Can't proceed because the following residue files have an acute NOEL or aRfD value less than "
                 "zero:\r\n" + list,
                 "Warning", "");
    return std::nullopt;
  }
  // The first box holds the NOEL and the second the aRfD.
  const double noel = plat::val(w.txtMOE), rfd = plat::val(w.txtMOE2);
  // One positive value is enough here: a NOEL of -1 with an aRfD of 0.5 passes this test and is
  // refused by the next.
  if (noel <= 0 && rfd <= 0)
    return end(ui, "At least one toxicology endpoint value must be greater than zero.", "Warning", "txtMOE");
  // With the other endpoint positive, a negative one would leave its margin-of-exposure or
  // percent columns out of the report without a word.
  if (noel < 0) return end(ui, "The NOEL toxicology endpoint value cannot be less than zero.", "Warning", "txtMOE");
  if (rfd < 0) return end(ui, "The aRfD toxicology endpoint value cannot be less than zero.", "Warning", "txtMOE2");
  if (w.chkPAD && rfd == 0)
    return end(ui, "If you use PAD values you must also include an RfD", "Toxicology endpoints", "txtMOE2");
  // Stored after the last refusal, so a rejected entry does not change the endpoints in the state.
  s.Res.NoelAcute = static_cast<float>(noel);
  s.Res.RfdAcute = static_cast<float>(rfd);
  return std::nullopt;
}

// Populations: at least one, and a single one for CEC amount bounds.
Step CheckPopulations(const AcuteRunState& s, const LaunchWindow& w, plat::Ui& ui) {
  int standard = 0, custom = 0;
  for (int i = 0; i < s.StandardPopulationCount && static_cast<size_t>(i) < w.chkStandard.size(); ++i)
    standard += w.chkStandard[i] ? 1 : 0;
  // A custom population with a name but no complete definition is not counted;
  // CheckCustomPopulations reports it later.
  for (int box = 0; box < kCustomPopulations; ++box) custom += inRun(s, w, box) ? 1 : 0;
  if (standard == 0 && custom == 0)
    return end(ui, "At least one standard population must be checked OR one custom population defined.", "Warning",
               "");
  // Standard and custom populations count together, so one of each is already too many for
  // exposure amounts.
  if (w.chkSaveCEC && standard + custom >= 2 && w.optExpAmt)
    return end(ui,
               "You cannot perform CEC analysis with exposure amount boundaries if more than subpopulation is being "
               "evaluated. Run with a single population or change CEC basis to 'Percentile Amounts'.",
               "Checking CEC Parameters", "");
  return std::nullopt;
}

// The residue files of the run as they were read: a residue, a factor or a ratio the run
// would take that no sound residue file holds, a list row its records draw from that the
// list check refuses, a commodity or food form given twice, a food form of a residue above 0
// under a commodity of residue 0, or a food form of residue 0 that a Monte Carlo run would draw
// from, ends the launch before anything of the run is written (the engine checks each file
// again as it stands when it reads it).
Step CheckResidueValues(const AcuteRunState& s, const LaunchWindow& w, plat::Ui& ui) {
  std::string refusal;
  if (s.BatchMode == 0) {
    refusal = UnsoundResidueValue(s.Res, s.g_ResFl, w.chkMonteCarlo, s.DwlocMode == 1);
  } else {
    const BatchState& b = s.Batch;
    // Batch entries start at 1. The loop ends at the first refusal, so the message is about one
    // file, and the size test keeps it within the residues that were read.
    for (int i = 1; i <= b.BatchFileCount && static_cast<size_t>(i) < b.BatchResidues.size() && refusal.empty(); ++i)
      refusal = UnsoundResidueValue(b.BatchResidues[i], b.BatchFolder + b.BatchResidueFiles[i], w.chkMonteCarlo,
                                    s.DwlocMode == 1);
  }
  if (refusal.empty()) return std::nullopt;
  return end(ui, refusal, kAcuteRunTitle, "");
}

// Distribution files of a single Monte Carlo residue file, once per open file, and again
// when the value file is no longer the one written for it (another program of the folder
// wrote its own since).
Step ReadDistributionFiles(AcuteRunState& s, const LaunchWindow& w, LaunchServices& svc) {
  if (!(s.BatchMode == 0 && w.chkMonteCarlo)) return std::nullopt;
  // Both conditions are needed: the flag says the files were read for this residue file, and the
  // time stamp says the value file on disk is still the one from that reading.
  if (s.RdfsRead != 0 &&
      plat::fileModifiedTime(kRdfValueFileName, s.ProgramFolder) == s.RdfValueFileStamp)
    return std::nullopt;
  // A failed setup ends the launch without a message from here. RdfsRead is set only after
  // success, so the next launch does not skip the reading because of this failed try.
  if (svc.SetUpRdfs(s, "") != 0) return LaunchOutcome{};
  s.RdfsRead = 1;
  return std::nullopt;
}

// Named custom populations must be complete.
Step CheckCustomPopulations(const AcuteRunState& s, const LaunchWindow& w, plat::Ui& ui) {
  for (int box = 0; box < kCustomPopulations; ++box) {
    const std::string name = plat::trim(w.txtCustomName[box]);
    // A definition without a name is ignored; it is a name without a complete definition that
    // stops the launch.
    if (!name.empty() && s.CustomDefinitionComplete[box] == 0)
      return end(ui,
                 "For custom population (" + std::to_string(box + 1) + ") '" + name +
                     "' the demographic data is not complete. Click on index number to display demographic choices",
                 "Warning", "", Icon::None);
  }
  return std::nullopt;
}

// The run options the engine takes from the program state.
Step TakeRunOptions(AcuteRunState& s, const LaunchWindow& w, plat::Ui& ui) {
  s.EatingOccasionMode = w.optLineItem ? 1 : 0;
  // Holding residues has a meaning only in a Monte Carlo run, so the box is disregarded without
  // one.
  s.HoldResidueConstant = w.chkMonteCarlo && w.chkHoldRes ? 1 : 0;
  s.ResidueReversal = w.chkReversal ? 1 : 0;
  if (w.chkReversal) {
    s.ReversalHalfLife = static_cast<float>(plat::val(w.txtHalfLife));
    // A negative half-life would make residues grow between eating occasions.
    if (s.ReversalHalfLife <= 0 || s.ReversalHalfLife > 48)
      return end(ui, "Half Life cannot be set to zero or greater than 48 hrs.", "Acute analysis data problem",
                 "txtHalfLife");
  }
  s.RunComment = plat::commentForPassFile(w.txtComment);
  s.CumulativeCec = w.chkSaveCEC && w.chkCumulative ? 1 : 0;
  return std::nullopt;
}

// The pass file; a batch reads each entry's RDF files into its own value file.
Step WritePassFile(AcuteRunState& s, const LaunchWindow& w, plat::Ui& ui, LaunchServices& svc) {
  // Built after the checks and TakeRunOptions, as it copies what they stored, and before the loop
  // below, which changes the open list and file name in the state.
  AcutePassFile pass = BuildPassFile(s, w);
  if (s.BatchMode != 0) {
    for (int i = 1; i <= s.Batch.BatchFileCount; ++i) {
      PassBatchEntry e;
      e.residuePath = s.Batch.BatchFolder + s.Batch.BatchResidueFiles[i];
      e.reportPath = s.Batch.BatchFolder + s.Batch.BatchReportNames[i];
      e.highestIndex = s.Batch.BatchRdlMaxIndex[i];
      // Only a Monte Carlo entry with distributions needs a value file; others go into the pass
      // file with no lines.
      if (w.chkMonteCarlo && s.Batch.BatchRdlCount[i] != 0) {
        // The number keeps the files apart, so entry 3 writes rdfl3.TMP and does not overwrite
        // that of entry 2.
        e.valueFile = "rdfl" + std::to_string(i) + ".TMP";
        DistributionList& list = s.Res.List;
        // SetUpRdfs is given the whole state, so the entry's list, counts and path are put where
        // the open residue file normally stands. They stay there after the loop.
        list = s.Batch.BatchList[i];
        list.RdlCount = s.Batch.BatchRdlCount[i];
        list.HighestIndex = s.Batch.BatchRdlMaxIndex[i];
        list.clearAbove(list.HighestIndex);
        s.Res.AllResiduesFromRdfs = s.Batch.BatchAllResiduesFromRdfs[i];
        s.g_ResFl = e.residuePath;
        if (svc.SetUpRdfs(s, e.valueFile) != 0) return LaunchOutcome{};
        // Taken before the next entry reuses the same list and statistics.
        e.lines = PassDistributionLines(list, s.Rdf);
      }
      pass.entries.push_back(e);
    }
  }
  // Tested once the entries are added, so their paths are covered too, and before the pass file is
  // written.
  if (const std::string bad = PassTextProblem(pass); !bad.empty())
    return end(ui,
               "The name " + bad +
                   " holds a double quote (\"), which the analysis cannot read. Rename the file or folder and try "
                   "again.",
               "Warning", "");
  // With no pass file written the engine is not started, so it cannot run on settings of an
  // earlier launch.
  if (!plat::writeFileAtomic(s.programFile(kPassFileName), AcutePassFileText(pass)))
    return end(ui, plat::withWriteFailure("Can't write the pass file " + s.programFile(kPassFileName) + "."),
               kAcuteRunTitle, "");
  return std::nullopt;
}

// The engine, with the control values it takes from the program state.
LaunchOutcome StartEngine(AcuteRunState& s, const LaunchWindow& w, plat::Ui& ui, LaunchServices& svc) {
  // The engine reads these choices from the state, so they must be set before RunEngine.
  s.MersenneTwisterSelected = w.optMT ? 1 : 0;
  s.QaDwlocChecked = w.chkQA ? 1 : 0;
  s.SaveCecChecked = w.chkSaveCEC ? 1 : 0;
  LaunchOutcome out;
  // Stays true when the run fails: it says that the engine was started, while failed tells how it
  // ended.
  out.engineRan = true;
  int16_t failed = 0;
  // The 0 asks for a full run; RedoLastCec passes 1.
  svc.RunEngine(s, 0, failed);
  out.failed = failed;
  if (failed != 0)
    ui.msg(s.DwlocMode == 1 ? "DWLOC Analysis was not completed." : "Acute Analysis was not completed.",
           kAcuteRunTitle, Buttons::OK, Icon::Information);
  return out;
}

}  // namespace

LaunchOutcome LaunchAnalysis(AcuteRunState& s, LaunchWindow& w, plat::Ui& ui, LaunchServices& svc) {
  // A second launch while one is running is ignored without a message. This must come before the
  // guard, which would otherwise clear the flag of the running one.
  if (s.AnalysisRunning != 0) return {};
  // Before anything of the folder is written (RDF value files, the pass file), to the end.
  const plat::FolderLockScope lock(s.runLock, s.ProgramFolder);
  if (!plat::RunLockTaken(lock, ui, kAcuteRunTitle)) return {};
  RunningGuard running(s);
  if (!LoadSpecForLaunch(s, ui)) return {};
  // A check that the focus move raises and that refuses (its message shown) ends the launch
  // there, with the focus kept in its box: nothing runs on a value the user is told is wrong.
  if (s.BatchMode == 0) {
    // A box the user was still editing gets its own check through this focus move. It must come
    // first, because the steps below rely on the values in the window.
    const std::string refused = svc.FocusRunButton(s, w);
    if (!refused.empty()) return endQuietly(refused);
  }
  // The order is part of the logic: the output check can turn CEC off before the CEC check, the
  // residue values are checked before the distribution files are read, and the run options are
  // stored before the pass file is built.
  if (Step stop = CheckOpenInput(s, ui)) return *stop;
  if (Step stop = CheckOutputFiles(s, w, ui, svc)) return *stop;
  if (Step stop = CheckPads(s, w, ui)) return *stop;
  if (Step stop = CheckDwlocNeeds(s, w, ui)) return *stop;
  if (Step stop = CheckCecSettings(s, w, ui)) return *stop;
  if (Step stop = CheckMonteCarlo(s, w, ui)) return *stop;
  if (Step stop = CheckEndpoints(s, w, ui)) return *stop;
  if (Step stop = CheckPopulations(s, w, ui)) return *stop;
  if (Step stop = CheckResidueValues(s, w, ui)) return *stop;
  if (Step stop = ReadDistributionFiles(s, w, svc)) return *stop;
  if (Step stop = CheckCustomPopulations(s, w, ui)) return *stop;
  if (Step stop = TakeRunOptions(s, w, ui)) return *stop;
  if (Step stop = WritePassFile(s, w, ui, svc)) return *stop;
  return StartEngine(s, w, ui, svc);
}

// Repeats only the CEC report with new limits inside those of the last full run. It reads the work
// file that run left, so it cannot widen the range or change the basis.
LaunchOutcome RedoLastCec(AcuteRunState& s, const LaunchWindow& w, plat::Ui& ui, LaunchServices& svc) {
  // A redo applies to a single file with the CEC box checked; in other cases the call does nothing
  // and shows nothing.
  if (s.AnalysisRunning != 0 || !w.chkSaveCEC || s.BatchMode != 0) return {};
  // The CEC work files are read and the pass file written under the folder's run lock.
  const plat::FolderLockScope lock(s.runLock, s.ProgramFolder);
  if (!plat::RunLockTaken(lock, ui, kAcuteRunTitle)) return {};
  const char* cecTitle = "Checking CEC Parameters";
  if (plat::trim(w.txtCECFlName).empty())
    return end(ui, "If you want to generate a CEC file, you must specify a valid file name (*.CEC)", "Warning",
               "txtCECFlName");
  const std::string path = OutputPath(s, w.txtCECFlName);
  if (plat::fileExists(path, s.ProgramFolder) &&
      !yes(ui, "CEC file " + w.txtCECFlName + " already exists. Do you want to write over the old file?")) {
    ui.msg("Please ener a new file name for the CEC report", "Rerun CEC analysis", Buttons::OK, Icon::None);
    return endQuietly("txtCECFlName", true);
  }
  const double records = plat::val(w.txtNRecords);
  if (records < 1 || records > 40000)
    return end(ui, "Number of printed CEC records must be between 1 and 40000.", "CEC Setup", "txtNRecords");
  const double minPerc = plat::val(w.txtMinPerc);
  if (minPerc < 1 || minPerc > 50)
    return end(ui,
               "When generating a CEC file, you must specify a minimum exposure contribution for individual "
               "ingredient and foodform combination of between 1 and 50%.",
               "Warning", "txtMinPerc");
  CecBounds bounds;
  // Unlike in the launch, the values read by this check are kept, both for the comparison with the
  // old bounds and for the redo pass file.
  if (auto refused = readCecBounds(w, ui, bounds)) return *refused;
  const int16_t basis = bounds.basis;
  const float low = bounds.low, high = bounds.high;
  const std::string workFile = s.programFile("cec2.tmp");
  if (!plat::fileExists(workFile))
    return end(ui, "The CEC report cannot be recomputed. There is no data file on which to base this analysis.",
               "CEC Error", "cmbHighPctl");
  plat::ItemReader in;
  int cumulative = 0, oldBasis = 0;
  long long unused = 0;
  std::string line;
  const char* unreadable = "The CEC report cannot be recomputed. The data file cec2.tmp of the last analysis cannot be "
                           "read; run the analysis again.";
  // The reads follow the order of the file and stop at the first failure. The line and the long
  // number are read just to get past them to the old basis.
  if (!in.open(workFile) || !in.readInt(cumulative) || !in.readLine(line) || !in.readLong(unused) ||
      !in.readInt(oldBasis))
    return end(ui, unreadable, "CEC Error", "");
  // The cumulative setting comes from the last run, not from the window, since the work file was
  // made with it.
  s.CumulativeCec = static_cast<int16_t>(cumulative);
  if (oldBasis != basis)
    return end(ui,
               "You cannot change the CEC Boundary Basis and then re-do the CEC analysis. You must run the analysis "
               "over again when you change the CEC Boundary Basis.",
               cecTitle, "");
  float old[4] = {0, 0, 0, 0};
  // The file holds four numbers for percentiles and two for exposure amounts, so the basis must be
  // known to match before they are read.
  for (int k = 0; k < (basis == 0 ? 4 : 2); ++k)
    if (!in.readSingle(old[k])) return end(ui, unreadable, "CEC Error", "");
  const char* specTitle = "CEC specification error";
  if (basis == 0) {
    // Of the four percentile numbers the first and third are the low and high limits; the other
    // two are read but not compared.
    const float oldLow = old[0], oldHigh = old[2];
    // The new range must lie within the old one. After a run from 95 to 99.9, a redo from 97 to 99
    // is accepted and one from 90 to 99 is refused.
    if (!(high <= oldHigh && low >= oldLow))
      return end(ui,
                 "To recompute the CEC analysis without rerunning the underlying analysis you must set the low and "
                 "high CEC percentiles within the CEC percentile boundaries of the original analysis (Low =" +
                     plat::plainForm(oldLow) + "; High =" + plat::plainForm(oldHigh) + ")",
                 specTitle, "cmbHighPctl");
  } else {
    const float oldLow = old[0], oldHigh = old[1];
    // A high amount of 0 would pass the comparison below because it is smaller than the old limit,
    // so it is refused first when the last run had one.
    if (oldHigh > 0 && high == 0)
      return end(ui,
                 "You cannot rerun the CEC analysis without specifying the high exposure amount at a value less than "
                 "or equal to the value used in the original analysis (" +
                     plat::plainForm(oldHigh) + ")",
                 specTitle, "txtHighExpAmt");
    if (!(high <= oldHigh && low >= oldLow))
      return end(ui,
                 "To recompute the CEC analysis without rerunning the underlying analysis you must set the low and "
                 "high CEC exposure amounts within the CEC boundaries of the original analysis (Low =" +
                     plat::plainForm(oldLow) + "; High =" + plat::plainForm(oldHigh) + ")",
                 specTitle, "txtHighExpAmt");
  }
  RedoPassFile redo;
  redo.records = static_cast<int32_t>(wholeNumber(w.txtNRecords));
  redo.minPercent = minPerc;
  redo.cecPath = path;
  redo.basis = basis;
  redo.low = low;
  redo.high = high;
  redo.excel = w.chkExcel;
  redo.suppress = w.chkSurpress;
  // The pass file cannot carry a double quote inside a name, so this is tested before anything is
  // written.
  if (path.find('"') != std::string::npos)
    return end(ui, "The name " + path + " holds a double quote (\"), which the analysis cannot read.", "Warning",
               "txtCECFlName");
  // Replaces the pass file of the full run under the same name.
  if (!plat::writeFileAtomic(s.programFile(kPassFileName), RedoPassFileText(redo)))
    return end(ui, plat::withWriteFailure("Can't write the pass file " + s.programFile(kPassFileName) + "."),
               kAcuteRunTitle, "");
  svc.BeginRedo(s.DwlocMode == 1 ? "DWLOC Analysis Progress Report" : "Acute Analysis Progress Report");
  int16_t failed = 0;
  // The 1 selects the redo. BeginRedo and EndRedo enclose the call, so a return added between them
  // would have to call EndRedo too.
  svc.RunEngine(s, 1, failed);
  svc.EndRedo();
  LaunchOutcome out;
  out.engineRan = true;
  return out;
}

// Meant for after a full run: it passes on that run's Monte Carlo flag and lets the redo be
// offered if the run asked for it. The request is cleared once read, so it counts for one run.
bool TakeEngineResults(AcuteRunState& s) {
  s.MonteCarloRunFlag = s.LastRunSettings.MonteCarlo;
  const bool show = s.RepeatCecVisible != 0;
  s.RedoCecAvailable = show ? 1 : 0;
  s.RepeatCecVisible = 0;
  return show;
}

}  // namespace peakrun40
