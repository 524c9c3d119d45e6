/*
 * Carries the set-up values between the set-up file, the program's settings and the boxes of the
 * set-up form. Reading goes from the file through SetupValues into the settings. Saving starts
 * from the current settings, lays the boxes over them, writes the file and then takes the same
 * values over, so both hold one set of values. The two ways end in TakeSetUpValues, which also
 * derives the percentile flag. The pickers return a choice and leave storing it to the caller.
 */
#include "tolv10/core/startup/setup_file.h"

#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace tolv10 {

namespace {

using plat::Buttons;
using plat::Icon;

bool holdsCommaOrQuote(const std::string& s) { return s.find_first_of(",\"") != std::string::npos; }

// One folder box of OK: empty keeps the folder as it was; otherwise the folder must be
// one the other programs can read as an item and must exist.  False after the message.
bool checkFolderBox(const std::string& typed, const std::string& programFolder, const std::string& boxName,
                    const std::string& invalidText, plat::Ui& ui, std::string& folder) {
  // folder is assigned before the checks, so after false it can hold the refused text and the
  // caller must drop it.
  folder = plat::trim(typed);
  if (folder.empty()) return true;
  if (holdsCommaOrQuote(folder)) {
    ui.msg("The " + boxName + " must not hold a comma or a double quote.", "Warning", Buttons::OK, Icon::Information);
    return false;
  }
  // Done before the existence test, so that "c:" is tested as the root "c:\" and not as the
  // drive's current folder.
  folder = normaliseSetUpFolder(folder);
  if (!plat::folderExists(folder, programFolder)) {
    ui.msg(folder + invalidText, "Warning", Buttons::OK, Icon::Information);
    return false;
  }
  return true;
}

// The values go in by position and the settings are all strings, so two swapped names would still
// compile and end up on each other's line.
aggregate::SetupValues SetUpValuesOf(const SetupSettings& s) {
  return {s.g_WorkingFolder, s.g_IntakeDataFolder, s.g_CompanyName, s.g_PrintSources, s.g_PercentileOrder,
          s.g_DefaultDMF};
}

}  // namespace

bool ReadSetUpItems(const std::string& programFolder, SetupSettings& settings) {
  aggregate::SetupValues values;
  if (!aggregate::ReadSetupFile(programFolder, values)) return false;
  TakeSetUpValues(values, settings);
  return true;
}

void TakeSetUpValues(const aggregate::SetupValues& v, SetupSettings& s) {
  s.g_WorkingFolder = v.WorkingFolder;
  s.g_IntakeDataFolder = v.IntakeDataFolder;
  s.g_CompanyName = v.CompanyName;
  s.g_PrintSources = v.PrintSources;
  s.g_PercentileOrder = v.PercentileOrder;
  s.g_DefaultDMF = v.DefaultMatchingFile;
  // Only an exact capital "A" gives 1; "D", an empty value and a small "a" give 0.
  s.g_PercentilesAscending = s.g_PercentileOrder == "A" ? 1 : 0;
}

std::string normaliseSetUpFolder(const std::string& f) {
  if (f.empty()) return f;
  // Without this case a bare drive would reach the last rule, which finds no backslash in it and
  // would make "c:/".
  if (f.size() == 2 && f[1] == ':') return f + "\\";
  const char last = f.back();
  if (last == '\\' || last == '/') return f;
  // "c:\data" becomes "c:\data\", while "data" and the mixed "c:\data/x" get "/".
  const bool backslashesOnly = f.find('\\') != std::string::npos && f.find('/') == std::string::npos;
  return f + (backslashesOnly ? "\\" : "/");
}

