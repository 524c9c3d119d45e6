#include "tolv10/core/startup/setup_file.h"

#include <array>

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
  folder = plat::trim(typed);
  if (folder.empty()) return true;
  if (holdsCommaOrQuote(folder)) {
    ui.msg("The " + boxName + " must not hold a comma or a double quote.", "Warning", Buttons::OK, Icon::Information);
    return false;
  }
  folder = normaliseSetUpFolder(folder);
  if (!plat::folderExists(folder, programFolder)) {
    ui.msg(folder + invalidText, "Warning", Buttons::OK, Icon::Information);
    return false;
  }
  return true;
}

}  // namespace

bool ReadSetUpItems(const std::string& programFolder, SetupSettings& settings) {
  const auto path = plat::resolveExisting(kSetupFileName, programFolder);
  std::string text;
  if (!path || !plat::readWholeFile(*path, text)) return false;
  ParseSetUpText(text, settings);
  return true;
}

void ParseSetUpText(const std::string& text, SetupSettings& settings) {
  const std::vector<std::string> lines = plat::splitLines(text);
  std::array<std::string, 6> v;
  for (std::size_t i = 0; i < v.size() && i < lines.size(); ++i) v[i] = plat::trim(lines[i]);
  settings.g_WorkingFolder = v[0];
  settings.g_IntakeDataFolder = v[1];
  settings.g_CompanyName = v[2];
  settings.g_PrintSources = v[3];
  settings.g_PercentileOrder = v[4];
  settings.g_DefaultDMF = v[5];
  settings.g_PercentilesAscending = settings.g_PercentileOrder == "A" ? 1 : 0;
}

std::string setUpFileText(const SetupSettings& s) {
  plat::PrintWriter w;
  for (const std::string* line : {&s.g_WorkingFolder, &s.g_IntakeDataFolder, &s.g_CompanyName, &s.g_PrintSources,
                                  &s.g_PercentileOrder, &s.g_DefaultDMF})
    w.line(*line);
  return w.contents();
}

std::string normaliseSetUpFolder(const std::string& f) {
  if (f.empty()) return f;
  if (f.size() == 2 && f[1] == ':') return f + "\\";
  const char last = f.back();
  if (last == '\\' || last == '/') return f;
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
  SetupSettings next = settings;
  if (!working.empty()) next.g_WorkingFolder = working;
  if (!intake.empty()) next.g_IntakeDataFolder = intake;
  next.g_CompanyName = boxes.txtCompanyName;
  next.g_PrintSources = plat::upper(boxes.txtSourceYN);
  next.g_PercentileOrder = plat::upper(boxes.txtPercentiles);
  next.g_DefaultDMF = boxes.txtDMF;
  next.g_PercentilesAscending = next.g_PercentileOrder == "A" ? 1 : 0;
  if (!plat::writeFileAtomic(plat::resolveForCreate(kSetupFileName, programFolder), setUpFileText(next))) {
    ui.msg(std::string("The set-up file ") + kSetupFileName + " could not be written in the folder " + programFolder +
               ". The settings are unchanged.",
           "Warning", Buttons::OK, Icon::Exclamation);
    return result;
  }
  settings = std::move(next);
  result.saved = true;
  result.workingFolderChanged = !working.empty();
  return result;
}

std::optional<std::string> PickSetUpFolder(plat::Ui& ui, const std::string& title, const std::string& boxText) {
  const auto chosen = ui.chooseFolder(title, plat::trim(boxText));
  if (!chosen) return std::nullopt;
  return chosen->empty() ? std::string("/") : plat::withSeparator(*chosen);
}

std::optional<std::string> PickMatchingFile(plat::Ui& ui, const std::string& current,
                                            const std::string& programFolder) {
  std::string previous = current;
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
    previous = path;
    if (!plat::containsNoCase(plat::filePart(path), ".DMFN")) {
      ui.msg("File " + path + " is not a valid Dietary Matching File (must have extension 'DMFN'). Can't use this file.",
             "Loading DMFN file", Buttons::OK, Icon::Information);
      continue;
    }
    std::string name = plat::filePart(path);
    folder = plat::folderPart(path);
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
