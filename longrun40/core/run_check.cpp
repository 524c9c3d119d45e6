/*
 * Decides whether the window's entries allow a run and, when they do, turns them into the run
 * settings of the state. checkstart tests in a fixed order (open file, sound residue values,
 * report file, endpoints, critical percentages, populations) and stops at the first refusal, which
 * shows one message and names the control to focus. Settings are stored in the state between the
 * later tests, while the report path goes back only in the result. The two box checks at the end
 * serve single controls and judge the form of a text, leaving empty boxes to checkstart.
 */
#include "longrun40/core/run_check.h"

#include <algorithm>
#include <cctype>

#include "longrun40/core/residue_reader.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"

namespace longrun40 {

namespace {

// The result carries an empty ReportPath, so a path built before the refusal does not reach the
// caller.
RunCheckResult refuse(plat::Ui& ui, const std::string& text, const std::string& title, Focus focus) {
  ui.msg(text, title, plat::Buttons::OK, plat::Icon::Information);
  return {false, focus, ""};
}

}  // namespace

float BoxNumber(const std::string& text) { return static_cast<float>(plat::val(text)); }
bool BoxIsNumber(const std::string& text) { return plat::isNumeric(text); }

// With report 1, "run1" becomes residueFolder + "run1.CH10", "run1.CC10" also becomes "run1.CH10",
// and "run1.txt" becomes "run1.txt.CH10". The folder and name are joined as they stand, so
// residueFolder must end with a separator.
std::string BuildReportPath(const std::string& typedName, const std::string& residueFolder, int report) {
  std::string name = plat::trim(typedName);
  std::string path = plat::hasFolder(name) ? name : residueFolder + name;
  const std::string own = report == 1 ? ".CH10" : ".CC10";
  const std::string other = report == 1 ? ".CC10" : ".CH10";
  // The comparison ignores letter case and keeps the typed form: "run1.ch10" comes back unchanged.
  if (plat::endsWithNoCase(path, own)) return path;
  if (plat::endsWithNoCase(path, other)) path.erase(path.size() - other.size());
  return path + own;
}

// The tests run from the top, so Q* counts only when no NOEL or RfD combination matched: noel with
// qStar gives "N".
std::string DeriveEndpointCode(bool noel, bool rfd, bool pad, bool qStar) {
  if (noel && !rfd && !pad) return "N";
  if (!noel && rfd && !pad) return "R";
  if (!noel && rfd && pad) return "P";
  if (noel && rfd && !pad) return "NR";
  if (noel && rfd && pad) return "NP";
  if (qStar) return "Q";
  return "";
}

RunCheckResult checkstart(ChronicState& s, plat::Ui& ui, const RunForm& form, int report) {
  // Has to come first, because the checks below use the open file's tables and its folder.
  if (s.ResidueFileOpen == 0)
    return refuse(ui, "You must open a residue file before you can begin the analysis.", "Warning", Focus::Unchanged);
  // The residue file's values as the run would take them: the file may be opened and listed
  // as it stands, but no analysis runs over a value that no sound residue file holds.
  if (const std::string refusal = UnsoundResidueValue(s); !refusal.empty())
    return refuse(ui, refusal, "Chronic Analysis", Focus::Unchanged);

  RunCheckResult result;
  if (form.chkSaveRpt) {
    if (plat::trim(form.txtRptFile).empty())
      return refuse(ui,
                    "If you want Chronic reports to be saved to a file, you must specify a valid file name (without "
                    "path or extension).",
                    "Warning", Focus::txtRptFile);
    result.ReportPath = BuildReportPath(form.txtRptFile, s.ResidueFolder, report);
    if (plat::fileExists(result.ReportPath)) {
      // No sends the focus back to the name box for another name; Cancel just ends the attempt. No
      // run setting has been stored yet, so both leave the state as it was.
      auto answer = ui.msg("Report file " + result.ReportPath + " already exists. Do you want to write over this file?",
                           "DREV-VEZE Chronic Module", plat::Buttons::YesNoCancel, plat::Icon::None);
      if (answer == plat::Answer::No) return {false, Focus::txtRptFile, ""};
      if (answer != plat::Answer::Yes) return {false, Focus::Unchanged, ""};
    }
  }

  // Text without a leading number reads as 0, so an empty box, a word and a negative number are
  // all refused here.
  if (form.chkMOE1 && BoxNumber(form.txtMOE1) <= 0)
    return refuse(ui, "NOEL is checked but value is not specified.", "Chronic Analysis", Focus::txtMOE1);
  if (form.chkMOE2 && BoxNumber(form.txtMOE2) <= 0)
    return refuse(ui, "RfD is checked but value is not specified.", "Chronic Analysis", Focus::txtMOE2);
  if (form.chkMOE3 && BoxNumber(form.txtMOE3) <= 0)
    return refuse(ui, "Q* is checked but value is not specified.", "Chronic Analysis", Focus::txtMOE3);
  if (form.chkMOE4) {
    bool any = false;
    // One positive value from PadFirstPopulation on is enough. The vector's size bounds the loop
    // as well, since PadValues may be shorter than the population count.
    for (int p = s.PadFirstPopulation; p <= s.SubpopulationCount && p < static_cast<int>(s.PadValues.size()); ++p)
      if (s.PadValues[p] > 0) any = true;
    if (!any)
      return refuse(ui, "PAD is checked but no PAD values are entered. Use Edit PAD button to show PAD data entry form.",
                    "No PAD values available", Focus::cmdPAD);
  }
  // PAD alone does not count as an endpoint. A checked box has passed its value test by now, so
  // looking at the boxes is enough.
  if (!form.chkMOE1 && !form.chkMOE2 && !form.chkMOE3)
    return refuse(ui, "At least one toxicology endpoint must be checked and have a value greater than zero.",
                  "Warning", Focus::txtMOE1);

  // Storing starts here, so a refusal further down leaves the new endpoint settings in the state.
  s.EndpointCode = DeriveEndpointCode(form.chkMOE1, form.chkMOE2, form.chkMOE4, form.chkMOE3);
  const std::string& code = s.EndpointCode;
  // Each value follows the derived code, not its checkbox: with code "N" a filled Q* box still
  // gives EndpointQStar 0, and no number of an earlier run survives.
  s.EndpointNoel = (code == "N" || code == "NR" || code == "NP") ? BoxNumber(form.txtMOE1) : 0.0f;
  s.EndpointRfd = (code == "R" || code == "P" || code == "NR" || code == "NP") ? BoxNumber(form.txtMOE2) : 0.0f;
  s.EndpointQStar = code == "Q" ? BoxNumber(form.txtMOE3) : 0.0f;
  s.UseSecondAdjustment = form.chkSecondAdj ? 1 : 0;

  if (form.chkCritical) {
    const char* foodMsg = "Please enter a valid critical value for Foods/Foodforms";
    const char* groupMsg = "Please enter a valid critical value for Crop Groups";
    std::string c1 = plat::trim(form.txtCrit1), c2 = plat::trim(form.txtCrit2);
    // The strict test precedes val, which would read a word as 0. The limits 0.1 and 99 are
    // themselves accepted.
    if (c1.empty() || !BoxIsNumber(c1)) return refuse(ui, foodMsg, "Chronic Analysis", Focus::txtCrit1);
    if (c2.empty() || !BoxIsNumber(c2)) return refuse(ui, groupMsg, "Chronic Analysis", Focus::txtCrit2);
    double v1 = plat::val(c1), v2 = plat::val(c2);
    if (v1 < 0.1 || v1 > 99) return refuse(ui, foodMsg, "Chronic Analysis", Focus::txtCrit1);
    if (v2 < 0.1 || v2 > 99) return refuse(ui, groupMsg, "Chronic Analysis", Focus::txtCrit2);
    s.CriticalFoodPercent = static_cast<float>(v1);
    s.CriticalCropGroupPercent = static_cast<float>(v2);
  }

  // Cleared for both kinds of run, so that codes of an earlier commodity analysis do not linger.
  // Entry 0 stays unused.
  s.CommodityTaskCodes.assign(s.SubpopulationCount + 1, "");
  if (report == 2) {
    std::string task;
    if (form.chkCritical)
      task = form.chkComplete ? "C" : "B";
    else if (form.chkComplete)
      task = "A";
    bool chosen = false;
    for (int i = 0; i < s.SubpopulationCount && i < static_cast<int>(form.chkStandard.size()); ++i) {
      // Boxes count from 0 and populations from 1, so box 0 sets the code of population 1.
      if (!form.chkStandard[i]) continue;
      chosen = true;
      s.CommodityTaskCodes[i + 1] = task;
    }
    if (!chosen)
      return refuse(ui, "You must check at least one population before you perform a commodity analysis",
                    "Chronic Analysis", Focus::chkStandard1);
  }

  s.RunComment = plat::trim(form.txtComment);
  result.passed = true;
  return result;
}

// Looks only at whether the text is a number; that the value is above zero is tested in
// checkstart, and only for a checked endpoint.
bool CheckEndpointBox(plat::Ui& ui, int which, const std::string& text) {
  std::string t = plat::trim(text);
  if (t.empty() || BoxIsNumber(t)) return true;
  const char* msg = which == 1 ? "Invalid NOEL value." : which == 2 ? "Invalid RfD value." : "Invalid Q* value.";
  ui.msg(msg, "Chronic Analysis", plat::Buttons::OK, plat::Icon::Information);
  return false;
}

bool CheckReportNameBox(plat::Ui& ui, const std::string& text) {
  std::string name = plat::trim(text);
  // An empty name is refused in checkstart instead, and only when saving the report is chosen.
  if (name.empty()) return true;
  // A "/" is a folder separator as well: the run check takes such a name as a path.
  if (plat::hasFolder(name)) {
    ui.msg("Do not include a path with the report filename (or do not use the characters \\ or : in the filename).",
           "DREV Acute Module", plat::Buttons::OK, plat::Icon::Information);
    return false;
  }
  if (name.find_first_of("?*/<>|\"") != std::string::npos) {
    ui.msg("Illegal character in filename " + name + "  Do not use the following characters: ?*/<>|\"",
           "Illegal filename", plat::Buttons::OK, plat::Icon::Information);
    return false;
  }
  return true;
}

}  // namespace longrun40