SetUpSaveResult SaveSetUpFile(const SetUpBoxes& boxes, const std::string& programFolder, SetupSettings& settings,
                              plat::Ui& ui) {
  SetUpSaveResult result;
  std::string working, intake;
  if (!checkFolderBox(boxes.txtResFiles, programFolder, "working files path",
                      " is not a valid directory for working files. ", ui, working)) {
    result.focus = SetUpBox::WorkingFolder;
    return result;
  }
  if (!checkFolderBox(boxes.txtConsumptionFiles, programFolder, "NHANES dietary intake data files path",
                      " is not a valid directory for food consumption files. ", ui, intake)) {
    result.focus = SetUpBox::IntakeFolder;
    return result;
  }
  // Starting from the current settings is what lets an empty folder box keep its folder.
  aggregate::SetupValues next = SetUpValuesOf(settings);
  if (!working.empty()) next.WorkingFolder = working;
  if (!intake.empty()) next.IntakeDataFolder = intake;
  // Unlike the folders, these four boxes replace the stored value even when empty, so clearing a
  // box clears its setting.
  next.CompanyName = boxes.txtCompanyName;
  next.PrintSources = plat::upper(boxes.txtSourceYN);
  // Upper-cased so that a typed "a" meets the exact comparison in TakeSetUpValues.
  next.PercentileOrder = plat::upper(boxes.txtPercentiles);
  next.DefaultMatchingFile = boxes.txtDMF;
  if (!aggregate::WriteSetupFile(programFolder, next)) {
    ui.msg(plat::withWriteFailure(std::string("The set-up file ") + kSetupFileName +
                                  " could not be written in the folder " + programFolder +
                                  ". The settings are unchanged."),
           "Warning", Buttons::OK, Icon::Exclamation);
    // focus stays None: the write failed, and no box is to blame for it.
    return result;
  }
  TakeSetUpValues(next, settings);
  result.saved = true;
  // Tells that the box was filled in, not that the folder differs: typing the same folder again
  // gives true as well.
  result.workingFolderChanged = !working.empty();
  return result;
}

std::optional<std::string> PickSetUpFolder(plat::Ui& ui, const std::string& title, const std::string& boxText) {
  const auto chosen = ui.chooseFolder(title, plat::trim(boxText));
  if (!chosen) return std::nullopt;
  // An empty string is a choice, distinct from Cancel, and becomes the root "/".
  return chosen->empty() ? std::string("/") : plat::withSeparator(*chosen);
}

std::optional<std::string> PickMatchingFile(plat::Ui& ui, const std::string& current,
                                            const std::string& programFolder) {
  std::string previous = current;
  // The dialog first opens in the program folder whatever folder current names; just the name part
  // of current is offered.
  std::string folder = programFolder;
  for (;;) {
    plat::FileDialogSpec d;
    d.title = "Select Dietary Matching File (*.DMFN)";
    d.filter = "DMFN file (*.DMFN)|*.DMFN";
    d.filterIndex = 1;
    d.initialFolder = folder;
    d.fileName = plat::endsWithNoCase(previous, ".DMFN") ? plat::filePart(previous) : std::string();
    const auto chosen = ui.openFile(d);
    if (!chosen) return std::nullopt;
    const std::string path = *chosen;
    // Remembered before the checks, so a refused name can be offered again. folder moves on only
    // after the extension test, so a wrong extension reopens the dialog in the folder used before.
    previous = path;
    if (!plat::containsNoCase(plat::filePart(path), ".DMFN")) {
      ui.msg("File " + path + " is not a valid Dietary Matching File (must have extension 'DMFN'). Can't use this file.",
             "Loading DMFN file", Buttons::OK, Icon::Information);
      continue;
    }
    std::string name = plat::filePart(path);
    folder = plat::folderPart(path);
    // A bare name has no folder part and is looked for in the program folder.
    if (folder.empty()) folder = plat::withSeparator(programFolder);
    if (!plat::fileExists(folder + name)) {
      ui.msg("Can't find file " + folder + name +
                 ". The pathname is probably incorrect. Press 'OK' to return to dialog box and make sure that the "
                 "path name and file name are correctly matched.",
             "Path Error", Buttons::OKCancel, Icon::None);
      continue;
    }
    return path;
  }
}

}  // namespace tolv10
